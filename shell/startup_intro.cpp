/*
 * Plays a timed title sequence on a shield control and then removes itself. setup() builds the
 * children once; after that process() turns elapsed time into a progress from 0 to 1, and
 * apply_progress() places and fades the children from that progress and the current layout. A
 * window resize comes in through the shield's resized signal to lay_out(), which also ends in
 * apply_progress(), so resizing in mid-play keeps the current moment. Running out of time, Escape,
 * a request from the shield and reduced motion all end in dismiss().
 */
#include "shell/startup_intro.h"

#include "art/art_color.h"
#include "platform/system/assets.h"
#include "platform/scene/input_event.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/controls/texture_rect.h"
#include "shell/intro_canvas.h"
#include "shell/intro_timeline.h"
#include "shell/main.h"

#include <algorithm>

const QString StartupIntro::TITLE = QStringLiteral("دورواک");
const QString StartupIntro::SUBTITLE = QStringLiteral("منچ و مار و پله");

StartupIntro::StartupIntro()
{
    set_name(QStringLiteral("StartupIntro"));
}

// Takes over three values only; brand_mark and any other setting keep the defaults of
// IntroSettings.
void StartupIntro::setup(Main& main)
{
    IntroSettings settings;
    settings.reduced_motion = main.reduced_motion;
    settings.font = main.font;
    settings.bold = main.bold;
    setup(settings);
}

void StartupIntro::setup(const IntroSettings& settings)
{
    if (configured_)
        return;
    configured_ = true;
    set_layer(LAYER);
    // With reduced motion nothing is built: shield() and the labels stay null, and the node is
    // configured and dismissed at once.
    if (settings.reduced_motion) {
        dismiss();
        return;
    }
    active_ = true;
    // The shield and both labels must exist before the shield gets a size, because its resized
    // signal runs lay_out(), which dereferences the labels.
    build_shield(settings);
    follow_window();
    // Needed even after follow_window(): outside a tree that call sets no size, and the layout
    // then comes from the fallbacks in layout_snapshot().
    lay_out();
    apply_progress();
    if (tree())
        tree()->set_focused_control(nullptr);
    set_process(true);
}

void StartupIntro::build_shield(const IntroSettings& settings)
{
    shield_ = add_new<IntroCanvas>();
    connect(shield_, &Control::resized, this, [this] { lay_out(); });
    connect(shield_, &IntroCanvas::dismiss_requested, this, [this] { request_dismiss(); });
    add_brand_mark(settings.brand_mark);
    // Must follow add_brand_mark(), which leaves brand_mark_ null when the path is empty, the file
    // is missing or it does not load.
    shield_->set_draws_fallback_mark(!brand_mark_);
    title_ = add_label(QStringLiteral("DorvakTitle"), TITLE, settings.bold, IntroCanvas::IVORY);
    subtitle_ = add_label(QStringLiteral("DorvakSubtitle"), SUBTITLE, settings.font, IntroCanvas::MUTED);
}

void StartupIntro::add_brand_mark(const QString& path)
{
    if (path.isEmpty() || !Assets::exists(path))
        return;
    const Texture picture = Texture::load(path);
    if (picture.is_null())
        return;
    brand_mark_ = shield_->add_new<TextureRect>(picture);
    brand_mark_->set_name(QStringLiteral("DorvakBrandMark"));
    brand_mark_->set_ignore_texture_size(true);
    brand_mark_->set_stretch(TextureRect::Stretch::KeepAspectCentered);
    brand_mark_->set_pointer_mode(Control::PointerMode::Ignore);
}

Label* StartupIntro::add_label(const QString& name, const QString& text, const QFont& font, const QColor& colour)
{
    auto* label = shield_->add_new<Label>(text);
    label->set_name(name);
    label->set_font_override(QStringLiteral("font"), font);
    label->set_color_override(QStringLiteral("font_color"), colour);
    label->set_horizontal_alignment(TextSpec::Align::Center);
    label->set_vertical_alignment(TextSpec::VAlign::Center);
    label->set_text_direction(TextSpec::Direction::RightToLeft);
    label->set_pointer_mode(Control::PointerMode::Ignore);
    return label;
}

// If setup() ran before the node was in a tree, follow_window() had no window to follow, so it is
// tried again here.
void StartupIntro::enter_tree()
{
    if (active_)
        follow_window();
}

void StartupIntro::follow_window()
{
    SceneTree* scene = tree();
    if (!scene || !shield_)
        return;
    // Both setup() and enter_tree() can get here, so the flag keeps it to one connection, while
    // the size below is set on each call.
    if (!following_window_) {
        following_window_ = true;
        connect(scene, &SceneTree::visible_size_changed, this, [this](QSizeF size) {
            if (active_ && shield_)
                shield_->set_size(size);
        });
    }
    shield_->set_size(scene->visible_size());
}

