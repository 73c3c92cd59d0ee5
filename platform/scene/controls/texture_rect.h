#pragma once

#include "platform/scene/controls/control.h"
#include "platform/draw/texture.h"

// A picture in the control's rectangle: stretched, fitted with its aspect kept
// (whole and centred, or covering and cut), or tiled; optionally only a region
// of the texture.
class TextureRect : public Control {
    Q_OBJECT

public:
    enum class Stretch { Scale, KeepAspectCentered, KeepAspectCovered, Tile, KeepCentered };

    explicit TextureRect(const Texture& texture = {});

    const Texture& texture() const { return m_texture; }
    void set_texture(const Texture& texture);
    Stretch stretch() const { return m_stretch; }
    void set_stretch(Stretch stretch);
    // An empty region means the whole texture.
    QRectF region() const { return m_region; }
    void set_region(const QRectF& region);
    // When set, the texture's own size does not count towards the minimum size.
    bool ignores_texture_size() const { return m_ignore_texture_size; }
    void set_ignore_texture_size(bool ignore);
    bool is_flipped_h() const { return m_flip_h; }
    void set_flip_h(bool flip);

    QRectF source_rect() const;
    QSizeF minimum_size_hint() const override;
    void draw(Painter& painter) override;

private:
    void draw_tiled(Painter& painter, const QRectF& source);

    Texture m_texture;
    Stretch m_stretch = Stretch::Scale;
    QRectF m_region;
    bool m_ignore_texture_size = false;
    bool m_flip_h = false;
};
