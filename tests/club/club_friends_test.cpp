/*
 * Runs the friends page against the contract server, with a second account acting as the other
 * player, and against social data written straight into the club. In the first case state changes
 * on the server and the page has to load it; in the others the test replaces the club's copy,
 * which must happen once no request is pending, or a late reply could overwrite it. FriendsPage
 * finds labels and buttons by their exact text, so the wording on the page is part of what is
 * checked.
 */
#include "friends_fixture.h"

#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"

#include <QJsonArray>

namespace {

// Parents come before their children, in tree order. A hidden control is left out, but its
// children are still visited and are judged by their own is_visible.
void collect(Node* node, QList<Control*>& out)
{
    if (auto* control = qobject_cast<Control*>(node); control && control->is_visible())
        out << control;
    for (Node* child : node->children())
        collect(child, out);
}

// Holds no controls, just the fixture, and walks the content anew for each question. One object
// therefore stays usable after the page is rendered again, as long as the fixture lives.
struct FriendsPage {
    ClubFixture& f;
    QList<Control*> controls() const
    {
        QList<Control*> out;
        collect(f.club->content, out);
        return out;
    }
    // Returns the first match in tree order, or null. With several friends or invitations on the
    // page, a shared caption such as the accept button finds the topmost one.
    Button* button(const QString& text) const
    {
        for (Control* each : controls())
            if (auto* b = qobject_cast<Button*>(each); b && b->text() == text)
                return b;
        return nullptr;
    }
    QStringList texts() const
    {
        QStringList out;
        for (Control* each : controls())
            if (auto* label = qobject_cast<Label*>(each))
                out << label->text();
        return out;
    }
    bool press(const QString& text) const
    {
        Button* b = button(text);
        if (!b)
            return false;
        // Emitting the signal runs the handlers directly, without a pointer event, so this says
        // nothing about whether the button could be reached or was enabled.
        emit b->pressed();
        f.harness->step();
        return f.idle();
    }
};

}

TEST(ClubFriends, RequestAcceptedThenAnInvitationSeatsBothAtTheCourtyard)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    Friend other(f);
    const QString mine = TableSocial::friend_code(f.account_id());
    ASSERT_TRUE(other.call(f, "/api/social/request", QJsonObject { { "code", mine } }).ok);

    f.club->navigate(QStringLiteral("friends"));
    ASSERT_TRUE(f.idle());
    FriendsPage page { f };
    EXPECT_TRUE(page.texts().contains(mine));
    // The other player's name is looked up on the server through their code, so the expected label
    // follows whatever name that account was given.
    const QJsonObject theirs = f.server.service().social_record(f.server.service().account_by_code(other.code));
    EXPECT_TRUE(page.texts().contains(QStringLiteral("درخواست دوستی: ") + theirs.value("me").toObject().value("name").toString()));
    ASSERT_TRUE(page.press(QStringLiteral("قبول")));
    ASSERT_EQ(f.club->social["friends"].toArray().size(), 1);
    EXPECT_TRUE(f.club->social["incoming"].toArray().isEmpty());

    // The friend invites the player; accepting asks with the invitation's quote, then seats both.
    const ApiReply invited = other.call(f, "/api/social/invite", QJsonObject { { "code", mine }, { "pieceCount", 4 }, { "gameKind", "ludo" },
        { "tableId", "courtyard" }, { "expectedEntry", SocialDesk::courtyard()["entry"] } });
    ASSERT_TRUE(invited.ok) << invited.error.toStdString();
    // The invitation was made by the other account, so the page is left and opened again to give
    // it a chance to load the new state.
    f.club->navigate(QStringLiteral("home"));
    f.club->navigate(QStringLiteral("friends"));
    ASSERT_TRUE(f.idle());
    ASSERT_TRUE(page.press(QStringLiteral("قبول دعوت")));
    ASSERT_TRUE(f.club->confirmation_open());
    f.club->confirm_action();
    // Waits for the room on the server as well as for the club's request to end. This also rules
    // out null, without which the comparison below would hold for two players who both have no
    // room.
    ASSERT_TRUE(f.settle([&] { return f.server.service().room_of(f.account_id()) != nullptr && !f.club->pending; }));
    EXPECT_EQ(f.server.service().room_of(f.account_id()),
        f.server.service().room_of(f.server.service().account_by_code(other.code)));
}

