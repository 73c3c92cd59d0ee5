/*
 * Helpers for tests with two players: some read what a player can see in a node tree, and Friend
 * is a second signed-in client on the fixture's server. The fixture's settle has to run while a
 * request is out, since it drives both the client and the server.
 */
#pragma once

#include "club_fixture.h"

#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"

#include <QCoroTask>
#include <optional>

// The visible controls under a node, in tree order.
inline void collect_visible(Node* node, QList<Control*>& out)
{
    // Returning here skips the whole subtree, so a visible child of a hidden control is not
    // collected. Nodes that are no controls are passed through to their children.
    if (auto* control = qobject_cast<Control*>(node); control && !control->is_visible())
        return;
    if (auto* control = qobject_cast<Control*>(node))
        out << control;
    for (Node* child : node->children())
        collect_visible(child, out);
}

// The first match in tree order wins, and null means no visible button has exactly this text.
inline Button* visible_button(Node* under, const QString& text)
{
    QList<Control*> controls;
    collect_visible(under, controls);
    for (Control* each : controls)
        if (auto* b = qobject_cast<Button*>(each); b && b->text() == text)
            return b;
    return nullptr;
}

inline QStringList visible_texts(Node* under)
{
    QList<Control*> controls;
    collect_visible(under, controls);
    QStringList out;
    for (Control* each : controls)
        if (auto* label = qobject_cast<Label*>(each))
            out << label->text();
    return out;
}

// A second player on the same server, signed in through its own client.
struct Friend {
    // Returns with the login finished and the friend code known. The code is derived on the server
    // side, from the account behind the cookie without its first ten characters.
    explicit Friend(ClubFixture& f, const QString& name = QStringLiteral("friend"))
    {
        client.set_name(name);
        client.set_request_deadline_ms(5000);
        auto task = client.login(f.server.origin(), name);
        EXPECT_TRUE(f.settle([&] { return task.isReady(); }));
        code = TableSocial::friend_code(f.server.service().account_of(client.cookie().mid(10).toLatin1()));
    }
    // Without a payload the optional stays empty. Once settle has seen the task ready, waitFor
    // merely takes out the reply.
    ApiReply call(ClubFixture& f, const QString& path, std::optional<QJsonObject> payload = std::nullopt)
    {
        auto task = client.api(path, std::move(payload));
        EXPECT_TRUE(f.settle([&] { return task.isReady(); }));
        return QCoro::waitFor(task);
    }
    Network client;
    QString code;
};
