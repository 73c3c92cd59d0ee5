/*
 * Draws a texture by working out two rectangles: the target on the control and the cut taken from
 * the texture. The stretch mode adjusts one or both; if no branch applies, the whole source is
 * stretched over the whole control. Measuring and drawing share source_rect(), so a region affects
 * the minimum size as well as the picture.
 */
#include "platform/scene/controls/texture_rect.h"

#include "platform/draw/painter.h"

TextureRect::TextureRect(const Texture& texture) : m_texture(texture)
{
    set_pointer_mode(PointerMode::Pass);
}

void TextureRect::set_texture(const Texture& texture)
{
    if (m_texture == texture && texture.is_null() == m_texture.is_null())
        return;
    m_texture = texture;
    queue_redraw();
    update_minimum_size();
}

void TextureRect::set_stretch(Stretch stretch)
{
    m_stretch = stretch;
    queue_redraw();
}

void TextureRect::set_region(const QRectF& region)
{
    m_region = region;
    queue_redraw();
    update_minimum_size();
}

void TextureRect::set_ignore_texture_size(bool ignore)
{
    m_ignore_texture_size = ignore;
    update_minimum_size();
}

void TextureRect::set_flip_h(bool flip)
{
    m_flip_h = flip;
    queue_redraw();
}

QRectF TextureRect::source_rect() const
{
    const QRectF whole(m_texture.rect());
    // An empty region means the whole texture. One lying wholly outside it gives an empty
    // rectangle, and draw() then paints nothing.
    return m_region.isEmpty() ? whole : m_region.intersected(whole);
}

QSizeF TextureRect::minimum_size_hint() const
{
    if (m_ignore_texture_size || m_texture.is_null())
        return QSizeF(0, 0);
    return source_rect().size();
}

void TextureRect::draw(Painter& painter)
{
    const QRectF source = source_rect();
    if (m_texture.is_null() || source.isEmpty() || size().isEmpty())
        return;
    if (m_stretch == Stretch::Tile) {
        draw_tiled(painter, source);
        return;
    }
    const QRectF area = local_rect();
    QRectF target = area;
    QRectF cut = source;
    const double fit = qMin(area.width() / source.width(), area.height() / source.height());
    // For a 200x100 source on a 100x100 control, fit is 0.5 and cover is 1, so covering takes the
    // middle 100x100 of the source.
    const double cover = qMax(area.width() / source.width(), area.height() / source.height());
    if (m_stretch == Stretch::KeepAspectCentered || m_stretch == Stretch::KeepCentered) {
        const double zoom = m_stretch == Stretch::KeepCentered ? 1.0 : fit;
        target.setSize(source.size() * zoom);
        target.moveCenter(area.center());
        // Clipping matters for unscaled textures larger than the control. Dividing the clipped
        // size by the zoom shrinks the cut to match, so the scale is kept.
        target = target.intersected(area);
        cut.setSize(target.size() / zoom);
        cut.moveCenter(source.center());
    } else if (m_stretch == Stretch::KeepAspectCovered) {
        // The cut is taken from the source, so nothing is drawn outside the control.
        cut.setSize(area.size() / cover);
        cut.moveCenter(source.center());
    }
    if (m_flip_h) {
        painter.push();
        // Together with the scale this maps x to twice the centre minus x, mirroring the target
        // onto itself. push() and pop() confine it to this one draw.
        painter.translate(2 * target.center().x(), 0);
        painter.scale(-1, 1);
    }
    painter.draw_texture_region(m_texture, target, cut);
    if (m_flip_h)
        painter.pop();
}

void TextureRect::draw_tiled(Painter& painter, const QRectF& source)
{
    const QRectF area = local_rect();
    // Both loops step by the source's size and end only because draw() has already turned away an
    // empty source.
    for (double y = 0; y < area.height(); y += source.height()) {
        for (double x = 0; x < area.width(); x += source.width()) {
            // Edge pieces are cut, not squeezed: a 40 wide source across 100 gives 40, 40 and 20.
            const QSizeF piece(qMin(source.width(), area.width() - x), qMin(source.height(), area.height() - y));
            painter.draw_texture_region(m_texture, QRectF(QPointF(x, y), piece), QRectF(source.topLeft(), piece));
        }
    }
}
