/*
 * Drives the club's reads and writes against the fixture's server and checks what each reply does
 * to the account, the notice, the wallet and the match beneath. Faults added to a path delay its
 * answer or force a status, which lets a test act while a request is still out. Tasks returned by
 * the club progress as settle steps the program, so a test settles a task before reading its
 * result.
 */
#include "club_fixture.h"

#include "art/die.h"
#include "art/pawn.h"
#include "tools/contract_server/fault.h"

#include <QJsonArray>

namespace {

// Settles the task first, so waitFor merely collects a finished result. The check is an EXPECT
// because ASSERT needs a function returning void. The caller keeps the task, which is passed by
// reference.
template<class T>
T finish(ClubFixture& f, QCoro::Task<T>& task)
{
    EXPECT_TRUE(f.settle([&] { return task.isReady(); }));
    return QCoro::waitFor(task);
}

// Goes through the club's own write, so the reply has already been handled by the club when the
// caller gets it.
ApiReply equip(ClubFixture& f, const QString& item)
{
    auto task = f.club->write(QStringLiteral("/api/shop/equip"), QJsonObject { { "itemId", item } });
    return finish(f, task);
}

// Replaces the whole list in the server's profile, so callers name the classic item along with the
// new one. The club is not told.
void own(ClubFixture& f, const char* list, const QStringList& items)
{
    f.server.service().club().profile_of(f.account_id()).insert(QLatin1String(list), QJsonArray::fromStringList(items));
}

}

TEST(ClubConnection, AnEquippedLookFromAWriteReplyRestylesTheMatchBeneath)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    own(f, "ownedDice", { "dice_classic", "dice_jade" });
    own(f, "ownedPawns", { "pawn_classic", "pawn_anar" });
    own(f, "ownedStyles", { "dream", "royal" });
    own(f, "ownedThemes", { "theme_classic", "theme_jade" });

    // Pairs an item with a look at the match itself, not at the account, so a case passes once the
    // style has really reached the board, pieces or theme.
    struct Case {
        const char* item;
        std::function<bool(Main*)> shows;
    };
    const Case cases[] = {
        { "dice_jade", [](Main* m) { return m->die_sprite->skin_id() == "dice_jade"; } },
        { "pawn_anar", [](Main* m) { return m->pawns.at(0).at(0)->skin_id() == "pawn_anar"; } },
        { "royal", [](Main* m) { return m->board_skin() == "royal"; } },
        { "theme_jade", [](Main* m) { return m->app_theme == "theme_jade"; } },
    };
    for (const Case& c : cases) {
        // The look must be absent beforehand, or the check after the write would prove nothing.
        EXPECT_FALSE(c.shows(f.main)) << c.item;
        const ApiReply reply = equip(f, QString::fromLatin1(c.item));
        ASSERT_TRUE(reply.ok) << c.item << " " << reply.error.toStdString();
        EXPECT_TRUE(c.shows(f.main)) << c.item;
        EXPECT_EQ(f.club->notice->text(), QStringLiteral("انجام شد.")) << c.item;
    }

    // A reply that changes only the coins leaves the match as it is.
    f.main->die_sprite->set_skin(QStringLiteral("dice_classic"));
    const QString look = f.club->applied_style_signature;
    f.club->apply_payload(QJsonObject { { "profile", [&] {
        QJsonObject held = f.club->profile();
        held.insert("coins", 12);
        return held;
    }() } });
    EXPECT_EQ(f.club->applied_style_signature, look);
    EXPECT_EQ(f.main->die_sprite->skin_id(), "dice_classic");
}

TEST(ClubConnection, AWriteWhileARequestIsOutIsRefusedAtOnceAndSendsNothing)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.server.faults().add("/api/profile", Fault::delayed(300));
    auto refresh = f.club->refresh_page();
    // True straight after the call, with no step between: the refresh marks itself as under way
    // before it first waits.
    ASSERT_TRUE(f.club->pending);
    Button* made = f.club->button(QStringLiteral("آزمون"), [] { });
    EXPECT_TRUE(made->is_disabled());
    Button* tolerant = f.club->refresh_tolerant_button(QStringLiteral("آزمون"), [] { });
    EXPECT_FALSE(tolerant->is_disabled()) << "a background read leaves it usable";
    auto refused = f.club->write(QStringLiteral("/api/shop/equip"), QJsonObject { { "itemId", "dream" } });
    // No settling here: the refusal has to be ready at once. Its status is 0 because no server
    // answered it.
    ASSERT_TRUE(refused.isReady());
    const ApiReply reply = QCoro::waitFor(refused);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.error, QStringLiteral("کمی صبر کن؛ اتصال هنوز آماده نیست."));
    ASSERT_TRUE(f.settle([&] { return refresh.isReady(); }));
    EXPECT_EQ(f.server.requests_to("/api/shop/equip"), 0);

    // During a write even the tolerant kind is built disabled.
    f.server.faults().add("/api/shop/equip", Fault::delayed(300));
    auto writing = f.club->write(QStringLiteral("/api/shop/equip"), QJsonObject { { "itemId", "dream" } });
    EXPECT_TRUE(f.club->refresh_tolerant_button(QStringLiteral("آزمون"), [] { })->is_disabled());
    // Lets the delayed write end before the fixture is destroyed.
    finish(f, writing);
}

TEST(ClubConnection, AShopReplyWithoutTheCatalogueAndAConflictEachFetchTheProfileOnce)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    const int before = f.server.requests_to("/api/profile");
    EXPECT_TRUE(equip(f, QStringLiteral("dream")).ok);
    EXPECT_EQ(f.server.requests_to("/api/profile"), before + 1);
    // The conflict's read is the second one, hence before + 2. The account stays signed in, and
    // the notice keeps the conflict's own error after that read instead of a message from the
    // refresh.
    const ApiReply conflict = equip(f, QStringLiteral("board_kiani"));
    EXPECT_EQ(conflict.status, 409);
    EXPECT_EQ(f.server.requests_to("/api/profile"), before + 2);
    EXPECT_TRUE(f.club->account_ready);
    EXPECT_EQ(f.club->notice->text(), conflict.error);
}

