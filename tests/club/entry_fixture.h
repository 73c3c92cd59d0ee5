#pragma once

#include "club_fixture.h"

#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"

#include <QJsonArray>
#include <functional>

// The club signed in at a server that offers coin tables of every entry,
// with helpers to find what a page shows and to press it as a player would.
class EntryFixture : public ClubFixture {
public:
    explicit EntryFixture(QSize pixels = QSize(540, 960))
        : ClubFixture(pixels)
    {
    }

    static QJsonObject coin_table(const QString& id, int capacity, int entry, int prize, int team_prize = 0)
    {
        return QJsonObject {
            { "id", id },
            { "title", QStringLiteral("میدان ") + id },
            { "entry", entry },
            { "prize", prize },
            { "capacity", capacity },
            { "gameKinds", QJsonArray { "ludo", "snakes" } },
            { "minLevel", 1 },
            { "minWins", 0 },
            { "enabled", true },
            { "team", QJsonObject { { "enabled", team_prize > 0 }, { "gameKinds", QJsonArray { "ludo" } },
                          { "prizePerPlayer", team_prize } } },
        };
    }

    static QJsonArray tier_tables()
    {
        return QJsonArray { coin_table("t500", 2, 500, 900), coin_table("t100", 2, 100, 180), coin_table("t200", 2, 200, 360),
            coin_table("t1000", 2, 1000, 1800), coin_table("f100", 4, 100, 360, 180), coin_table("f200", 4, 200, 700, 350) };
    }

    // Signed in past the intro, with the tables and the paid capabilities.
    bool ready(const QJsonArray& tables = tier_tables(), bool paid = true)
    {
        server.service().coin_tables().set_tables(tables);
        server.service().set_team_mode(paid);
        server.service().queue().set_paid_teams(paid);
        server.service().queue().set_paid_bots(paid);
        if (!signed_in())
            return false;
        dismiss_intro();
        return refreshed();
    }

    bool refreshed()
    {
        club->refresh_page();
        return idle();
    }

    void set_coins(int coins)
    {
        const int held = server.service().record_of(account_id()).value("profile").toObject().value("coins").toInt();
        if (coins > held)
            server.service().give_coins(account_id(), coins - held);
        else
            server.service().take_coins(account_id(), held - coins);
    }

    template<class T = Button>
    QList<T*> all(const std::function<bool(T*)>& wanted = {}) const
    {
        QList<T*> found;
        std::function<void(Node*)> walk = [&](Node* node) {
            if (auto* hit = qobject_cast<T*>(node); hit && hit->is_visible_in_tree() && (!wanted || wanted(hit)))
                found.append(hit);
            for (int i = 0; i < node->child_count(); ++i)
                walk(node->child(i));
        };
        walk(club->content);
        return found;
    }

    Button* button(const QString& caption) const
    {
        const QList<Button*> hits = all<Button>([&](Button* b) { return b->text() == caption; });
        return hits.isEmpty() ? nullptr : hits.first();
    }

    Button* entrance(const QString& id) const
    {
        return club->content->find_child_of<Button>(QStringLiteral("Entrance_") + id);
    }

    bool shows(const QString& text) const
    {
        return !all<Label>([&](Label* l) { return l->text().contains(text); }).isEmpty();
    }

    // A press as the pointer would make it, once any input hold has passed.
    void press(Button* target)
    {
        ASSERT_TRUE(target);
        harness->step_seconds(0.5);
        emit target->pressed();
        harness->step();
    }

    // Straight to the table list of the game and format.
    void open_tables(const QString& kind, int capacity, const QString& mode = QStringLiteral("classic"))
    {
        club->navigate(QStringLiteral("tables"));
        idle();
        club->entry_step = QStringLiteral("games");
        club->select_home_game(kind);
        club->select_match_format(capacity, mode);
        harness->step();
    }

    // Polls the club's per-frame work makes once the given scene time has passed.
    void wait_seconds(double seconds)
    {
        harness->step_seconds(seconds);
        harness->step();
        idle();
    }
};
