/*
 * Turns a story or hall id into a rasterised picture. The id is first settled to a story key
 * through the catalogue, which is parsed on first use, and the picture is then made once per key.
 * Catalogue and pictures share one lock, taken by every public method.
 */
#include "art/story_art.h"

#include "platform/system/assets.h"

#include <QHash>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Pictures are made on the UI thread and by background work alike.
QRecursiveMutex& lock()
{
    // Recursive because texture() calls story_key() while it already holds the lock.
    static auto* held = new QRecursiveMutex;
    return *held;
}

struct Catalogue {
    QJsonObject stories;
    QJsonObject halls;
    bool usable = false;
};

Catalogue& catalogue()
{
    static Catalogue held;
    return held;
}

QHash<QString, QImage>& pictures()
{
    static QHash<QString, QImage> cache;
    return cache;
}

const Catalogue& read_catalogue()
{
    // A failed read or a malformed catalogue leaves usable false, so the next lookup tries the
    // file again.
    Catalogue& held = catalogue();
    if (held.usable)
        return held;
    bool ok = false;
    const QByteArray text = Assets::read("stories.json", &ok);
    if (!ok)
        return held;
    const QJsonObject root = QJsonDocument::fromJson(text).object();
    const QJsonValue stories = root.value("stories");
    const QJsonValue halls = root.value("halls");
    if (!stories.isObject() || !halls.isObject())
        return held;
    held.stories = stories.toObject();
    held.halls = halls.toObject();
    held.usable = true;
    return held;
}
}

QString StoryArt::story_key(const QString& id)
{
    const QMutexLocker locked(&lock());
    const Catalogue& held = read_catalogue();
    if (!held.usable)
        return {};
    // Such ids share the picture of the plain id: "x_four" is looked up as "x".
    QString key = id.endsWith("_four") ? id.chopped(5) : id;
    if (!held.stories.contains(key))
        key = held.halls.value(key).toString(QStringLiteral("dream"));
    return held.stories.value(key).isString() ? key : QString();
}

QImage StoryArt::texture(const QString& id)
{
    const QMutexLocker locked(&lock());
    const QString key = story_key(id);
    if (key.isEmpty())
        return {};
    const auto found = pictures().constFind(key);
    if (found != pictures().constEnd())
        return *found;
    const QImage image = Assets::svg_from_text(catalogue().stories.value(key).toString().toUtf8(), SCALE);
    // A failed rasterisation is not stored, so a later call can try again.
    if (!image.isNull())
        pictures().insert(key, image);
    return image;
}

int StoryArt::cached_count()
{
    const QMutexLocker locked(&lock());
    return int(pictures().size());
}

void StoryArt::clear_cache()
{
    const QMutexLocker locked(&lock());
    pictures().clear();
    catalogue() = Catalogue();
}
