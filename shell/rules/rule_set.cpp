/*
 * Fills one table of function pointers per game, so callers reach either game's rules through the
 * same members. Each table is built on first use and shared from then on. A record counts as Ludo
 * unless its kind is "snakes", so an empty kind is Ludo too.
 */
#include "shell/rules/rule_set.h"

#include "shell/rules/rules.h"
#include "shell/rules/snakes_rules.h"

const RuleSet& RuleSet::ludo()
{
    static const RuleSet set { &Rules::legal, &Rules::roll, &Rules::move, &Rules::advance,
        &Rules::bot_choice, &Rules::point, &Rules::draw_face, Rules::HOME };
    return set;
}

const RuleSet& RuleSet::snakes()
{
    static const RuleSet set { &SnakesRules::legal, &SnakesRules::roll, &SnakesRules::move,
        &SnakesRules::advance, &SnakesRules::bot_choice, &SnakesRules::point,
        &SnakesRules::draw_face, SnakesRules::FINISH };
    return set;
}

const RuleSet& RuleSet::of(const GameRecord& game) { return game.is_snakes() ? snakes() : ludo(); }
