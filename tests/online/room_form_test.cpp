/*
 * Exercises the form that creates or joins a coin room, from the typed fields through the quote
 * and its confirmation to the entry. Each entry passes the same gates: local checks of name and
 * code, sign-in where needed, a quote with valid terms, and the player's confirmation; only then
 * is a create or join request sent. The tests stop the path at one gate after another and check
 * that later requests were not made and the form can be used again. Server tables, quotes and
 * faults are set up to force each stop.
 */
#include "room_screen_fixture.h"

#include "club/club.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/option_button.h"
#include "platform/system/key_file.h"
#include "tools/contract_server/fault.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// One message serves two refusals: a quote with unusable terms and a create for which no fitting
// table is open.
const QString NO_TABLE = QStringLiteral("میز سکه‌ای فعال پیدا نشد؛ دوباره متصل شو.");

}

class RoomForm : public RoomScreenFixture {
protected:
    // True only when the form is fully back in the player's hands: every button enabled, both
    // fields editable and no request out.
    bool form_usable() const
    {
        for (Button* button : online->form_buttons) {
            if (button->is_disabled())
                return false;
        }
        return online->name_field->is_editable() && online->code_field->is_editable() && !online->sending;
    }

    // A friend's coin room, made at the first table.
    QString friends_room()
    {
        Network& host = second_player(QStringLiteral("host"));
        const QJsonObject table = host.account().tables().first().toObject();
        EXPECT_TRUE(finish(host.enter("create", "میزبان", {}, 2, 4, "classic", "ludo", table)).ok);
        return host.room().code();
    }

    int requests(const QByteArray& path) const { return server.requests_to(path); }
};

TEST_F(RoomForm, AJoinCodeWithBlanksIsTrimmedQuotedInCapitalsConfirmedAndEntered)
{
    open_app();
    const QString code = friends_room();
    online->show_menu();
    frame();
    // Zero lifts the field's length limit, so the code with a blank on each side, 6 + 2 = 8
    // characters, goes in whole.
    online->code_field->set_max_length(0);
    online->code_field->set_text(QStringLiteral(" ") + code.toLower() + QStringLiteral(" "));
    tap(find<Button>("JoinButton"));
    ASSERT_TRUE(settle([&] { return online->coin_confirmation->is_visible(); })) << online->form_status->text().toStdString();
    // Up to the confirmation only a quote was asked for; the join itself waits for the player.
    EXPECT_EQ(requests("/api/join"), 0);
    // Picks the first quote request on record. If there is none, an empty request is returned and
    // the comparison of its code below fails.
    const ServerRequest quote = [&] {
        for (const ServerRequest& request : server.requests())
            if (request.path() == "/api/private/quote")
                return request;
        return ServerRequest();
    }();
    EXPECT_EQ(quote.json().value("code").toString(), code);
    EXPECT_TRUE(online->coin_caption->text().startsWith(QStringLiteral("ورودی هر نفر: ۵۰ سکه\nجایزهٔ برنده: ۹۰ سکه\n")));
    EXPECT_TRUE(harness->save_picture(output("room_coin_confirmation_540.png")));
    tap(find<Button>("CoinConfirm"));
    ASSERT_TRUE(settle([&] { return !online->net->room().is_empty(); }));
    EXPECT_EQ(online->net->room().code(), code);
    EXPECT_EQ(online->net->room().you(), 1);
    EXPECT_TRUE(online->lobby->is_visible());
    // The confirmation ran its action once and let it go.
    EXPECT_FALSE(bool(online->coin_action));
    EXPECT_EQ(requests("/api/join"), 1);
}

TEST_F(RoomForm, RefusalsBeforeAnyRequestNameWhatIsMissing)
{
    open_app();
    // Counted before the menu opens, so a request sent by opening it would show up as well.
    const qsizetype club_requests = server.requests().size();
    online->show_menu();
    frame();
    // One filling of the form with the button to tap, the status expected and the field that
    // should receive focus, which is where the player has to correct something.
    struct Case {
        QString name;
        QString code;
        const char* button;
        QString status;
        LineEdit* focus;
    };
    // The codes lie on either side of six characters: "ABC23" has five, and " ABC2345 " has seven
    // once its blanks are trimmed. The two-blank name counts as no name.
    const QList<Case> cases {
        { QStringLiteral("  "), {}, "CreateButton", QStringLiteral("اول نامت را بنویس."), online->name_field },
        { QStringLiteral("آوا"), QStringLiteral("ABC23"), "JoinButton", QStringLiteral("کد شش‌حرفی اتاق را کامل بنویس."), online->code_field },
        { QStringLiteral("آوا"), QStringLiteral(" ABC2345 "), "JoinButton", QStringLiteral("کد شش‌حرفی اتاق را کامل بنویس."), online->code_field },
    };
    for (const Case& c : cases) {
        online->name_field->set_text(c.name);
        online->code_field->set_max_length(0);
        online->code_field->set_text(c.code);
        tap(find<Button>(c.button));
        EXPECT_EQ(online->form_status->text(), c.status);
        EXPECT_TRUE(c.focus->has_focus());
    }
    EXPECT_EQ(server.requests().size(), club_requests) << "nothing beyond the club's own sign-in";
}

