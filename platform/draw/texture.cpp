#include "platform/draw/texture.h"

#include "platform/system/assets.h"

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

Texture Texture::load(const QString& asset_path) { return Texture(Assets::load_image(asset_path)); }

const QImage& Texture::image() const
{
    static const QImage none;
    return data_ ? data_->image : none;
}
