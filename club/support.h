#pragma once

#include "online/api_reply.h"
#include "online/room_snapshot.h"
#include "platform/scene/node.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Button;
class ColorRect;
class Control;
class Label;
class LineEdit;
class Main;
class Network;
class OptionButton;
class Panel;
class BoxContainer;
class ScrollContainer;
class TextEdit;

// Support tickets and player reports on one full-window screen above the club
// and the room. Nothing is kept on the device: every view is read from the
// server and built from scratch, and a view change or a close drops any reply
// still on its way.
class Support : public Node {
    Q_OBJECT

public:
    static constexpr int DEPTH = 3900;
    static constexpr int TITLE_LIMIT = 100;
    static constexpr int TITLE_SHOWN = 38;
    static constexpr int MESSAGE_LIMIT = 1200;
    static constexpr int REPORT_SHORTEST = 5;
    static constexpr int REPORT_LONGEST = 240;

    struct Choice {
        QString shown;
        QString sent;
    };
    static const QList<Choice> CATEGORIES;
    // `sent` is the prefix that starts the report's reason.
    static const QList<Choice> REASONS;

    Support();

    QPointer<Main> host;
    Control* screen = nullptr;
    ColorRect* shade = nullptr;
    Panel* panel = nullptr;
    Label* heading = nullptr;
    Label* notice = nullptr;
    Button* back_button = nullptr;
    Button* list_button = nullptr;
    ScrollContainer* scroll = nullptr;
    BoxContainer* content = nullptr;

    QString active;
    int serial = 0;
    bool pending = false;
    QString request_key;
    LineEdit* subject = nullptr;
    TextEdit* message = nullptr;
    OptionButton* category = nullptr;

    // The room of the report form on screen; empty when none is open.
    QJsonObject report_scope;
    // `messageId` or `targetSeat`.
    QJsonObject report_target;
    OptionButton* report_reason = nullptr;

    void setup(Main* main);
    bool visible() const;
    void process(double delta) override;

    QCoro::Task<> show_panel();
    void close();
    QCoro::Task<> show_list();
    void new_ticket();
    QCoro::Task<> open_ticket(QString id);
    QCoro::Task<> submit();
    QCoro::Task<> change_status(QString state);

    void show_report_players(const RoomSnapshot& snapshot);
    // A message report when a message id is given, else a report of the seat.
    // Refused (false, nothing shown or sent) for a negative message id or a
    // seat outside the room.
    bool show_report(const RoomSnapshot& snapshot, std::optional<qint64> message_id = std::nullopt,
        int target_seat = -1);
    QCoro::Task<> submit_report();

    // Building blocks, appended to the content.
    Label* text(const QString& value, int size = 18);
    Button* action(const QString& title, std::function<void()> callback);
    TextEdit* make_editor();
    void place_field(LineEdit* field, double height);
    void clear();
    void layout_panel();

    static QString new_request_key();
    static QString status_text(const QString& status);
    static QString ticket_caption(const QString& title, const QString& status);
    static int code_points(const QString& text);
    static QString first_code_points(const QString& text, int count);

private:
    void bring_forward();
    void prepare_report_screen();
    void drop_report();
    OptionButton* make_picker(const QList<Choice>& choices);
    void skin_field(Control* field);
    void set_notice(const QString& text);
    bool current(int ticket) const;
    // One request of the screen at a time: `pending` is set while it is out.
    // The body comes back only when the request succeeded and the view of
    // `ticket` is still on screen; a failure is shown on the notice line. After
    // an empty result the screen may be gone, so the caller touches nothing.
    QCoro::Task<std::optional<QJsonObject>> await_reply(
        int ticket, QString path, std::optional<QJsonObject> payload = std::nullopt);
    // The same for a request sent with `pending` already set.
    QCoro::Task<std::optional<QJsonObject>> settle_reply(int ticket, QCoro::Task<ApiReply> sent);
    void show_tickets(const QJsonObject& body);
    void show_thread(const QString& id, const QJsonObject& body);
    void show_report_sent();
    Network* net() const;
    double keyboard_design_height() const;

    QRectF laid_panel_;
    bool loaded_ = false;
    bool keyboard_was_up_ = false;
};
