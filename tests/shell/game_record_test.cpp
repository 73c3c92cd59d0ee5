/*
 * Checks how game records and moves travel between server JSON and the client's types, and which
 * rules then apply to them. Records come either from JSON text through from_json or from the
 * new_game calls of the ludo and snakes rules, and most checks compare whole values with ==. No
 * window or scene is involved.
 */
#include "shell/rules/game_record.h"
#include "shell/rules/legal_move.h"
#include "shell/rules/rule_set.h"
#include "shell/rules/rules.h"
#include "shell/rules/snakes_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
// Text that isn't a JSON object turns into an empty object here, so a typo in a literal shows up
// as default values, not as a parse error.
QJsonObject parse(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }
}

TEST(GameRecord, ServerRecordsBecomeWholeNumbers)
{
    // The numbers come in mixed forms on purpose: 12.0 and "35" must become 12 and 35, while "x"
    // and null in a token list both become -1.
    const GameRecord g = GameRecord::from_json(parse(R"({"tokens":[[0,12.0,"35",-1],[56,"x",null]],
        "current":1.0,"die":"4","streak":2,"stage":"move","winner":null,"colors":[1,3.0],
        "lastRollSeat":null,"seats":[{"name":"a"}],"revisionNote":"kept"})"));
    EXPECT_EQ(g.tokens, (QList<QList<int>> { { 0, 12, 35, -1 }, { 56, -1, -1 } }));
    EXPECT_EQ(g.current, 1);
    EXPECT_EQ(g.die, 4);
    EXPECT_EQ(g.streak, 2);
    EXPECT_EQ(g.winner, -1);
    EXPECT_EQ(g.colors, (QList<int> { 1, 3 }));
    EXPECT_FALSE(g.lastRollSeat.has_value());
    EXPECT_FALSE(g.is_snakes());
    const QJsonObject back = g.to_json();
    EXPECT_EQ(back.value("revisionNote").toString(), "kept");
    EXPECT_TRUE(back.value("seats").isArray());
    EXPECT_EQ(GameRecord::from_json(back), g);
}

TEST(GameRecord, MalformedRecordsGiveEmptyShapes)
{
    // The inputs cover missing keys, wrong types, a row that is no list, and 1e300, which no int
    // can hold and which must give 0.
    for (const QByteArray& text : { QByteArray("{}"), QByteArray(R"({"tokens":5,"colors":"x","current":1e300})"),
             QByteArray(R"({"tokens":[7,[1]],"winner":"none","die":[1]})") }) {
        const GameRecord g = GameRecord::from_json(parse(text));
        EXPECT_EQ(g.winner, -1);
        EXPECT_EQ(g.current, 0);
        EXPECT_EQ(g.die, 0);
        EXPECT_EQ(g.token(5, 0, -9), -9);
        EXPECT_EQ(g.color_of(3), 0);
        EXPECT_TRUE(RuleSet::of(g).legal(g).isEmpty());
    }
}

TEST(GameRecord, ColoursAreAlwaysOnTheBoard)
{
    GameRecord g = Rules::new_game();
    EXPECT_EQ(g.color_of(0), 0);
    EXPECT_EQ(g.color_of(1), 2);
    EXPECT_EQ(g.color_of(2), 0);
    EXPECT_EQ(g.color_of(-1), 0);
    // Stored colours are clamped to 0..3, so 9 reads as 3 and -4 as 0.
    g.colors = { 9, -4 };
    EXPECT_EQ(g.color_of(0), 3);
    EXPECT_EQ(g.color_of(1), 0);
}

TEST(GameRecord, LocalRecordsRoundTrip)
{
    for (const GameRecord& g : { Rules::new_game(), SnakesRules::new_game(4) }) {
        const QJsonObject json = g.to_json();
        EXPECT_EQ(GameRecord::from_json(json), g);
    }
    const QJsonObject ludo = Rules::new_game().to_json();
    EXPECT_FALSE(ludo.contains("gameKind"));
    EXPECT_FALSE(ludo.contains("colors"));
    const QJsonObject snakes = SnakesRules::new_game().to_json();
    EXPECT_EQ(snakes.value("gameKind").toString(), "snakes");
    // A missing key would be undefined, not null, so this also proves that teams is written.
    EXPECT_TRUE(snakes.value("teams").isNull());
    EXPECT_EQ(snakes.value("lastDie").toInt(-1), 0);
}

TEST(LegalMove, RoundTripsThroughServerKeys)
{
    GameRecord ludo = Rules::new_game();
    ludo.die = 6;
    for (const LegalMove& m : Rules::legal(ludo)) {
        const QJsonObject json = m.to_json();
        EXPECT_FALSE(json.contains("path"));
        LegalMove back = LegalMove::from_json(json);
        // The original's captured_seats is copied over first, so the comparison covers the move's
        // other fields.
        back.captured_seats = m.captured_seats;
        EXPECT_EQ(back, m);
    }
    GameRecord snakes = SnakesRules::new_game();
    snakes.tokens[0][0] = 94;
    snakes.die = 4;
    const LegalMove slide = SnakesRules::legal(snakes).first();
    EXPECT_EQ(LegalMove::from_json(slide.to_json()), slide);
    EXPECT_EQ(slide.to_json().value("path").toArray().size(), 5);
    EXPECT_TRUE(LegalMove().empty());
    EXPECT_TRUE(LegalMove::from_json({}).empty());
}

TEST(RuleSet, FollowsTheGameKind)
{
    EXPECT_EQ(&RuleSet::of(Rules::new_game()), &RuleSet::ludo());
    EXPECT_EQ(&RuleSet::of(SnakesRules::new_game()), &RuleSet::snakes());
    EXPECT_EQ(RuleSet::ludo().finish, 56);
    EXPECT_EQ(RuleSet::snakes().finish, 100);
    GameRecord g = SnakesRules::new_game();
    // move takes no die, so the roll has to put it into the record first.
    EXPECT_EQ(RuleSet::of(g).roll(g, 1), "move");
    EXPECT_EQ(RuleSet::of(g).move(g, 0).to, 38);
}

TEST(GameRecord, TurnPassesToASeatOfTheRecord)
{
    GameRecord g = SnakesRules::new_game(3);
    // The largest int would overflow in current + 1, so the range has to be checked before adding.
    // For seats in range the turn wraps, as from 2 to 0.
    for (int current : { 0, 1, 2, -1, -7, 2147483647, -2147483647 - 1 }) {
        g.current = current;
        const int next = g.next_seat();
        EXPECT_TRUE(g.has_seat(next)) << current;
        if (g.has_seat(current)) {
            EXPECT_EQ(next, (current + 1) % 3);
        }
    }
    EXPECT_EQ(GameRecord().next_seat(), 0);
}
