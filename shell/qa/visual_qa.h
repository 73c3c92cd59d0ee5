#pragma once

#include "platform/scene/frame_cost.h"
#include "platform/scene/node.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <qcoro/qcorotask.h>

class Main;
class QTemporaryDir;
class SceneWindow;

// The scripted visual check of the local match: it plays a fixed series of
// situations on the root, saves a picture of each, checks what must hold,
// samples six seconds of automated play and writes a report. It quits the app
// with 0 when everything held and 1 at the first failed check; every wait in
// it has a limit, so a stuck match fails the run instead of hanging it.
class VisualQa : public Node {
    Q_OBJECT

public:
    static constexpr quint32 SEED = 72941;
    static constexpr qint64 IDLE_LIMIT_MSEC = 15000;
    static constexpr qint64 BUSY_LIMIT_MSEC = 15000;
    static constexpr qint64 SAMPLE_MSEC = 6000;
    // Wall time, for a frame loop that stops altogether.
    static constexpr int RUN_LIMIT_MSEC = 180000;
    static const QString ARGUMENT;
    static const QString PASS_PREFIX;
    static const QString FAIL_PREFIX;
    static const QStringList PICTURES;
    static const QString REPORT_FILE;

    VisualQa();

    // Makes a check under the root and starts it.
    static VisualQa* start(Main* main, const QString& output_folder = project_output_folder());
    // With the run's argument, points the per-user files at a fresh folder of
    // the run's own, so no saved preference reaches it; kept for the process.
    // Must come before the root loads its preferences.
    static std::unique_ptr<QTemporaryDir> claim_user_folder(const QStringList& arguments);
    // The qa folder of the development tree.
    static QString project_output_folder();
    static SceneWindow* window_of(const Node* node);
    // Steps the board skin, refits the board, and saves the preferences (which QA mode skips).
    static void cycle_theme(Main* main);

    QString output_folder() const { return output_folder_; }
    void set_output_folder(const QString& folder) { output_folder_ = folder; }

    QCoro::Task<> run(Main* main);

    bool finished() const { return exit_code_ >= 0; }
    // -1 while running.
    int exit_code() const { return exit_code_; }
    QString failure() const { return failure_; }
    QJsonObject report() const { return report_; }
    QString pass_line() const { return pass_line_; }
    // CPU time of each sampled frame, beside the root's frame intervals.
    const QList<FrameCost>& frame_costs() const { return frame_costs_; }

private:
    bool running() const { return main_ && exit_code_ < 0; }
    bool check(bool condition, const QString& message);
    void fail(const QString& message);
    void finish(int code);
    void forget_previous_run();
    bool write_report();
    bool seat_zero_idle() const;
    void set_record(const QList<int>& own, const QList<int>& other);
    void play_own_turn();
    void sample_frame(const SceneWindow* window);

    QCoro::Task<bool> pause(double seconds);
    QCoro::Task<bool> wait_idle();
    QCoro::Task<bool> wait_while_busy(const QString& message);
    QCoro::Task<bool> capture(const QString& name);
    QCoro::Task<bool> capture_next_theme(QString skin, QString picture);
    QCoro::Task<bool> wait_for_pictures();
    QCoro::Task<bool> sample_play();

    QPointer<Main> main_;
    QString output_folder_;
    QTimer watchdog_;
    int exit_code_ = -1;
    QString failure_;
    QJsonObject report_;
    QString pass_line_;
    QList<FrameCost> frame_costs_;
    // A screenshot's grab and PNG write lie between two frames; that interval is no frame's.
    bool drop_next_interval_ = false;
};