// Any club request answered 401 signs the club out: one message, the wallet
// offers to reconnect, and the polls stop.
TEST(ClubConnection, A401OnAnyClubRequestSignsOut)
{
    const char* paths[] = { "/api/profile", "/api/social", "/api/shop/equip" };
    for (const char* path : paths) {
        // A fresh fixture for each path, since the case before it ended signed out.
        ClubFixture f;
        ASSERT_TRUE(f.signed_in());
        f.dismiss_intro();
        f.server.faults().add(path, Fault::with_status(401));
        if (QByteArray(path) == "/api/shop/equip") {
            EXPECT_EQ(equip(f, QStringLiteral("dream")).status, 401);
        } else {
            auto refresh = f.club->refresh_page();
            ASSERT_TRUE(f.settle([&] { return refresh.isReady(); }));
        }
        ASSERT_TRUE(f.idle());
        EXPECT_FALSE(f.club->account_ready) << path;
        EXPECT_EQ(f.club->wallet->text(), QStringLiteral("اتصال دوباره")) << path;
        // Counted after idle, so requests already under way are included and any rise during the
        // next 40 seconds must come from a new poll.
        const int reads = f.server.requests_to("/api/profile");
        f.harness->step_seconds(40);
        ASSERT_TRUE(f.idle());
        EXPECT_EQ(f.server.requests_to("/api/profile"), reads) << path << ": no poll after signing out";
    }
}

TEST(ClubConnection, TheSocialReadTakesThePlayersOwnIdentity)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.server.service().club().set_social(f.account_id(), QJsonObject {
        { "me", QJsonObject { { "code", "SIM123" }, { "name", QStringLiteral("سیمرغ") } } },
        { "invitations", QJsonArray { QJsonObject {}, QJsonObject {} } },
        { "incoming", QJsonArray { QJsonObject {} } },
    });
    // One refresh carries the name from the social reply's "me" to three places: the stored
    // account, the greeting on home and the name field of the online screen.
    auto refresh = f.club->refresh_page();
    ASSERT_TRUE(f.settle([&] { return refresh.isReady(); }));
    f.harness->step(2);
    const QJsonObject identity = f.net()->account().json().value("socialIdentity").toObject();
    EXPECT_EQ(identity.value("name").toString(), QStringLiteral("سیمرغ"));
    auto* hello = f.club->content->find_child_of<Label>(QStringLiteral("Hello"));
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text(), QStringLiteral("سلام، سیمرغ"));
    EXPECT_EQ(f.main->online->name_field->text(), QStringLiteral("سیمرغ"));
}

TEST(ClubConnection, ChangingFromFriendsToRankingsWhileTheSocialReadIsOutReadsTheRankings)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.server.faults().add("/api/social", Fault::delayed(250));
    f.club->navigate(QStringLiteral("friends"));
    ASSERT_TRUE(f.club->refresh_in_flight);
    // refresh_in_flight says only that the club has begun; the request count shows that the social
    // read has reached the server, where the delay holds it while the tab changes.
    ASSERT_TRUE(f.settle([&] { return f.server.requests_to("/api/social") >= 2; }));
    f.club->navigate(QStringLiteral("ranking"));
    EXPECT_EQ(f.club->page, "ranking");
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    ASSERT_TRUE(f.idle());
    // Exactly one: the tab change made during the other read is neither forgotten nor served
    // twice.
    EXPECT_EQ(f.server.requests_to("/api/rankings"), 1);
    EXPECT_EQ(f.club->ranking.value("scope").toString(), "weekly");
}

TEST(ClubConnection, KeysOfTheWrongTypeAreLeftOutOfTheMerge)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    const QJsonObject before = f.net()->account().json();
    // Every key here has a known name but the wrong JSON type, such as a string for profile or an
    // object for tables. The account must come out identical, and still render.
    f.club->apply_payload(QJsonObject {
        { "profile", "broken" },
        { "tables", QJsonObject {} },
        { "socialIdentity", 7 },
        { "capabilities", QJsonArray {} },
        { "social", "nobody" },
    });
    EXPECT_EQ(f.net()->account().json(), before);
    f.club->render();
    EXPECT_EQ(f.club->wallet->text(), QStringLiteral("۵۰۰ سکه"));
    // A profile whose numbers are of the wrong kind reads them as their defaults.
    f.club->apply_payload(QJsonObject { { "profile", QJsonObject { { "coins", "many" }, { "level", QJsonArray {} } } } });
    f.club->render();
    EXPECT_EQ(f.club->wallet->text(), QStringLiteral("۰ سکه"));
    EXPECT_GT(f.club->content->child_count(), 3);
}

TEST(ClubConnection, AServerNoticeStaysThroughARefreshForFifteenSeconds)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.club->show_server_notice(QStringLiteral("اتاق بسته شد."));
    auto refresh = f.club->refresh_page();
    ASSERT_TRUE(f.settle([&] { return refresh.isReady(); }));
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("اتاق بسته شد."));
    // Sixteen seconds take the notice past its fifteen, so the next refresh may replace it with
    // its own message.
    f.harness->step_seconds(16);
    ASSERT_TRUE(f.idle());
    auto later = f.club->refresh_page();
    ASSERT_TRUE(f.settle([&] { return later.isReady(); }));
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("اطلاعات حساب به‌روز است."));
}
