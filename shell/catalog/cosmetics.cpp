/*
 * Answers which cosmetic a profile has equipped or owns, and finds the picture for an item.
 * Profile lookups go from kind to a JSON key through the hashes, with DEFAULTS standing in when
 * the profile has no such key. Pictures are searched from the most specific to the most general:
 * collection preview, myth drawing, then a plain fallback named without checking that it exists.
 */
#include "shell/catalog/cosmetics.h"

#include "shell/catalog/collection_paths.h"
#include "platform/system/assets.h"

#include <QJsonArray>
#include <algorithm>

const QStringList Cosmetics::KINDS { "board", "pawn", "avatar", "dice", "theme" };

const QStringList Cosmetics::BOARDS {
    "dream", "persian", "royal", "cosmos", "candy", "rose", "board_zabol", "board_alborz",
    "board_kavian", "board_iraj", "board_kiani", "board_simorgh", "board_walnut",
};

const QHash<QString, QString> Cosmetics::OWNED {
    { "board", "ownedStyles" }, { "pawn", "ownedPawns" }, { "avatar", "ownedAvatars" },
    { "dice", "ownedDice" }, { "theme", "ownedThemes" },
};

const QHash<QString, QString> Cosmetics::EQUIPPED {
    { "board", "equippedStyle" }, { "pawn", "equippedPawn" }, { "avatar", "equippedAvatar" },
    { "dice", "equippedDice" }, { "theme", "equippedTheme" },
};

const QHash<QString, QString> Cosmetics::DEFAULTS {
    { "board", "dream" }, { "pawn", "pawn_classic" }, { "avatar", "avatar_traveler" },
    { "dice", "dice_classic" }, { "theme", "theme_classic" },
};

bool Cosmetics::is_safe_id(const QString& id)
{
    if (id.isEmpty())
        return false;
    return std::all_of(id.begin(), id.end(), [](QChar c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool Cosmetics::is_classic_board(const QString& id)
{
    // Depends on the order of BOARDS: the first CLASSIC_BOARDS entries, "dream" to "rose", are the
    // classic ones, so a new board belongs after them.
    const int index = int(BOARDS.indexOf(id));
    return index >= 0 && index < CLASSIC_BOARDS;
}

QString Cosmetics::myth_picture(const QString& kind, const QString& id)
{
    if (!is_safe_id(id) || !is_safe_id(kind))
        return {};
    // Adds the prefix only where it is missing: "pawn_classic" stays as it is, while board "dream"
    // becomes "board_dream".
    const QString prefix = kind + "_";
    const QString name = id.startsWith(prefix) ? id : prefix + id;
    return "assets/myth/" + name + ".svg";
}

QString Cosmetics::asset(const QString& kind, const QString& id, int color)
{
    const bool board = kind == QLatin1String("board");
    if (board) {
        const QString preview = CollectionPaths::path("preview", id);
        if (!preview.isEmpty() && Assets::exists(preview))
            return preview;
    }
    const QString myth = myth_picture(kind, id);
    if (!myth.isEmpty() && Assets::exists(myth))
        return myth;
    // A board that is not classic gets the dream picture, so a board never ends without a path.
    if (board)
        return is_classic_board(id) ? "assets/board-" + id + ".svg" : QStringLiteral("assets/board-dream.svg");
    if (!is_safe_id(kind))
        return {};
    // The id plays no part here, only the kind and a colour held to 0..3: pawn with colour 7 gives
    // assets/pawn-3.svg.
    return "assets/" + kind + "-" + QString::number(std::clamp(color, 0, 3)) + ".svg";
}

QString Cosmetics::equipped(const QJsonObject& profile, const QString& kind)
{
    const QString key = EQUIPPED.value(kind);
    if (key.isEmpty())
        return {};
    const QJsonValue value = profile.value(key);
    if (value.isUndefined() || value.isNull())
        return DEFAULTS.value(kind);
    return value.toVariant().toString();
}

bool Cosmetics::owned(const QJsonObject& profile, const QString& kind, const QString& id)
{
    const QString key = OWNED.value(kind);
    if (key.isEmpty())
        return false;
    const QJsonValue list = profile.value(key);
    // Only a missing or null list grants the default item. A list that is present but empty owns
    // nothing, the default included.
    if (list.isUndefined() || list.isNull())
        return id == DEFAULTS.value(kind);
    for (const QJsonValue& entry : list.toArray()) {
        if (entry.toVariant().toString() == id)
            return true;
    }
    return false;
}
