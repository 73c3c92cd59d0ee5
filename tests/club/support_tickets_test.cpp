/*
 * Drives the support screen of a running app against a contract server held by the test, and
 * checks both ends: what the player reads and what the server received or stored. A test opens the
 * screen, types into the form and presses buttons found by their caption, then compares the shown
 * texts, the notice and the last request. Faults queued on the server by path take the place of
 * one reply each, which gives refusals, slow answers and malformed bodies without changing the
 * app. Because captions serve as lookup keys, new wording on the screen breaks the tests that
 * press them.
 */
#include "support_fixture.h"

#include "online/android_update.h"
#include "platform/scene/controls/panel.h"
#include "tools/contract_server/fault.h"

#include <QJsonArray>

namespace {

// These must equal the screen's wording to the letter, zero width non-joiners included, or press()
// and texts() find nothing.
const QString NEW_TICKET = QStringLiteral("درخواست جدید");
const QString SEND_TICKET = QStringLiteral("ارسال درخواست");
const QString SEND_MESSAGE = QStringLiteral("ارسال پیام");
const QString CLOSE_TICKET = QStringLiteral("مشکلم حل شد؛ بستن درخواست");
const QString REOPEN = QStringLiteral("باز کردن دوباره");
const QString LENGTH_NOTICE = QStringLiteral("متن پیام باید بین ۱ تا ۱۲۰۰ حرف باشد.");
const QString TITLE_NOTICE = QStringLiteral("عنوان درخواست را بنویس.");
const QString NO_TICKETS = QStringLiteral("هنوز درخواستی ثبت نکرده\u200cای.");

}

// Adds no state of its own; it gives the tests a suite name, and googletest builds a fresh object
// for each of them, so tickets and request counts start over.
class SupportTickets : public SupportFixture { };

