#include "art/collection_art.h"

#include "platform/system/assets.h"
#include "shell/catalog/collection_paths.h"

#include <QHash>

namespace {
QHash<QString, QImage>& pictures()
{
    static QHash<QString, QImage> cache;
    return cache;
}
}

QImage CollectionArt::texture(const QString& kind, const QString& id, const QString& color)
{
    const QString file = CollectionPaths::path(kind, id, color);
    if (file.isEmpty())
        return {};
    const auto found = pictures().constFind(file);
    if (found != pictures().constEnd())
        return *found;
    if (!Assets::exists(file))
        return {};
    const QImage image = Assets::load_image(file);
    if (!image.isNull())
        pictures().insert(file, image);
    return image;
}

int CollectionArt::cached_count() { return int(pictures().size()); }

void CollectionArt::clear_cache() { pictures().clear(); }
