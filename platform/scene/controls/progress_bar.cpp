/*
 * Keeps a value clamped to a range and paints it as a share of the track's width. Changing either
 * end of the range runs the value through set_value() again, so it is pulled back inside and
 * value_changed tells of it. Both the fill and the written percentage are derived from ratio(), so
 * they agree.
 */
#include "platform/scene/controls/progress_bar.h"

#include "platform/scene/controls/control_defaults.h"
#include "platform/draw/painter.h"
#include "platform/draw/style_box_flat.h"
#include "platform/draw/text_layout.h"

ProgressBar::ProgressBar()
{
    set_pointer_mode(PointerMode::Ignore);
}

void ProgressBar::set_value(double value)
{
    // With a maximum below the minimum the value becomes the minimum; the inner qMax keeps
    // qBound's limits in order.
    value = qBound(m_minimum, value, qMax(m_minimum, m_maximum));
    if (m_value == value)
        return;
    m_value = value;
    queue_redraw();
    emit value_changed(value);
}

void ProgressBar::set_minimum(double minimum)
{
    m_minimum = minimum;
    // Clamps again: a value of 20 becomes 30 when the minimum rises to 30. The redraw below covers
    // an unchanged value, whose ratio may still move.
    set_value(m_value);
    queue_redraw();
}

void ProgressBar::set_maximum(double maximum)
{
    m_maximum = maximum;
    set_value(m_value);
    queue_redraw();
}

double ProgressBar::ratio() const
{
    // An empty or inverted range reads as an empty bar and never reaches the division.
    if (m_maximum <= m_minimum)
        return 0;
    return qBound(0.0, (m_value - m_minimum) / (m_maximum - m_minimum), 1.0);
}

void ProgressBar::set_fill_mode(FillMode mode)
{
    m_fill_mode = mode;
    queue_redraw();
}

void ProgressBar::set_show_percentage(bool show)
{
    m_show_percentage = show;
    queue_redraw();
    update_minimum_size();
}

QSizeF ProgressBar::minimum_size_hint() const
{
    QSizeF least = ControlDefaults::style_of(*this, QStringLiteral("background"))->minimum_size();
    if (m_show_percentage) {
        TextSpec spec;
        // Measures the longest text it can show, so the minimum size stays put as the value
        // changes.
        spec.text = QStringLiteral("100%");
        spec.font = ControlDefaults::font_of(*this);
        least = least.expandedTo(TextLayout::measure(spec));
    }
    return least;
}

// The fill never draws narrower than its rounded corners allow.
void ProgressBar::draw(Painter& painter)
{
    QPainter& qp = painter.qpainter();
    ControlDefaults::style_of(*this, QStringLiteral("background"))->draw(qp, local_rect());
    const double filled = size().width() * ratio();
    if (filled > 0) {
        const auto fill = ControlDefaults::style_of(*this, QStringLiteral("fill"));
        const double least = fill->minimum_size().width();
        // If the skin needs 10, a ratio of 0.02 on a 200 wide bar gives 4 but draws 10; a bar only
        // 6 wide caps it at 6.
        const double width = qMax(filled, qMin(least, size().width()));
        const double left = m_fill_mode == FillMode::RightToLeft ? size().width() - width : 0;
        fill->draw(qp, QRectF(left, 0, width, size().height()));
    }
    if (m_show_percentage) {
        TextSpec spec;
        spec.text = percentage_text();
        spec.font = ControlDefaults::font_of(*this);
        spec.align = TextSpec::Align::Center;
        spec.valign = TextSpec::VAlign::Center;
        spec.width = size().width();
        TextLayout::layout(spec)->draw(qp, local_rect(), color_override("font_color", ControlDefaults::text_color()));
    }
}

QString ProgressBar::percentage_text() const { return QString::number(qRound(ratio() * 100)) + QLatin1Char('%'); }
