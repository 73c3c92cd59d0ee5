/*
 * Plays a fixed script through the live game and judges it: it checks state, takes pictures,
 * samples frame times during play and writes a JSON report. start adds the node and calls run, a
 * coroutine that awaits one step after another. The waiting helpers answer false once the run is
 * over or the node is gone, and run then returns at once. A failed check or the watchdog ends the
 * run through fail and finish with code 1; reaching the end gives code 0.
 */
#include "shell/qa/visual_qa.h"

#include "platform/system/device.h"
#include "platform/scene/background_work.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/scene_window.h"
#include "platform/system/user_files.h"
#include "platform/scene/wait.h"
#include "shell/main.h"
#include "shell/rules/rule_set.h"
#include "shell/sound.h"
#include "shell/qa/visual_qa_report.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>

const QString VisualQa::ARGUMENT = QStringLiteral("--qa");
const QString VisualQa::PASS_PREFIX = QStringLiteral("VISUAL_QA_PASS ");
const QString VisualQa::FAIL_PREFIX = QStringLiteral("QA FAIL: ");
const QStringList VisualQa::PICTURES { "01-native-board", "02-select-piece", "03-victory", "04-help",
    "05-persian-theme", "06-royal-theme", "07-small-window" };
const QString VisualQa::REPORT_FILE = QStringLiteral("result.json");

namespace {
const QSize SMALL_WINDOW(360, 640);
const QSize SAMPLE_WINDOW(486, 864);

qint64 now_msec() { return SceneClock::current().msec(); }
}

VisualQa::VisualQa()
    : output_folder_(project_output_folder())
{
    set_name(QStringLiteral("VisualQa"));
    watchdog_.setSingleShot(true);
    connect(&watchdog_, &QTimer::timeout, this, [this] {
        if (running())
            fail(QStringLiteral("run finished in time"));
    });
}

VisualQa* VisualQa::start(Main* main, const QString& output_folder)
{
    auto* qa = new VisualQa;
    qa->set_output_folder(output_folder);
    main->add_child(qa);
    // The task is not awaited: run goes on until its first wait and resumes from the event loop,
    // so the caller gets the node back with the run still under way.
    qa->run(main);
    return qa;
}

std::unique_ptr<QTemporaryDir> VisualQa::claim_user_folder(const QStringList& arguments)
{
    if (!arguments.contains(ARGUMENT))
        return nullptr;
    // QTemporaryDir deletes its folder when destroyed, so the caller has to hold the result for as
    // long as user files are in use. Null means either that no run was asked for or that no folder
    // could be made.
    auto folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("dorvak-qa-XXXXXX")));
    if (!folder->isValid()) {
        qWarning().noquote() << "QA run has no user folder of its own:" << folder->errorString();
        return nullptr;
    }
    UserFiles::set_folder(folder->path());
    return folder;
}

QString VisualQa::project_output_folder()
{
    return QDir::cleanPath(QStringLiteral(DORVAK_SOURCE_ASSETS "/../qa"));
}

SceneWindow* VisualQa::window_of(const Node* node)
{
    if (!node || !node->tree())
        return nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* scene = qobject_cast<SceneWindow*>(window);
        if (scene && &scene->tree() == node->tree())
            return scene;
    }
    return nullptr;
}

void VisualQa::cycle_theme(Main* main)
{
    const int count = int(Main::THEMES.size());
    // Clamping first brings a stray index into range before the step: with three themes, 1 goes to
    // 2, 2 wraps to 0, and 7 is treated as 2. With no themes the modulo would divide by zero.
    if (count > 0)
        main->theme_index = (std::clamp(main->theme_index, 0, count - 1) + 1) % count;
    main->configure_game_board();
    main->play_sound("step");
    main->save_preferences();
}

// Frames are sampled once drawn, from when each began, so the interval is the
// frame loop's own and the cost includes the render.
void VisualQa::sample_frame(const SceneWindow* window)
{
    if (!main_ || !main_->measuring)
        return;
    const qint64 usec = window->last_frame_start_usec();
    // Zero stands for no earlier frame. The first frame sampled therefore adds a cost but no
    // interval, so n frames give n costs and at most n - 1 intervals. The division turns
    // microseconds into milliseconds: 16667 becomes 16.667.
    if (main_->last_frame_usec > 0 && !drop_next_interval_)
        main_->frame_times << double(usec - main_->last_frame_usec) / 1000.0;
    drop_next_interval_ = false;
    main_->last_frame_usec = usec;
    frame_costs_ << window->last_frame_cost();
}

bool VisualQa::check(bool condition, const QString& message)
{
    // Once the run has ended nothing passes, not even a true condition, and no later check
    // overwrites the first failure.
    if (!running())
        return false;
    if (!condition)
        fail(message);
    return condition;
}

void VisualQa::fail(const QString& message)
{
    failure_ = message;
    qCritical().noquote() << FAIL_PREFIX + message;
    finish(1);
}

