/*
 * Builds the name of a collection picture from a kind, an id and, for pawns, a tint. An id must
 * stand in the list of its kind before it goes into the name, and whatever does not match gives an
 * empty string, which callers can take as "no such picture".
 */
#include "shell/catalog/collection_paths.h"

const QString CollectionPaths::ROOT = QStringLiteral("assets/mythic-collection-031/");

const QStringList CollectionPaths::BOARDS = {
    "persian", "rose", "royal", "board_walnut", "board_zabol",
    "board_alborz", "board_kavian", "board_iraj", "board_kiani", "board_simorgh",
};

const QStringList CollectionPaths::PAWNS = {
    "pawn_sarv", "pawn_anar", "pawn_azar", "pawn_arash", "pawn_kaveh",
    "pawn_gorz", "pawn_rakhsh", "pawn_homa", "pawn_azhdaha", "pawn_simorgh",
};

const QStringList CollectionPaths::DICE = {
    "dice_walnut", "dice_porcelain", "dice_oak", "dice_ceramic", "dice_jade",
    "dice_cobalt", "dice_copper", "dice_silver", "dice_crystal", "dice_amber",
    "dice_marble", "dice_onyx", "dice_rose", "dice_bronze", "dice_turquoise",
    "dice_pearl", "dice_lacquer", "dice_ruby", "dice_gold", "dice_royal",
};

const QStringList CollectionPaths::COLORS = {"f47780", "47cbb0", "f4bf58", "7d9bf5"};

QString CollectionPaths::path(const QString& kind, const QString& id, const QString& color)
{
    if (BOARDS.contains(id)) {
        if (kind == "preview")
            return ROOT + "boards/" + id + "-table.png";
        if (kind == "snakes")
            return ROOT + "boards/" + id + "-snakes.png";
        if (kind == "surface")
            return ROOT + "boards/" + id + "-surface.png";
    }
    // The colour must be one of COLORS without "#": "pawn", "pawn_sarv" and "f47780" end in
    // pawns/pawn_sarv-f47780.png, while the default empty colour gives no path.
    if (kind == "pawn" && PAWNS.contains(id) && COLORS.contains(color))
        return ROOT + "pawns/" + id + "-" + color + ".png";
    if (kind == "dice" && DICE.contains(id))
        return ROOT + "dice/" + id + "-face.png";
    return {};
}
