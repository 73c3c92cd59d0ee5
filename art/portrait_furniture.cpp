/*
 * Looks up a skin's SVG text, adapts it to the aspect and rasterises it, keeping both the parsed
 * catalogue and the finished pictures in shared statics. Every public method that touches those
 * statics takes the same lock first.
 */
#include "art/portrait_furniture.h"

#include "platform/system/assets.h"

#include <QHash>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace {
// Pictures are made on the UI thread and by background work alike.
QRecursiveMutex& lock()
{
    // Recursive because texture holds it while prepared_source takes it again. It is never
    // deleted, so it stays usable while other statics are destroyed.
    static auto* held = new QRecursiveMutex;
    return *held;
}

QJsonObject& boards()
{
    static QJsonObject held;
    return held;
}

QHash<QString, QImage>& pictures()
{
    static QHash<QString, QImage> cache;
    return cache;
}

const QJsonObject& read_boards()
{
    QJsonObject& held = boards();
    // An empty object means not loaded, so a failed read or parse is tried again on the next call.
    if (!held.isEmpty())
        return held;
    bool ok = false;
    const QByteArray text = Assets::read("portrait-boards.json", &ok);
    if (ok)
        held = QJsonDocument::fromJson(text).object();
    return held;
}

// Aspects are told apart to a thousandth: 1.0 and 1.0004 both end in @1000 and share one picture.
QString cache_key(const QString& skin, double aspect)
{
    return skin + "@" + QString::number(std::llround(aspect * 1000.0));
}

bool usable_aspect(double aspect)
{
    return std::isfinite(aspect) && aspect > 0.0 && aspect < 1000.0;
}
}

QByteArray PortraitFurniture::readable_home_wells(const QByteArray& source)
{
    if (!source.contains("data-collection-home-wells="))
        return source;
    // Changes .16 to .82 only on a circle of radius 28 that directly follows a home anchor group.
    // The other captures put the surrounding text and quotes back unchanged.
    static const QRegularExpression well(
        R"((<g\s+data-home-anchor\s*=\s*(["'])(?:(?!\2).)+\2[^>]*>\s*<circle\s+r\s*=\s*(["'])28\3[^>]*?\sfill-opacity\s*=\s*(["']))\.16(\4))");
    return QString::fromUtf8(source).replace(well, QStringLiteral("\\1.82\\5")).toUtf8();
}

QByteArray PortraitFurniture::prepared_source(const QString& skin, double aspect)
{
    const QMutexLocker locked(&lock());
    if (!usable_aspect(aspect))
        return {};
    const QJsonObject& held = read_boards();
    QJsonValue entry = held.value(skin);
    if (!entry.isString())
        entry = held.value("dream");
    if (!entry.isString())
        return {};
    QByteArray source = entry.toString().toUtf8();
    source.replace("__NATURAL_Y__", QByteArray::number(aspect, 'f', 6));
    return readable_home_wells(source);
}

QImage PortraitFurniture::texture(const QString& skin, double aspect)
{
    const QMutexLocker locked(&lock());
    if (!usable_aspect(aspect))
        return {};
    const QString key = cache_key(skin, aspect);
    const auto found = pictures().constFind(key);
    if (found != pictures().constEnd())
        return *found;
    const QByteArray source = prepared_source(skin, aspect);
    if (source.isEmpty())
        return {};
    const QImage image = Assets::svg_from_text(source, 1.0);
    // Failures return before the cache is touched, so they are retried and never cost a stored
    // picture.
    if (image.isNull())
        return {};
    // With 16 pictures held, a new one empties the cache and becomes its only entry.
    if (pictures().size() >= CACHE_LIMIT)
        pictures().clear();
    pictures().insert(key, image);
    return image;
}

int PortraitFurniture::cached_count()
{
    const QMutexLocker locked(&lock());
    return int(pictures().size());
}

void PortraitFurniture::clear_cache()
{
    const QMutexLocker locked(&lock());
    pictures().clear();
    boards() = QJsonObject();
}
