/*
 * Measures the UI thread's work on the friends page and in a long conversation between two
 * accounts of one contract server. The scene's constructor makes the two accounts friends; a
 * benchmark then seeds messages straight into the server's service and only afterwards opens the
 * page or the conversation, so the client has to fetch them. The FrameSampler is made once that
 * setup is over, and its counters cover just the frames stepped through it.
 */
#include "frame_sampler.h"
#include "signed_in_club.h"

#include "club/club.h"
#include "club/friend_chat.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"
#include "tools/contract_server/contract_server.h"
#include "tools/contract_server/table_social.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The club at 1080 x 1920 on a contract server on loopback, signed in, with
// one friend who has written to it, on the friends page of a focused window.
struct FriendsScene : SignedInClub {
    FriendsScene()
        : SignedInClub(8000)
    {
        chat = club->friend_chat;
        harness->tree().queue_notification(Node::NOTIFICATION_WINDOW_FOCUS_IN);

        other.set_name(QStringLiteral("friend"));
        auto login = other.login(server.origin(), QStringLiteral("friend"));
        settle([&] { return login.isReady(); });
        // The friend's code can be looked up only after the login has brought a cookie. The
        // cookie's first ten characters are dropped and the rest is what the server finds the
        // account by.
        theirs = TableSocial::friend_code(server.service().account_of(other.cookie().mid(10).toLatin1()));
        mine = TableSocial::friend_code(account());
        // The two calls come from different clients and their order matters: the friend asks with
        // the club's code, and the club's own client accepts with the friend's. The accept waits
        // for the first reply, as there is nothing to accept before it.
        auto asked = other.api(QStringLiteral("/api/social/request"), QJsonObject { { "code", mine } });
        settle([&] { return asked.isReady(); });
        auto accepted = main->online->net->api(QStringLiteral("/api/social/accept"), QJsonObject { { "code", theirs } });
        settle([&] { return accepted.isReady(); });
    }
    void open_friends()
    {
        club->navigate(QStringLiteral("friends"));
        settle([this] { return !club->pending; });
        // Steps a tenth of a second past one poll interval so that a poll falls due, then waits
        // for the friend's thread to show up. The benchmarks seed their messages before calling
        // this, which gives the poll something to bring.
        harness->step_seconds(FriendChat::POLL_SECONDS + 0.1);
        settle([this] { return chat->threads.contains(theirs); });
    }
    // The conversation with every message of the server's history loaded.
    void open_conversation()
    {
        open_friends();
        QJsonObject record;
        // If no friend carries the code, the record stays empty and is passed on like that.
        for (const QJsonValue& value : club->social.value(QStringLiteral("friends")).toArray())
            if (value.toObject().value(QStringLiteral("code")).toString() == theirs)
                record = value.toObject();
        chat->open_peer(record);
        // Waiting on `loading` alone could end before the first request has begun, so the cursor
        // must have moved off zero as well.
        settle([this] { return chat->history_cursor > 0 && !chat->loading; });
        // One page at a time: `has_more` is read again only when the page asked for last has
        // finished loading.
        while (chat->has_more) {
            chat->load_history(true);
            settle([this] { return !chat->loading; });
        }
        harness->step_seconds(0.5);
    }

    FriendChat* chat = nullptr;
    // As a member of the derived struct it is destroyed before the SignedInClub base, so this
    // second client goes first.
    Network other;
    QString mine;
    QString theirs;
};