// The invitation carries courtyard terms of its own, yet accepting it is refused: what counts is
// the courtyard entry in the account's tables, which is removed here. Inviting a friend is refused
// with the same notice.
TEST(ClubFriends, AnInvitationWithoutACourtyardQuoteSendsNothing)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    QJsonArray tables = f.server.service().coin_tables().tables();
    f.club->social = QJsonObject { { "friends", QJsonArray { QJsonObject { { "code", "F-XYZ" }, { "name", "رفیق" }, { "online", true } } } },
        { "invitations", QJsonArray { QJsonObject { { "id", "inv-9" }, { "from", QJsonObject { { "name", "کسی" } } },
                             { "table", QJsonObject { { "id", "courtyard" }, { "entry", 0 }, { "prize", 10 } } } } } } };
    QJsonArray without;
    for (const QJsonValue& table : f.net()->account().tables())
        if (table["id"] != QJsonValue("courtyard"))
            without.append(table);
    f.net()->account().json().insert("tables", without);
    for (const auto& [action, payload] : { std::pair { "invite", QJsonObject { { "code", "F-XYZ" } } },
             std::pair { "invite/accept", QJsonObject { { "id", "inv-9" } } } }) {
        // No frame runs between the call and the checks, so they see what the call itself left
        // behind: no question, no pending request and the notice.
        auto task = f.club->social_action(QString::fromLatin1(action), payload);
        EXPECT_FALSE(f.club->confirmation_open()) << action;
        EXPECT_FALSE(f.club->pending) << action;
        EXPECT_EQ(f.club->notice->text(), QStringLiteral("دعوت سکه‌ای فعال پیدا نشد.")) << action;
    }
}

class ClubFriendsPictures : public ::testing::TestWithParam<QSize> { };

TEST_P(ClubFriendsPictures, RequestsInvitationsAndLongNames)
{
    ClubFixture f(GetParam());
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.club->navigate(QStringLiteral("friends"));
    ASSERT_TRUE(f.idle());
    // Mixes the states a friend can be in with awkward values: a very long name, markup in a name,
    // a level given as text and fields left out. The first friend alone is both online and not
    // busy.
    f.club->social = QJsonObject {
        { "me", QJsonObject { { "code", "F-7Q2K9X" }, { "name", "من" } } },
        { "friends", QJsonArray {
                         QJsonObject { { "code", "F-AAA111" }, { "name", "سارای خیلی خیلی خیلی خیلی بلندنام از شهر دور" }, { "level", 99999999 }, { "online", true } },
                         QJsonObject { { "code", "F-BBB222" }, { "name", "<b>بهرام</b>" }, { "level", "x" }, { "online", true }, { "busy", true } },
                         QJsonObject { { "code", "F-CCC333" }, { "name", "نگار" }, { "level", 4 } },
                     } },
        { "incoming", QJsonArray { QJsonObject { { "code", "F-DDD444" }, { "name", "کاوه" } } } },
        { "outgoing", QJsonArray { QJsonObject { { "name", "مهسا" } } } },
        { "blocked", QJsonArray { QJsonObject { { "code", "F-EEE555" }, { "name", "ناشناس" } } } },
        { "invitations", QJsonArray { QJsonObject { { "id", "inv-1" }, { "from", QJsonObject { { "name", "آرش" } } },
                             { "table", QJsonObject { { "id", "courtyard" }, { "entry", 20 }, { "prize", 36 } } } } } },
        { "sentInvitations", QJsonArray { QJsonObject { { "id", "inv-2" }, { "to", QJsonObject { { "name", "نگار" } } } } } },
    };
    f.club->render();
    f.harness->step_seconds(0.6);
    FriendsPage page { f };
    // Names are shown as the text they are.
    EXPECT_TRUE(page.texts().contains(QStringLiteral("<b>بهرام</b>  ·  در بازی")));
    EXPECT_TRUE(page.button(QStringLiteral("دعوت به میز سکه‌ای")) != nullptr);
    const QString stem = QStringLiteral("friends-%1x%2").arg(GetParam().width()).arg(GetParam().height());
    EXPECT_TRUE(f.harness->save_picture(f.output(stem + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClubFriendsPictures, ::testing::Values(QSize(360, 640), QSize(540, 960), QSize(1080, 1920)));