// The player's whole path through one ticket, each step read back from the
// list as the server holds it.
TEST_F(SupportTickets, CreateReplyCloseAndReopenAgainstTheServer)
{
    open();
    ASSERT_TRUE(support->visible());
    EXPECT_EQ(server->requests_to("/api/me"), 1) << "no cookie: support signs in once";
    EXPECT_TRUE(texts().contains(NO_TICKETS));
    EXPECT_EQ(support->notice->text(), QStringLiteral("رمز، کد بازیابی و اطلاعات کارت بانکی نفرست."));

    ASSERT_TRUE(press(NEW_TICKET));
    // Index 2 of the category list must reach the server as "bug", so the order of the entries is
    // part of the contract.
    support->category->select(2);
    // Title and message both carry outer spaces because they are treated differently: the message
    // is trimmed before it is sent, the title is not. The ticket page and the list still show the
    // title without them.
    type_title(QStringLiteral("  تاس گیر کرد  "));
    type_message(QStringLiteral("  بعد از شش، تاس دیگر نچرخید.  "));
    // Counted before the press, so that a hide during typing can't pass for the one that sending
    // causes.
    const int hides = app->device.keyboard_hides;
    ASSERT_TRUE(press(SEND_TICKET));
    EXPECT_GT(app->device.keyboard_hides, hides) << "a sent ticket puts the keyboard away";
    const QJsonObject created = last_body("/api/support/create");
    EXPECT_EQ(created.value("category").toString(), QStringLiteral("bug"));
    EXPECT_EQ(created.value("title").toString(), QStringLiteral("  تاس گیر کرد  ")) << "the title goes as typed";
    EXPECT_EQ(created.value("message").toString(), QStringLiteral("بعد از شش، تاس دیگر نچرخید."));
    ASSERT_EQ(server->service().support().tickets_of(account()).size(), 1);
    const QString id = server->service().support().tickets_of(account()).first().id;
    EXPECT_EQ(support->active, id);
    // A ticket page reads as its title, then an author and a body for each message. The player's
    // message takes places 1 and 2, so the first answer starts at place 3.
    EXPECT_EQ(texts().mid(0, 3), (QStringList { QStringLiteral("تاس گیر کرد"), QStringLiteral("شما"),
                                     QStringLiteral("بعد از شش، تاس دیگر نچرخید.") }));

    // Goes back to the list, which is read from the server again, and returns the row with this
    // title and its status, or an empty string if there is none. The checks inside are EXPECT
    // because ASSERT returns without a value, which a lambda returning a string can't do.
    const auto list_entry = [&] {
        EXPECT_TRUE(press(QStringLiteral("درخواست\u200cها")));
        EXPECT_TRUE(support->active.isEmpty());
        return texts().filter(QStringLiteral("تاس گیر کرد · ")).value(0);
    };
    EXPECT_EQ(list_entry(), QStringLiteral("تاس گیر کرد · منتظر پاسخ"));

    ASSERT_TRUE(server->service().support().answer(id, QStringLiteral("لطفاً برنامه را دوباره باز کن.")));
    // The last argument stores the answer as hidden. It still takes a place in the conversation,
    // but the player must see a fixed sentence instead of its text.
    ASSERT_TRUE(server->service().support().answer(id, QStringLiteral("شماره کارت"), true));
    EXPECT_EQ(list_entry(), QStringLiteral("تاس گیر کرد · پاسخ داده\u200cشده"));
    ASSERT_TRUE(press(QStringLiteral("تاس گیر کرد · پاسخ داده\u200cشده")));
    EXPECT_EQ(texts().mid(3, 4), (QStringList { QStringLiteral("پشتیبانی دورواک"),
                                     QStringLiteral("لطفاً برنامه را دوباره باز کن."), QStringLiteral("پشتیبانی دورواک"),
                                     QStringLiteral("این پیام توسط پشتیبانی پنهان شده است.") }));

    type_message(QStringLiteral("درست شد، ممنون."));
    ASSERT_TRUE(press(SEND_MESSAGE));
    // Four are the first message, the two answers and this reply; the hidden answer counts too.
    EXPECT_EQ(server->service().support().ticket(id)->messages.size(), 4);
    EXPECT_TRUE(texts().contains(QStringLiteral("درست شد، ممنون.")));

    ASSERT_TRUE(press(CLOSE_TICKET));
    EXPECT_EQ(server->service().support().ticket(id)->status, QStringLiteral("closed"));
    // Closing swaps the reply box for the reopen button. From here support->message is null until
    // the ticket is open again, so it must be checked before use.
    EXPECT_NE(button(REOPEN), nullptr);
    EXPECT_EQ(support->message, nullptr) << "a closed ticket takes no reply";
    EXPECT_EQ(list_entry(), QStringLiteral("تاس گیر کرد · بسته\u200cشده"));

    ASSERT_TRUE(press(QStringLiteral("تاس گیر کرد · بسته\u200cشده")));
    ASSERT_TRUE(press(REOPEN));
    EXPECT_EQ(server->service().support().ticket(id)->status, QStringLiteral("open"));
    EXPECT_NE(button(SEND_MESSAGE), nullptr);
    // An open ticket is shown as waiting for an answer, even though support has already answered
    // this one.
    EXPECT_EQ(list_entry(), QStringLiteral("تاس گیر کرد · منتظر پاسخ"));
    // Still the single sign-in from the start: the later calls all ran on that session.
    EXPECT_EQ(server->requests_to("/api/me"), 1);

    // Back closes the screen and opens the board to taps again.
    EXPECT_FALSE(main->board_input_open());
    main->request_back();
    EXPECT_FALSE(support->visible());
    EXPECT_TRUE(main->board_input_open());
}