void VisualQa::finish(int code)
{
    exit_code_ = code;
    watchdog_.stop();
    if (main_)
        main_->measuring = false;
    Device::current().quit(code);
}

// A picture left by an earlier run must never stand in for one this run failed to take.
void VisualQa::forget_previous_run()
{
    const QDir folder(output_folder_);
    for (const QString& name : PICTURES)
        QFile::remove(folder.filePath(name + QStringLiteral(".png")));
    QFile::remove(folder.filePath(REPORT_FILE));
}

bool VisualQa::seat_zero_idle() const { return !main_->busy && main_->game.current == 0; }

void VisualQa::set_record(const QList<int>& own, const QList<int>& other)
{
    main_->game.tokens = { own, other };
    // A die of 1 in the move stage lets select_pawn act straight away, with no roll and so no
    // chance involved.
    main_->game.die = 1;
    main_->game.stage = QStringLiteral("move");
    main_->sync_pawns();
    main_->refresh_ui();
}

void VisualQa::play_own_turn()
{
    if (!seat_zero_idle() || main_->game.winner >= 0)
        return;
    if (main_->game.stage == QLatin1String("roll"))
        main_->request_roll();
    else if (main_->game.stage == QLatin1String("move"))
        main_->select_pawn(main_->active_rules().bot_choice(main_->game));
}

QCoro::Task<bool> VisualQa::pause(double seconds)
{
    // The node may be destroyed during the wait. The guarded pointer is tested before any member
    // is touched, since this would then dangle.
    QPointer<VisualQa> self(this);
    co_await Wait::seconds(seconds);
    co_return self && self->running();
}

QCoro::Task<bool> VisualQa::wait_idle()
{
    QPointer<VisualQa> self(this);
    const qint64 deadline = now_msec() + IDLE_LIMIT_MSEC;
    // A decided game ends the wait as well, because the turn may then never come back to seat 0.
    while (running() && (main_->busy || main_->game.current != 0) && main_->game.winner < 0) {
        if (now_msec() >= deadline) {
            fail(QStringLiteral("turn did not return to player"));
            co_return false;
        }
        co_await Wait::next_frame();
        if (!self)
            co_return false;
    }
    co_return running();
}

QCoro::Task<bool> VisualQa::wait_while_busy(const QString& message)
{
    QPointer<VisualQa> self(this);
    const qint64 deadline = now_msec() + BUSY_LIMIT_MSEC;
    while (running() && main_->busy) {
        if (now_msec() >= deadline) {
            fail(message);
            co_return false;
        }
        co_await Wait::next_frame();
        if (!self)
            co_return false;
    }
    co_return running();
}

QCoro::Task<bool> VisualQa::capture(const QString& name)
{
    QPointer<VisualQa> self(this);
    // Waits for a frame to be drawn, so the grab shows the state set just before the call.
    co_await Wait::frame_drawn();
    if (!self || !self->running())
        co_return false;
    const SceneWindow* window = window_of(main_);
    const QImage picture = window ? window->grab() : QImage();
    bool saved = !picture.isNull() && QDir().mkpath(output_folder_);
    if (saved) {
        // QSaveFile puts the file in place at commit, so a failed write leaves no half picture
        // behind. The && chain stops at the first step that fails.
        QSaveFile file(QDir(output_folder_).filePath(name + QStringLiteral(".png")));
        saved = file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
    }
    drop_next_interval_ = true;
    co_return check(saved, QStringLiteral("screenshot saved"));
}

// Taken by value so the coroutine keeps its own copies of the strings while it is suspended.
QCoro::Task<bool> VisualQa::capture_next_theme(QString skin, QString picture)
{
    cycle_theme(main_);
    if (!check(main_->board_skin() == skin, QStringLiteral("board skin ") + skin))
        co_return false;
    const bool shown = co_await wait_for_pictures();
    if (!shown)
        co_return false;
    co_return co_await capture(picture);
}

// A new skin's pictures are made in the background; the picture of the skin
// is taken once they show, frame by frame meanwhile like a player would see.
QCoro::Task<bool> VisualQa::wait_for_pictures()
{
    QPointer<VisualQa> self(this);
    const qint64 deadline = now_msec() + BUSY_LIMIT_MSEC;
    while (running() && BackgroundWork::pending() > 0) {
        if (now_msec() >= deadline) {
            fail(QStringLiteral("pictures made in time"));
            co_return false;
        }
        co_await Wait::next_frame();
        if (!self)
            co_return false;
    }
    co_return running();
}

QCoro::Task<bool> VisualQa::sample_play()
{
    QPointer<VisualQa> self(this);
    main_->frame_times.clear();
    frame_costs_.clear();
    drop_next_interval_ = false;
    // Zero makes the first frame a starting mark, so the gap since any earlier sampling is not
    // counted. measuring is switched on after the old data is cleared.
    main_->last_frame_usec = 0;
    main_->measuring = true;
    const qint64 start = now_msec();
    while (now_msec() - start < SAMPLE_MSEC) {
        co_await Wait::next_frame();
        if (!self || !self->running())
            co_return false;
        // Tried after every frame; it does nothing while the game is busy or the other seat has
        // the turn.
        play_own_turn();
    }
    main_->measuring = false;
    co_return true;
}

