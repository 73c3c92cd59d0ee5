#include "platform/draw/texture.h"

#include "platform/system/assets.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <atomic>

namespace {
quint64 next_key()
{
    static std::atomic<quint64> counter { 0 };
    return ++counter;
}
}

Texture::Texture(QImage image)
{
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    data_ = std::make_shared<const Data>(Data { std::move(image), next_key() });
}

namespace {
// What a page build loads, drops and loads again within a frame or two (a
// picture replaced by its themed copy) stays this long without a holder.
constexpr qint64 RECENT_BYTES = 16 * 1024 * 1024;
constexpr qint64 RECENT_LARGEST = 4 * 1024 * 1024;
}

// Keyed by the file found and its stamp, so a picture replaced on disk or an
// asset root moved is read again. Held weakly while anything shows it, and
// the few loaded last strongly within a budget.
Texture Texture::load(const QString& asset_path)
{
    const QString found = Assets::resolve(asset_path);
    if (found.isEmpty())
        return Texture(Assets::load_image(asset_path));
    const QFileInfo info(found);
    const QString key = found + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch())
        + QLatin1Char('|') + QString::number(info.size());
    static QMutex guard;
    static QHash<QString, std::weak_ptr<const Data>> loaded;
    static std::vector<std::shared_ptr<const Data>> recent;
    const auto keep = [](std::shared_ptr<const Data> data) {
        const qint64 bytes = data->image.sizeInBytes();
        if (bytes > RECENT_LARGEST)
            return;
        std::erase(recent, data);
        recent.insert(recent.begin(), std::move(data));
        qint64 total = 0;
        for (size_t i = 0; i < recent.size(); ++i) {
            total += recent[i]->image.sizeInBytes();
            if (total > RECENT_BYTES) {
                recent.resize(i);
                break;
            }
        }
    };
    {
        QMutexLocker lock(&guard);
        const auto hit = loaded.constFind(key);
        if (hit != loaded.constEnd()) {
            if (std::shared_ptr<const Data> data = hit->lock()) {
                keep(data);
                Texture shared;
                shared.data_ = std::move(data);
                return shared;
            }
        }
    }
    Texture made(Assets::load_image(asset_path));
    if (made.is_null())
        return made;
    QMutexLocker lock(&guard);
    for (auto it = loaded.begin(); it != loaded.end();)
        it = it->expired() ? loaded.erase(it) : std::next(it);
    loaded.insert(key, made.data_);
    keep(made.data_);
    return made;
}

const QImage& Texture::image() const
{
    static const QImage none;
    return data_ ? data_->image : none;
}