// What the client refuses by itself: nothing is sent, the notice says why and
// what was typed stays in the form.
TEST_F(SupportTickets, LocalRefusalsKeepWhatWasTyped)
{
    open();
    struct Case {
        const char* name;
        QString title;
        QString message;
        QString notice;
        bool sent;
    };
    // One code point but two QChars. 1200 of them are 2400 QChars, so that case only passes if the
    // limit counts code points.
    const QString emoji = QString::fromUcs4(U"\U0001F3B2");
    // In the second row both fields are wrong and the length notice wins, which fixes the order of
    // the checks: message first, title second. The row that trims types 2 + 1200 + 1 = 1203
    // characters, of which 1200 count.
    const QList<Case> cases {
        { "only spaces", QStringLiteral("عنوان"), QStringLiteral("   \n  "), LENGTH_NOTICE, false },
        { "length before title", QString(), QStringLiteral(" "), LENGTH_NOTICE, false },
        { "empty title after a good message", QStringLiteral("   "), QStringLiteral("سلام"), TITLE_NOTICE, false },
        { "1201 characters", QStringLiteral("عنوان"), QString(1201, QChar(u'ب')), LENGTH_NOTICE, false },
        { "1200 after trimming", QStringLiteral("عنوان"), QStringLiteral("  ") + QString(1200, QChar(u'ب')) + QStringLiteral("\n"),
            QString(), true },
        { "1200 code points beyond the basic plane", QStringLiteral("عنوان"), emoji.repeated(1200), QString(), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves either a refused form or an opened ticket on the screen, so each
        // round starts over from the list.
        ASSERT_TRUE(press(QStringLiteral("درخواست\u200cها")));
        ASSERT_TRUE(press(NEW_TICKET));
        type_title(c.title);
        type_message(c.message);
        // The server counts over the whole test; only the difference belongs to this case.
        const int before = server->requests_to("/api/support/create");
        ASSERT_TRUE(press(SEND_TICKET));
        EXPECT_EQ(server->requests_to("/api/support/create") - before, c.sent ? 1 : 0);
        // A sent ticket replaces the form with the ticket page, so there is no form left to
        // compare.
        if (c.sent) {
            EXPECT_FALSE(support->active.isEmpty());
            continue;
        }
        EXPECT_EQ(support->notice->text(), c.notice);
        ASSERT_NE(support->message, nullptr);
        EXPECT_EQ(support->message->text(), c.message);
        EXPECT_EQ(support->subject->text(), c.title.left(Support::TITLE_LIMIT));
    }
}

// A server refusal or a lost reply leaves the form as it was; sending again
// unchanged carries the same request id, so the server never makes two
// tickets, and a changed form carries a new one.
TEST_F(SupportTickets, FailedSubmissionsRetryWithTheSameRequestId)
{
    open();
    ASSERT_TRUE(press(NEW_TICKET));
    type_title(QStringLiteral("سکه"));
    type_message(QStringLiteral("سکه\u200cهایم کم شد."));

    // The fault is used up by one request, so the next press meets the next fault or the real
    // handler.
    server->faults().add("/api/support/create",
        Fault::with_status(429, QJsonObject { { "error", QStringLiteral("کمی بعد دوباره بفرست.") } }));
    ASSERT_TRUE(press(SEND_TICKET));
    EXPECT_EQ(support->notice->text(), QStringLiteral("کمی بعد دوباره بفرست."));
    EXPECT_EQ(support->message->text(), QStringLiteral("سکه\u200cهایم کم شد."));
    // Kept to compare with the two submissions that follow, which send the same form.
    const QString first = last_body("/api/support/create").value("requestId").toString();
    EXPECT_EQ(first.size(), 32);

    // Served, but the reply comes after the deadline: the ticket exists on
    // the server while the player sees that nothing came back.
    net->set_request_deadline_ms(250);
    // With a reply 700 ms late and a deadline of 250 ms the client gives up first, while the
    // server has already stored the ticket. This is the case the request id exists for.
    server->faults().add("/api/support/create", Fault::delayed(700));
    ASSERT_TRUE(press(SEND_TICKET));
    // Set back before the retry, which would otherwise have to beat the short deadline as well.
    net->set_request_deadline_ms(3000);
    EXPECT_EQ(support->notice->text(), QStringLiteral("پاسخ سرور نرسید؛ اینترنت و نشانی را بررسی کن."));
    EXPECT_EQ(last_body("/api/support/create").value("requestId").toString(), first);
    EXPECT_EQ(server->service().support().tickets_of(account()).size(), 1);

    // Nothing was edited since the lost reply, so the same id goes out a third time. The server
    // answers with the ticket it already has, and the screen opens that one.
    ASSERT_TRUE(press(SEND_TICKET));
    EXPECT_EQ(last_body("/api/support/create").value("requestId").toString(), first);
    EXPECT_EQ(server->service().support().tickets_of(account()).size(), 1) << "the retry found the first ticket";
    EXPECT_EQ(support->active, server->service().support().tickets_of(account()).first().id);

    ASSERT_TRUE(press(QStringLiteral("درخواست\u200cها")));
    ASSERT_TRUE(press(NEW_TICKET));
    type_title(QStringLiteral("سکه"));
    type_message(QStringLiteral("سکه\u200cهایم کم شد."));
    // The text equals the earlier form's, but this is a new form, and its key is the one that
    // later edits must replace.
    const QString fresh_form = support->request_key;
    support->message->insert_text_at_caret(QStringLiteral("!"));
    EXPECT_NE(support->request_key, fresh_form) << "one character more is another intent";
    support->category->select(1);
    // Emitted by hand, so that the screen's handlers run as they would for a player's pick.
    emit support->category->item_selected(1);
    const QString after_category = support->request_key;
    // The key read after the last edit is the one the submission has to carry.
    EXPECT_NE(after_category, fresh_form);
    ASSERT_TRUE(press(SEND_TICKET));
    EXPECT_EQ(last_body("/api/support/create").value("requestId").toString(), after_category);
    EXPECT_EQ(server->service().support().tickets_of(account()).size(), 2);
}

// A reply the server refuses (the ticket was closed meanwhile) keeps the text.
TEST_F(SupportTickets, ServerRefusalOfAReplyKeepsTheText)
{
    // Signed in ahead of open(), because the ticket has to be stored under an account that exists.
    ASSERT_TRUE(sign_in());
    server->service().support().add_ticket(account(), QStringLiteral("T-77"), QStringLiteral("قدیمی"));
    open();
    ASSERT_TRUE(press(QStringLiteral("قدیمی · منتظر پاسخ")));
    type_message(QStringLiteral("هنوز هست."));
    // Closed from another device meanwhile.
    auto closed = net->api(QStringLiteral("/api/support/status"),
        QJsonObject { { "id", QStringLiteral("T-77") }, { "status", "closed" } });
    // settle() brings the call to its end, so waitFor() below only fetches the result.
    ASSERT_TRUE(settle([&] { return closed.isReady(); }));
    ASSERT_TRUE(QCoro::waitFor(closed).ok);
    // The closing went past the screen, which still believes the ticket open and offers the reply
    // box. Only the server can refuse here.
    ASSERT_TRUE(press(SEND_MESSAGE));
    EXPECT_EQ(support->notice->text(), QStringLiteral("این درخواست بسته شده است؛ اول آن را دوباره باز کن."));
    EXPECT_EQ(support->message->text(), QStringLiteral("هنوز هست."));
    EXPECT_EQ(support->active, QStringLiteral("T-77"));
}

// A create reply that names no ticket goes back to the list rather than
// opening an empty ticket.
TEST_F(SupportTickets, CreateReplyWithoutTicketIdReturnsToTheList)
{
    open();
    ASSERT_TRUE(press(NEW_TICKET));
    type_title(QStringLiteral("بی\u200cشناسه"));
    type_message(QStringLiteral("سلام"));
    // This fault replaces the reply's body while the request itself is still carried out: the
    // ticket is missing from the answer but shows up in the list below.
    server->faults().add("/api/support/create", Fault::body(QJsonObject { { "ok", true } }));
    ASSERT_TRUE(press(SEND_TICKET));
    EXPECT_TRUE(support->active.isEmpty());
    // One read when the screen opened and one after the create reply.
    EXPECT_EQ(server->requests_to("/api/support"), 2) << "the list was read again";
    EXPECT_NE(button(QStringLiteral("بی\u200cشناسه · منتظر پاسخ")), nullptr);
    // A target without a query means that the list was asked for, not a ticket with an empty id.
    EXPECT_EQ(server->requests().last().target, QByteArray("/api/support"));
}

// Ids are sent encoded, so an id holding "&", "=" or "#" opens that ticket
// and no other; entries that are not records are skipped and the rest stay
// usable.
TEST_F(SupportTickets, BadInputFromTheServer)
{
    ASSERT_TRUE(sign_in());
    SupportDesk& desk = server->service().support();
    // "a" and "b" are decoys. Sent raw, the middle id would read as id=a&id=b with "#c" cut off as
    // a fragment, and one of the two neighbours could open instead.
    desk.add_ticket(account(), QStringLiteral("a"), QStringLiteral("فقط a"));
    desk.add_ticket(account(), QStringLiteral("a&id=b#c"), QStringLiteral("با نشانه"));
    desk.add_ticket(account(), QStringLiteral("b"), QStringLiteral("فقط b"));
    open();
    ASSERT_TRUE(press(QStringLiteral("با نشانه · منتظر پاسخ")));
    EXPECT_EQ(server->requests().last().target, QByteArray("/api/support?id=a%26id%3Db%23c"));
    EXPECT_EQ(support->active, QStringLiteral("a&id=b#c"));
    EXPECT_EQ(texts().value(0), QStringLiteral("با نشانه"));

    const QString long_title = QString::fromUcs4(U"\U0001F3B2").repeated(40);
    // Of the six entries, a number, a string, a null, an array and an object without an id must be
    // skipped, which leaves one row to show.
    server->faults().add("/api/support", Fault::body(QJsonObject { { "tickets", QJsonArray {
        7, QStringLiteral("T-1"), QJsonValue::Null, QJsonArray { 1 },
        QJsonObject { { "title", QStringLiteral("بی\u200cشناسه") } },
        QJsonObject { { "id", QStringLiteral("a") }, { "title", long_title }, { "status", "pending-review" } },
    } } }));
    ASSERT_TRUE(press(QStringLiteral("درخواست\u200cها")));
    // The title is cut by code points, so no die is split into half a surrogate pair. The unknown
    // status adds nothing after the separator, yet the row stays.
    const QString caption = QString::fromUcs4(U"\U0001F3B2").repeated(Support::TITLE_SHOWN) + QStringLiteral(" · ");
    EXPECT_EQ(texts(), (QStringList { NEW_TICKET, caption }));

    // A "tickets" value that is no array counts as an empty list.
    server->faults().add("/api/support", Fault::body(QJsonObject { { "tickets", QStringLiteral("none") } }));
    ASSERT_TRUE(press(QStringLiteral("درخواست\u200cها")));
    EXPECT_EQ(texts(), (QStringList { NEW_TICKET, NO_TICKETS }));

    // No fault is queued now, so the real list comes back and gives the next step a ticket to
    // press.
    ASSERT_TRUE(press(QStringLiteral("درخواست\u200cها")));
    // The same rule inside a ticket: of four messages only the object is a record, and its author
    // "admin" is shown under the support team's name.
    server->faults().add("/api/support", Fault::body(QJsonObject {
        { "ticket", QJsonObject { { "title", QStringLiteral("فقط b") }, { "status", "answered" } } },
        { "messages", QJsonArray { 3, QStringLiteral("متن"), QJsonValue::Null,
                          QJsonObject { { "author", "admin" }, { "body", QStringLiteral("پاسخ") } } } },
    }));
    ASSERT_TRUE(press(QStringLiteral("فقط b · منتظر پاسخ")));
    EXPECT_EQ(texts().mid(0, 3), (QStringList { QStringLiteral("فقط b"), QStringLiteral("پشتیبانی دورواک"), QStringLiteral("پاسخ") }));
    EXPECT_NE(button(SEND_MESSAGE), nullptr);
}

// Closing while a request is out hides the screen at once, and the late
// reply changes nothing.
TEST_F(SupportTickets, CloseWhileARequestIsOutDropsTheReply)
{
    open();
    // Added after the list was read, so only the delayed reply could bring this ticket to the
    // screen.
    server->service().support().add_ticket(account(), QStringLiteral("late"), QStringLiteral("دیررس"));
    server->faults().add("/api/support", Fault::delayed(150));
    // press() would wait until the reply is in; emitting the signal leaves the request out, which
    // this test needs.
    emit button(QStringLiteral("درخواست\u200cها"))->pressed();
    frame();
    ASSERT_TRUE(support->pending);
    emit support->back_button->pressed();
    EXPECT_FALSE(support->visible());
    EXPECT_TRUE(app->device.keyboard_hides > 0);
    // Waits until the delayed reply has come and gone; checking sooner would prove nothing about
    // it.
    ASSERT_TRUE(idle());
    EXPECT_FALSE(support->visible());
    EXPECT_EQ(button(QStringLiteral("دیررس · منتظر پاسخ")), nullptr);
    // The old, empty list is still there, so the reply was dropped and not merely kept out of
    // sight.
    EXPECT_TRUE(texts().contains(NO_TICKETS));
}

// The club's own sign-in may be out when support opens: support waits for it
// and uses its session, so there is one sign-in and one guest.
TEST_F(SupportTickets, WaitsForTheClubSignInInsteadOfStartingASecond)
{
    // The flag is raised by hand to play the club's part, while the login below is a real one on
    // the same client.
    main->club->pending = true;
    auto club_sign_in = net->login(server->origin(), main->online->identity);
    support->show_panel();
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(support->notice->text(), QStringLiteral("در حال دریافت…"));
    ASSERT_TRUE(settle([&] { return club_sign_in.isReady(); }));
    ASSERT_TRUE(QCoro::waitFor(club_sign_in).ok);
    // The login has finished but the flag is still up. Support must go by the flag, so five more
    // frames may not bring a request.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(server->requests_to("/api/support"), 0) << "still waiting for the club";
    // Lowering the flag is what lets support go on, with the session that login made.
    main->club->pending = false;
    ASSERT_TRUE(settle([this] { return server->requests_to("/api/support") == 1 && !support->pending; }));
    EXPECT_EQ(server->requests_to("/api/me"), 1);
    EXPECT_EQ(server->service().account_count(), 1);
    EXPECT_TRUE(texts().contains(NO_TICKETS));
}

// Under a required update support only restores a stored session; with none
// stored it says so and makes no new guest.
TEST_F(SupportTickets, RequiredUpdateRestoresOnly)
{
    main->android_update->enabled = true;
    main->android_update->policy = AndroidUpdate::validate(QJsonObject { { "schemaVersion", 1 }, { "mode", "required" },
        { "latestVersionCode", 40 }, { "minimumVersionCode", 30 }, { "revision", 3 }, { "latestVersionName", "2.4.0" },
        { "message", "" }, { "downloadUrl", AndroidUpdate::DOWNLOAD_PAGE }, { "updatedAt", "2025-01-01T12:00:00Z" } });
    // A precondition: if this policy didn't require an update, the zeros below would say nothing
    // about the rule.
    ASSERT_TRUE(main->android_update->requires_update());
    support->show_panel();
    ASSERT_TRUE(idle());
    EXPECT_EQ(server->requests_to("/api/me"), 0);
    EXPECT_EQ(server->service().account_count(), 0);
    EXPECT_EQ(support->notice->text(), QStringLiteral("برای شروع، نسخهٔ تازهٔ دورواک را نصب کن."));
}

// The list leads with the player's restrictions, in Persian digits.
TEST_F(SupportTickets, ListShowsTheRestrictionsFirst)
{
    open();
    // This is a copy, so the change only counts once it is written back into the account's JSON.
    QJsonObject profile = net->account().profile();
    // An "until" of 0 means no end date, and the line then says that the limit lasts until support
    // lifts it.
    profile.insert("moderation", QJsonObject { { "mute", QJsonObject { { "active", true }, { "until", 0 },
                                                    { "reason", QStringLiteral("پیام ۱۲ بار") } } } });
    net->account().json().insert("profile", profile);
    ASSERT_TRUE(press(QStringLiteral("درخواست\u200cها")));
    EXPECT_EQ(texts().value(0),
        QStringLiteral("ارسال پیام محدود شده؛ تا رفع محدودیت توسط پشتیبانی · دلیل: پیام ۱۲ بار"));
    EXPECT_EQ(texts().value(1), NEW_TICKET);
}

// With the on-screen keyboard up the panel keeps to the top and shrinks,
// never below 280 units; without it the panel is centred.
TEST_F(SupportTickets, PanelMakesRoomForTheKeyboard)
{
    open();
    struct Case {
        double keyboard;
        double y;
        double height;
    };
    // The scene is 960 units high: 55 + 850 + 55. With a keyboard the panel keeps 12 units free
    // above and below, so 300 gives 960 - 300 - 24 = 636 and 600 gives 336. At 900 only 36 would
    // be left, and the floor of 280 takes over.
    for (const Case c : { Case { 0, 55, 850 }, Case { 300, 12, 636 }, Case { 600, 12, 336 }, Case { 900, 12, 280 } }) {
        SCOPED_TRACE(c.keyboard);
        app->device.keyboard = c.keyboard;
        // The layout follows the keyboard when a frame runs, not when the device value changes.
        frame();
        EXPECT_DOUBLE_EQ(support->panel->position().y(), c.y);
        EXPECT_DOUBLE_EQ(support->panel->size().height(), c.height);
        // The back button hangs on the bottom edge, 70 units above it, and so has to move with
        // each new height.
        EXPECT_DOUBLE_EQ(support->back_button->position().y(), c.height - 70);
    }
}