// A quote the confirmation cannot show truthfully is no quote: the form says
// so and stays usable, and nothing is entered.
TEST_F(RoomForm, AQuoteWithMissingOrWrongTypedTermsIsRefused)
{
    open_app();
    const QString code = friends_room();
    online->show_menu();
    frame();
    // In turn: no table at all, a table that is a string, an entry as text, a prize as text, and a
    // negative entry. Numbers sent as text are refused, not converted.
    const QList<QJsonObject> replies {
        {},
        { { "table", "bronze-2" } },
        { { "table", QJsonObject { { "id", "bronze-2" }, { "entry", "50" }, { "prize", 90 } } } },
        { { "table", QJsonObject { { "id", "bronze-2" }, { "entry", 50 }, { "prize", "90" } } } },
        { { "table", QJsonObject { { "id", "bronze-2" }, { "entry", -50 }, { "prize", 90 } } } },
    };
    for (const QJsonObject& reply : replies) {
        server.service().coin_tables().set_quote_override(reply);
        online->code_field->set_text(code);
        tap(find<Button>("JoinButton"));
        ASSERT_TRUE(settle([&] { return !online->sending && online->form_status->text() == NO_TABLE; }))
            << QJsonDocument(reply).toJson().toStdString() << online->form_status->text().toStdString();
        EXPECT_FALSE(online->coin_confirmation->is_visible());
        EXPECT_TRUE(form_usable());
        // Cleared so that the next round cannot settle on the message left by this one.
        online->form_status->set_text(QString());
    }
    EXPECT_EQ(requests("/api/join"), 0);
}

TEST_F(RoomForm, AMalformedRoomReplyShowsTheErrorAndKeepsTheForm)
{
    open_app();
    online->show_menu();
    frame();
    // Both fields have the wrong type: the room id is a number and the players are a string.
    server.faults().add("/api/create", Fault::body(QJsonObject { { "roomId", 7 }, { "players", "none" } }));
    tap(find<Button>("CreateButton"));
    ASSERT_TRUE(settle([&] { return online->coin_confirmation->is_visible(); }));
    tap(find<Button>("CoinConfirm"));
    // The sending flag alone could be read before the create went out, so the request count is
    // part of the condition.
    ASSERT_TRUE(settle([&] { return !online->sending && requests("/api/create") == 1; }));
    frame();
    EXPECT_EQ(online->form_status->text(), QStringLiteral("ساختار اتاق معتبر نیست؛ نسخهٔ بازی را به‌روز کن."));
    EXPECT_TRUE(online->net->room().is_empty());
    EXPECT_TRUE(online->form->is_visible());
    EXPECT_TRUE(form_usable());
}

TEST_F(RoomForm, ACreateWithoutAnOpenCoinTableOfThatSizeSendsNothing)
{
    QJsonArray tables = server.service().coin_tables().tables();
    QJsonObject closed = tables[0].toObject();
    closed.insert("enabled", false);
    QJsonObject free = tables[0].toObject();
    free.insert("entry", 0);
    // Set before the app opens, so its first sign-in already sees this list. The disabled and the
    // free table are both copies of the first one, which leaves no open paid table of the chosen
    // size.
    server.service().coin_tables().set_tables({ closed, free, tables[1] });
    open_app();
    online->show_menu();
    frame();
    tap(find<Button>("CreateButton"));
    ASSERT_TRUE(settle([&] { return online->form_status->text() == NO_TABLE; }));
    EXPECT_FALSE(online->coin_confirmation->is_visible());
    EXPECT_EQ(requests("/api/create"), 0);
    EXPECT_TRUE(form_usable());
}

