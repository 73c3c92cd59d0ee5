/*
 * Resolves kind, id and colour to a file path and serves that file's picture from a process-wide
 * cache guarded by one mutex.
 */
#include "art/collection_art.h"

#include "platform/system/assets.h"
#include "shell/catalog/collection_paths.h"

#include <QHash>
#include <QMutexLocker>
#include <QRecursiveMutex>

namespace {
// Pictures are made on the UI thread and by background work alike.
QRecursiveMutex& lock()
{
    // Allocated once and not deleted, so the mutex outlives static destruction.
    static auto* held = new QRecursiveMutex;
    return *held;
}

QHash<QString, QImage>& pictures()
{
    static QHash<QString, QImage> cache;
    return cache;
}
}

QImage CollectionArt::texture(const QString& kind, const QString& id, const QString& color)
{
    // Held across lookup, load and insert, so two threads asking for the same picture do not both
    // load it.
    const QMutexLocker locked(&lock());
    const QString file = CollectionPaths::path(kind, id, color);
    if (file.isEmpty())
        return {};
    const auto found = pictures().constFind(file);
    if (found != pictures().constEnd())
        return *found;
    if (!Assets::exists(file))
        return {};
    const QImage image = Assets::load_image(file);
    // A failed load is not stored, so the next request tries the file again.
    if (!image.isNull())
        pictures().insert(file, image);
    return image;
}

int CollectionArt::cached_count()
{
    const QMutexLocker locked(&lock());
    return int(pictures().size());
}

void CollectionArt::clear_cache()
{
    const QMutexLocker locked(&lock());
    // Pictures already handed out stay valid, because QImage copies share their data by reference
    // count.
    pictures().clear();
}
