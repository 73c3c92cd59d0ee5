/*
 * Loads the material catalogue from an asset, keeps it in memory and looks up themes and dice in
 * it. The path and the cached object are shared state behind one mutex, which the public functions
 * take before touching either. The typed getters go through find(), which works on its own copy of
 * the catalogue.
 */
#include "shell/catalog/materials.h"

#include "platform/system/assets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex& cache_lock()
{
    static QMutex lock;
    return lock;
}

QJsonObject& cached()
{
    static QJsonObject catalogue;
    return catalogue;
}

QString& source()
{
    static QString path = Materials::DEFAULT_PATH;
    return path;
}

QJsonObject read_catalogue()
{
    bool ok = false;
    // The caller must already hold cache_lock(), since source() does no locking itself.
    const QByteArray text = Assets::read(source(), &ok);
    if (!ok)
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    return doc.isObject() ? doc.object() : QJsonObject();
}
}

const QString Materials::DEFAULT_PATH = QStringLiteral("materials.json");

QJsonObject Materials::catalogue()
{
    QMutexLocker locker(&cache_lock());
    // An empty object doubles as "not read yet", so a failed read leaves the next call to try
    // again.
    if (cached().isEmpty())
        cached() = read_catalogue();
    return cached();
}

void Materials::use_catalogue(const QString& path)
{
    QMutexLocker locker(&cache_lock());
    source() = path;
    // Cleared under the same lock as the path change, so no caller gets the old catalogue with the
    // new path.
    cached() = {};
}

QString Materials::path()
{
    QMutexLocker locker(&cache_lock());
    return source();
}

QJsonObject Materials::find(const QString& kind, const QString& id)
{
    const QJsonArray list = catalogue().value(kind == QLatin1String("dice") ? "dice" : "themes").toArray();
    for (const QJsonValue& entry : list) {
        const QJsonObject record = entry.toObject();
        if (record.value("id").toString() == id)
            return record;
    }
    // An unknown id gets the first entry, which makes the order of the catalogue matter.
    return list.isEmpty() ? QJsonObject() : list.first().toObject();
}

MaterialPalette Materials::palette(const QString& id) { return MaterialPalette::from_entry(find("theme", id)); }

ThemeEntry Materials::theme(const QString& id) { return ThemeEntry::from_json(find("theme", id)); }

DiceAppearance Materials::dice(const QString& id) { return DiceAppearance::from_json(find("dice", id)); }
