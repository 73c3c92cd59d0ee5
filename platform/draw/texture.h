#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>

// A picture to draw: a shared, immutable image with a key that stays the same
// for the life of this texture's data (QImage::cacheKey changes on every detach).
class Texture {
public:
    Texture() = default;
    explicit Texture(QImage image);
    static Texture from_image(QImage image) { return Texture(std::move(image)); }
    // Loads a packaged picture through Assets; a missing picture gives a null texture.
    // A picture still held by a texture is handed out again, not decoded anew,
    // while its file is unchanged.
    static Texture load(const QString& asset_path);

    bool is_null() const { return !data_ || data_->image.isNull(); }
    explicit operator bool() const { return !is_null(); }
    QSize size() const { return data_ ? data_->image.size() : QSize(); }
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    QRect rect() const { return QRect(QPoint(), size()); }
    const QImage& image() const;
    quint64 cache_key() const { return data_ ? data_->key : 0; }

    bool operator==(const Texture& other) const { return cache_key() == other.cache_key(); }

private:
    struct Data {
        QImage image;
        quint64 key = 0;
    };
    std::shared_ptr<const Data> data_;
};