// Tries the given size, the shield's, the tree's and at last 540 by 960. A size with either side
// at zero counts as none, so 300 by 0 moves on to the next.
IntroLayout StartupIntro::layout_snapshot(QSizeF viewport_size) const
{
    if (viewport_size.isEmpty() && shield_)
        viewport_size = shield_->size();
    if (viewport_size.isEmpty())
        viewport_size = tree() ? tree()->visible_size() : QSizeF(540, 960);
    return IntroLayout::of(viewport_size);
}

void StartupIntro::lay_out()
{
    if (!shield_)
        return;
    layout_ = layout_snapshot();
    if (brand_mark_)
        brand_mark_->set_size(layout_.hero.size());
    title_->set_font_size_override(QStringLiteral("font_size"), layout_.title_font_size());
    subtitle_->set_font_size_override(QStringLiteral("font_size"), layout_.subtitle_font_size());
    title_->set_size(layout_.title.size());
    subtitle_->set_size(layout_.subtitle.size());
    shield_->set_intro_layout(layout_);
    // Comes last because place_label() reads the label sizes and layout_ set above.
    apply_progress();
}

void StartupIntro::apply_progress()
{
    if (!shield_)
        return;
    const IntroTimeline t = IntroTimeline::at(progress_);
    shield_->set_timeline(t);
    shield_->set_modulate(ArtColor::at_alpha(Qt::white, t.opacity));
    place_brand_mark(t.mark_reveal);
    place_label(title_, layout_.title, t.title_reveal, 13);
    place_label(subtitle_, layout_.subtitle, t.subtitle_reveal, 7);
}

// The picture grows from 0.88 to full size while the inset keeps it centred on the hero. With a
// hero 200 wide and reveal 0, the inset is 200 * 0.12 / 2 = 12 on each side; at reveal 1 both the
// inset and the drop of 18 scaled units are gone.
void StartupIntro::place_brand_mark(double reveal)
{
    if (!brand_mark_)
        return;
    const double grown = 0.88 + 0.12 * reveal;
    const QRectF hero = layout_.hero;
    const QPointF inset = QPointF(hero.width(), hero.height()) * ((1.0 - grown) / 2.0);
    brand_mark_->set_scale(grown);
    brand_mark_->set_position(hero.topLeft() + inset + QPointF(0, 18.0 * layout_.scale * (1.0 - reveal)));
    brand_mark_->set_modulate(ArtColor::at_alpha(Qt::white, reveal));
}

void StartupIntro::place_label(Label* label, const QRectF& rect, double reveal, double rise)
{
    // A tall face may grow the label past its rectangle; it stays centred on it.
    const QPointF overflow = QPointF(label->size().width() - rect.width(), label->size().height() - rect.height());
    // A label 60 high on a rectangle 50 high overflows by 10 and so starts 5 higher; rise is the
    // scaled distance it still has to climb at reveal 0.
    label->set_position(rect.topLeft() - overflow / 2.0 + QPointF(0, rise * layout_.scale * (1.0 - reveal)));
    label->set_modulate(ArtColor::at_alpha(Qt::white, reveal));
}

void StartupIntro::process(double delta)
{
    if (!active_)
        return;
    // A negative delta counts as zero, so the sequence never runs backwards. With 2.1 s in all,
    // 1.05 s elapsed gives a progress of 0.5.
    elapsed_ += std::max(0.0, delta);
    progress_ = std::min(elapsed_ / DURATION, 1.0);
    apply_progress();
    if (progress_ >= 1.0)
        dismiss();
}

void StartupIntro::unhandled_input(InputEvent& event)
{
    if (!active_)
        return;
    // Accepted before the key is looked at: each event that arrives while playing is used up,
    // though only an Escape press ends the intro.
    event.accept();
    if (event.is_key_press() && event.key() == Qt::Key_Escape)
        request_dismiss();
}

// Deferred so that the shield is not hidden in the middle of its own signal or of event handling.
// Several requests may queue up; dismissed_ makes the later ones do nothing.
void StartupIntro::request_dismiss()
{
    call_deferred([this] { dismiss(); });
}

void StartupIntro::dismiss()
{
    if (dismissed_)
        return;
    active_ = false;
    dismissed_ = true;
    set_process(false);
    // queue_free() removes the node only later, so the shield stops taking the pointer and
    // disappears right now.
    if (shield_) {
        shield_->set_pointer_mode(Control::PointerMode::Ignore);
        shield_->hide();
    }
    queue_free();
}
