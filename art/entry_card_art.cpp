/*
 * Turns ids from two fixed lists into picture files and keeps the loaded pictures in one hash
 * shared by all callers. An id outside both lists gets an empty path and a null image, before the
 * file system is asked.
 */
#include "art/entry_card_art.h"

#include "platform/system/assets.h"

#include <QHash>

namespace {
QHash<QString, QImage>& pictures()
{
    static QHash<QString, QImage> cache;
    return cache;
}
}

const QStringList EntryCardArt::CARD_IDS = {
    "game_ludo", "game_snakes", "mode_duel", "mode_four", "mode_team",
    "room_100", "room_200", "room_500", "room_1000",
};

const QStringList EntryCardArt::DETAIL_IDS = {
    "cell_walnut", "cell_honey", "cell_ivory", "head_emerald", "head_copper", "head_ivory",
};

QString EntryCardArt::path(const QString& id)
{
    if (CARD_IDS.contains(id))
        return "assets/entry-cards-0311/" + id + ".png";
    if (DETAIL_IDS.contains(id))
        return "assets/board-detail-0311/" + id + ".png";
    return {};
}

QImage EntryCardArt::texture(const QString& id)
{
    const auto found = pictures().constFind(id);
    if (found != pictures().constEnd())
        return *found;
    const QString file = path(id);
    if (file.isEmpty() || !Assets::exists(file))
        return {};
    const QImage image = Assets::load_image(file);
    // A null image is left out of the cache, since the lookup above would hand it back on later
    // calls without trying the file again.
    if (!image.isNull())
        pictures().insert(id, image);
    return image;
}

int EntryCardArt::cached_count() { return int(pictures().size()); }

void EntryCardArt::clear_cache() { pictures().clear(); }