TEST_F(RoomForm, PickersOfferWhatTheServerAndGameAllow)
{
    open_app();
    online->show_menu();
    frame();
    ASSERT_TRUE(finish(online->net->login(server.origin(), online->identity)).ok);
    online->refresh();
    EXPECT_TRUE(online->capacity_picker->is_item_disabled(1));
    // Selecting by code gets past the disabled item; the refresh has to bring the picker back to
    // two players.
    online->capacity_picker->select(1);
    online->refresh();
    EXPECT_EQ(online->capacity_picker->text(), QStringLiteral("۲ نفر"));
    // Teams need both capabilities; a team choice made earlier reads as solo.
    online->mode_picker->select(1);
    online->refresh();
    EXPECT_TRUE(online->mode_picker->is_item_disabled(1));
    EXPECT_EQ(online->selected_mode(), QStringLiteral("classic"));
    QJsonObject capabilities = online->net->account().capabilities().json();
    capabilities.insert("teamMode", true);
    capabilities.insert("paidTeams", true);
    // The account's stored JSON is altered in place, so the refresh sees both capabilities without
    // another sign-in.
    online->net->account().json().insert("capabilities", capabilities);
    online->refresh();
    EXPECT_FALSE(online->mode_picker->is_item_disabled(1));
    online->mode_changed();
    // The team item is not selected a second time: the earlier choice takes effect now that it is
    // allowed.
    EXPECT_EQ(online->selected_mode(), QStringLiteral("teams"));
    // Two against two needs four seats, so the mode fixes the capacity and locks its picker.
    EXPECT_EQ(online->capacity_picker->selected_id(), 4);
    EXPECT_TRUE(online->capacity_picker->is_disabled());
    EXPECT_EQ(online->form_status->text(), QStringLiteral("دو به دو؛ جایزه برای هر دو هم‌تیمی برنده"));
    // This game offers no teams even with both capabilities present, so the mode falls back to the
    // first item.
    main->club->match_game_kind = QStringLiteral("snakes");
    online->refresh();
    EXPECT_EQ(online->mode_picker->selected(), 0);
    EXPECT_TRUE(online->mode_picker->is_item_disabled(1));
    EXPECT_EQ(online->snakes_format_label->text(), QStringLiteral("یک مهره · صد خانه"));
}

TEST_F(RoomForm, TheBackButtonWaitsWhileARequestIsOut)
{
    // The club's sign-in at start fails, so the create signs in itself.
    server.faults().add("/api/me", Fault::with_status(503));
    open_app();
    online->show_menu();
    frame();
    // The 600 ms delay keeps the sign-in open long enough to check the form while a request is
    // out.
    server.faults().add("/api/me", Fault::delayed(600));
    tap(find<Button>("CreateButton"));
    EXPECT_TRUE(online->sending);
    EXPECT_TRUE(find<Button>("FormBack")->is_disabled());
    // Closing is asked for directly and must be ignored, or the reply would arrive with its form
    // gone.
    online->close_screen();
    EXPECT_TRUE(online->room_screen_visible());
    ASSERT_TRUE(settle([&] { return !online->sending && online->coin_confirmation->is_visible(); }));
    // With no request out, going back closes only the confirmation and drops its stored action;
    // the room screen stays.
    main->request_back();
    EXPECT_FALSE(online->coin_confirmation->is_visible());
    EXPECT_FALSE(bool(online->coin_action));
    EXPECT_TRUE(online->room_screen_visible());
}

// The quote comes from the tables of the server the entry goes to, not from
// an account still held from another origin.
TEST_F(RoomForm, AnEntryToAnotherOriginSignsInThereBeforeItQuotes)
{
    ContractServer elsewhere;
    ASSERT_TRUE(elsewhere.listen());
    elsewhere.set_pulse_interval_ms(0);
    // An entry of 777 makes a quote from the wrong server visible, since the caption would then
    // not name 50.
    QJsonObject dear = elsewhere.service().coin_tables().tables().first().toObject();
    dear.insert("entry", 777);
    elsewhere.service().coin_tables().set_tables({ dear });
    open_app();
    // Leaves the client holding an account and tables from the other origin, the stale state the
    // create has to replace.
    ASSERT_TRUE(finish(online->net->login(elsewhere.origin(), online->identity)).ok);
    online->show_menu();
    frame();
    tap(find<Button>("CreateButton"));
    ASSERT_TRUE(settle([&] { return online->coin_confirmation->is_visible(); }));
    EXPECT_EQ(online->net->base_url(), server.origin());
    EXPECT_TRUE(online->coin_caption->text().startsWith(QStringLiteral("ورودی هر نفر: ۵۰ سکه")));
}