bool VisualQa::write_report()
{
    QSaveFile file(QDir(output_folder_).filePath(REPORT_FILE));
    const QByteArray text = VisualQaReport::indented(report_);
    // The folder has to exist before open, and a short write counts as failure: the byte count
    // must equal the text's length.
    return QDir().mkpath(output_folder_) && file.open(QIODevice::WriteOnly) && file.write(text) == text.size()
        && file.commit();
}

QCoro::Task<> VisualQa::run(Main* main)
{
    main_ = main;
    exit_code_ = -1;
    failure_.clear();
    watchdog_.start(RUN_LIMIT_MSEC);
    if (SceneWindow* window = window_of(main))
        connect(window, &SceneWindow::frame_finished, this, [this, window] { sample_frame(window); });
    forget_previous_run();
    // Existing preferences mean the folder is not a fresh one. The check stands ahead of the theme
    // steps, as cycle_theme saves preferences and would overwrite them.
    if (!check(!QFile::exists(UserFiles::path(Main::PREFERENCES_FILE)), QStringLiteral("own user folder")))
        co_return;

    main->sound->set_enabled(false);
    main->rng.seed(SEED);
    if (main->theme_index != 0) {
        main->theme_index = 0;
        main->configure_game_board();
    }

    if (!co_await pause(1.5) || !co_await capture(PICTURES[0]))
        co_return;

    main_->activate_control([main] { main->request_roll(); });
    if (!co_await wait_idle())
        co_return;
    const QString stage = main_->game.stage;
    if (!check(stage == QLatin1String("move") || stage == QLatin1String("roll"), QStringLiteral("valid stage after roll")))
        co_return;

    if (stage == QLatin1String("move")) {
        const int pawn = main_->active_rules().bot_choice(main_->game);
        main_->preview_route(pawn);
        if (!co_await capture(PICTURES[1]))
            co_return;
        main_->select_pawn(pawn);
        if (!co_await wait_idle() || !check(main_->turns >= 1, QStringLiteral("roll counted")))
            co_return;
    }

    const QString capture_check = QStringLiteral("capture sent enemy home");
    main_->start_game(true);
    // With the die at 1, pawn 0 steps from 3 to 4; the check wants the other side's token, placed
    // at 30, to read -1 afterwards.
    set_record({ 3, -1, -1, -1 }, { 30, -1, -1, -1 });
    main_->select_pawn(0);
    if (!co_await wait_while_busy(capture_check) || !check(main_->game.token(1, 0, 0) == -1, capture_check))
        co_return;

    main_->start_game(true);
    main_->request_roll();
    // Restarts right after a roll was requested. The pause of one second gives that roll time to
    // land; the stage must still be roll and the die 0.
    main_->start_game(false);
    if (!co_await pause(1.0))
        co_return;
    const bool fresh = main_->game.stage == QLatin1String("roll") && main_->game.current == 0 && main_->game.die == 0;
    if (!check(fresh, QStringLiteral("restart cancels stale roll")))
        co_return;

    const QString victory_check = QStringLiteral("victory modal");
    // Three pawns stand on 56 and the fourth on 55, so a step of 1 brings it level with them and
    // has to decide the game for seat 0.
    set_record({ 55, 56, 56, 56 }, { -1, -1, -1, -1 });
    main_->select_pawn(0);
    if (!co_await wait_while_busy(victory_check)
        || !check(main_->game.winner == 0 && main_->modal_visible(), victory_check)
        || !co_await capture(PICTURES[2]))
        co_return;

    main_->start_game(true);
    main_->show_help();
    if (!co_await capture(PICTURES[3]))
        co_return;
    main_->close_modal();

    if (!co_await capture_next_theme(QStringLiteral("persian"), PICTURES[4])
        || !co_await capture_next_theme(QStringLiteral("royal"), PICTURES[5]))
        co_return;

    if (SceneWindow* window = window_of(main_))
        window->resize(SMALL_WINDOW);
    if (!co_await pause(0.3) || !co_await capture(PICTURES[6]))
        co_return;

    if (SceneWindow* window = window_of(main_))
        window->resize(SAMPLE_WINDOW);
    main_->start_game(true);
    if (!co_await pause(2.0) || !co_await sample_play())
        co_return;

    report_ = VisualQaReport::make(main_->frame_times, frame_costs_);
    if (!check(write_report(), QStringLiteral("report saved")))
        co_return;
    pass_line_ = PASS_PREFIX + QString::fromUtf8(VisualQaReport::one_line(report_));
    std::fputs(qPrintable(pass_line_ + QLatin1Char('\n')), stdout);
    // Flushed before finish asks for the quit, so the line does not sit in the buffer while the
    // app closes.
    std::fflush(stdout);
    finish(0);
}