// The list of a 300-message conversation drawn again, as every flush of the
// redraw queue does, and the frame that lays it out: /0 builds every line
// afresh (a conversation opened or turned read-only), /1 after one new
// message has come (a poll).
void BM_FriendChatRedraw300Messages(benchmark::State& state)
{
    const bool one_new = state.range(0) == 1;
    FriendsScene scene;
    // Ten rounds of 15 messages in each direction make the 300 checked below. The last argument
    // keeps the directions interleaved: for i = 1 the friend's block is seeded at an offset of
    // 60,000 and the club's at 90,000, ahead of the next round's 120,000.
    for (int i = 0; i < 10; ++i) {
        scene.server.service().friend_chat().seed(scene.theirs, scene.mine, 15, 1'780'000'000'000 + i * 60'000);
        scene.server.service().friend_chat().seed(scene.mine, scene.theirs, 15, 1'780'000'030'000 + i * 60'000);
    }
    scene.open_conversation();
    if (scene.chat->messages.messages().size() != 300) {
        state.SkipWithError("the conversation did not load 300 messages");
        return;
    }
    FrameSampler frames(*scene.harness);
    for (auto _ : state) {
        frames.step_after([&] {
            if (one_new) {
                // An id one above the newest matches no message already held, so the merge has
                // something new to add in each iteration.
                const QString id = QString::number(scene.chat->messages.newest_id() + 1);
                scene.chat->messages.merge(QJsonArray { QJsonObject { { "id", id }, { "text", "تازه" }, { "fromMe", false } } });
            } else {
                // Without dropping the bubbles, later iterations could reuse the ones built by the
                // first, and this case would no longer measure a full build.
                scene.chat->bubbles.clear();
            }
            scene.chat->show_messages();
        });
    }
    frames.report(state);
}
BENCHMARK(BM_FriendChatRedraw300Messages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the 300-message conversation while its history scrolls.
void BM_ScreenFriendConversationScroll(benchmark::State& state)
{
    FriendsScene scene;
    scene.server.service().friend_chat().seed(scene.theirs, scene.mine, 150, 1'780'000'000'000);
    scene.server.service().friend_chat().seed(scene.mine, scene.theirs, 150, 1'780'000'200'000);
    scene.open_conversation();
    ScrollContainer* scroll = scene.chat->history;
    const double span = scroll->max_scroll();
    double offset = span;
    double step = -24;
    FrameSampler frames(*scene.harness);
    for (auto _ : state) {
        offset += step;
        // Turns round at either end. The step is added twice, once to undo the overshoot and once
        // to move the other way: from 10, a step of -24 gives -14, and two steps of +24 then give
        // 34.
        if (offset > span || offset < 0) {
            step = -step;
            offset += 2 * step;
        }
        frames.step_after([&] { scroll->set_scroll_vertical(offset); });
    }
    frames.report(state);
}
BENCHMARK(BM_ScreenFriendConversationScroll)->Unit(benchmark::kMillisecond);

// One frame of the friends page with a dozen friends, requests and
// invitations while the page body scrolls.
void BM_ScreenFriendsPage(benchmark::State& state)
{
    FriendsScene scene;
    scene.server.service().friend_chat().seed(scene.theirs, scene.mine, 4, 1'780'000'000'000);
    scene.open_friends();
    QJsonObject social = scene.club->social;
    QJsonArray friends = social.value(QStringLiteral("friends")).toArray();
    QJsonArray incoming;
    QJsonArray invitations;
    // Eleven made-up friends join the real one to make the dozen, and the first three rounds also
    // add a request and an invitation each. The flags vary by index, so friends 0 and 6 are both
    // online and busy while friend 1 is neither.
    for (int i = 0; i < 11; ++i) {
        friends.append(QJsonObject { { "code", QStringLiteral("F-B%1").arg(i, 5, 10, QLatin1Char('0')) },
            { "name", QStringLiteral("رفیق شمارهٔ %1").arg(i) }, { "level", i * 7 }, { "online", i % 2 == 0 }, { "busy", i % 3 == 0 } });
        if (i < 3) {
            incoming.append(QJsonObject { { "code", QStringLiteral("F-C%1").arg(i) }, { "name", QStringLiteral("تازه‌وارد %1").arg(i) } });
            invitations.append(QJsonObject { { "id", QStringLiteral("inv-%1").arg(i) }, { "from", QJsonObject { { "name", "آرش" } } },
                { "table", QJsonObject { { "id", "courtyard" }, { "entry", 20 }, { "prize", 36 } } } });
        }
    }
    social.insert("friends", friends);
    social.insert("incoming", incoming);
    social.insert("invitations", invitations);
    scene.club->social = social;
    scene.club->render();
    // The scroll range is read once, below, so the newly rendered page gets a few frames first to
    // be laid out.
    scene.harness->step(3);
    ScrollContainer* scroll = scene.club->scroll;
    const double span = scroll->max_scroll();
    double offset = 0;
    double step = 24;
    FrameSampler frames(*scene.harness);
    for (auto _ : state) {
        offset += step;
        if (offset > span || offset < 0) {
            step = -step;
            offset += 2 * step;
        }
        frames.step_after([&] { scroll->set_scroll_vertical(offset); });
    }
    frames.report(state);
}
BENCHMARK(BM_ScreenFriendsPage)->Unit(benchmark::kMillisecond);

}
