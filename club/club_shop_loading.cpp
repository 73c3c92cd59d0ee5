/*
 * Puts placeholders on the shop page first and fills them later, so the page can be laid out
 * before its previews and pictures are ready. Both defer_shop_preview and shop_picture append an
 * entry to deferred_previews, and shop_loading_step passes control to hydrate_shop_previews, which
 * works that list off. The step has to be called repeatedly, because a call finishes or starts at
 * most one item. Pictures are loaded in the background on one call and placed on a later one, then
 * kept in a cache keyed by path.
 */
#include "club/club.h"

#include "platform/draw/style_box_flat.h"
#include "platform/scene/background_work.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/system/assets.h"
#include "shell/main.h"

#include <QDebug>
#include <QImage>

struct Club::ShopImageLoad {
    bool done = false;
    QImage image;
};

namespace {

const QString LOADING = QStringLiteral("در حال آماده‌شدن تصویر…");

// Shop pictures come only from the package: a path outside it, or one that
// climbs out of its folder, is never read.
bool packaged_path(const QString& path)
{
    // The text checks run first, so Assets::exists is asked only about paths that passed them.
    // "assets/../x.png" is refused, and so is a harmless name such as "assets/a..b.png", since any
    // double dot counts.
    return path.startsWith(QLatin1String("assets/")) && !path.contains(QLatin1String(".."))
        && !path.contains(QLatin1Char(':')) && !path.contains(QLatin1Char('\\')) && Assets::exists(path);
}

// Pictures stay for the run once decoded, so a page built again after a
// purchase fills its frames without reading them a second time.
QHash<QString, Texture>& picture_cache()
{
    static QHash<QString, Texture> cache;
    return cache;
}

// Takes the caller's pointer by reference so the entry forgets the label too. A null label is
// normal: pictures without a frame have none. Hiding comes first so the text is gone at once,
// whenever the queued free happens.
void drop_label(QPointer<Label>& label)
{
    if (!label)
        return;
    label->hide();
    label->queue_free();
    label = nullptr;
}

}

Label* Club::shop_loading_label(Node* parent)
{
    Label* label = text(LOADING, parent, 18, host->material_palette.muted);
    label->set_name(QStringLiteral("ShopLoading"));
    label->set_horizontal_alignment(TextSpec::Align::Center);
    label->set_vertical_alignment(TextSpec::VAlign::Center);
    label->set_pointer_mode(Control::PointerMode::Ignore);
    label->set_h_size_flags(Control::SIZE_FILL);
    label->set_v_size_flags(Control::SIZE_FILL);
    return label;
}

namespace {

// The rounded look needs both the corner radius and the child clipping; without clipping, square
// content would cover the corners. A negative height becomes 0, and the zero minimum width leaves
// the width to the fill flag.
PanelContainer* holder_panel(Main* host, Node* parent, double height)
{
    auto* holder = new PanelContainer;
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(host->theme_color(Club::SURFACE));
    box->set_border_width_all(0);
    box->set_corner_radius_all(20);
    holder->set_style_override("panel", box);
    holder->set_clip_children(true);
    holder->set_custom_minimum_size(QSizeF(0, std::max(0.0, height)));
    holder->set_h_size_flags(Control::SIZE_FILL);
    holder->set_pointer_mode(Control::PointerMode::Ignore);
    parent->add_child(holder);
    return holder;
}

}

// Takes ownership of preview: the entry holds it outside the scene tree until hydration hands it
// to the holder, so the caller must neither parent nor free it. The holder already has the
// requested height, which reserves the space meanwhile.
void Club::defer_shop_preview(Control* preview, Node* parent, double height)
{
    PanelContainer* holder = holder_panel(host, body_parent(parent), height);
    holder->set_name(QStringLiteral("ShopPreviewHolder"));
    preview->set_pointer_mode(Control::PointerMode::Ignore);
    DeferredPreview entry;
    entry.holder = holder;
    entry.preview.reset(preview);
    entry.loading_label = shop_loading_label(holder);
    deferred_previews.push_back(std::move(entry));
}

// A positive height gives a rounded frame with a loading label; zero or less adds the bare picture
// to the parent, with no label. The returned rectangle has no texture yet.
TextureRect* Club::shop_picture(const QString& path, double height, Node* parent)
{
    auto* made = new TextureRect;
    made->set_custom_minimum_size(QSizeF(0, std::max(0.0, height)));
    made->set_h_size_flags(Control::SIZE_FILL);
    made->set_v_size_flags(Control::SIZE_FILL);
    made->set_stretch(TextureRect::Stretch::KeepAspectCentered);
    made->set_ignore_texture_size(true);
    made->set_pointer_mode(Control::PointerMode::Ignore);
    made->set_mark("texture_path", path);
    DeferredPreview entry;
    // The holder is the picture itself, not its frame, because hydration casts the holder back to
    // TextureRect.
    entry.holder = made;
    entry.texture_path = path;
    if (height > 0) {
        PanelContainer* frame = holder_panel(host, body_parent(parent), height);
        frame->set_name(QStringLiteral("RoundedImageFrame"));
        frame->add_child(made);
        Label* label = shop_loading_label(frame);
        made->set_mark("shop_loading_label", QVariant::fromValue<QObject*>(label));
        entry.loading_label = label;
    } else {
        body_parent(parent)->add_child(made);
    }
    deferred_previews.push_back(std::move(entry));
    return made;
}

void Club::shop_loading_step() { hydrate_shop_previews(); }

// Returns after one preview is attached, one load is started or one picture is settled, which
// spreads the work over calls. Entries out of view or still loading are passed over and do not use
// up the call.
void Club::hydrate_shop_previews()
{
    if (!content || !scroll)
        return;
    const QTransform to_body = scroll->global_transform().inverted();
    const QRectF near_view =
        scroll->local_rect().adjusted(-SHOP_NEAR_VIEW, -SHOP_NEAR_VIEW, SHOP_NEAR_VIEW, SHOP_NEAR_VIEW);
    // Walking backwards lets an entry be erased without shifting those not yet visited. It also
    // serves the entry queued last first.
    for (qsizetype i = qsizetype(deferred_previews.size()) - 1; i >= 0; --i) {
        DeferredPreview& entry = deferred_previews[size_t(i)];
        // A missing preview is what marks an entry as a picture, so an entry must be erased as
        // soon as its preview is released.
        const bool is_picture = !entry.preview;
        if (!entry.holder) {
            // A load still running keeps its entry until it is collected.
            if (is_picture && entry.requested && entry.load && !entry.load->done)
                continue;
            deferred_previews.erase(deferred_previews.begin() + i);
            continue;
        }
        Control* holder = entry.holder;
        if (!content->is_ancestor_of(holder))
            continue;
        // Brings the holder into the scroll area's own coordinates, where near_view is the visible
        // area widened on all sides. A holder with no width or height yet intersects nothing, so
        // it waits until layout has sized it.
        const QRectF seen = to_body.mapRect(holder->global_transform().mapRect(holder->local_rect()));
        if (!seen.intersects(near_view))
            continue;
        if (is_picture && !entry.requested) {
            const QString path = entry.texture_path;
            if (const auto known = picture_cache().constFind(path); known != picture_cache().cend()) {
                auto* picture = qobject_cast<TextureRect*>(holder);
                picture->set_texture(*known);
                drop_label(entry.loading_label);
                picture->remove_mark("shop_loading_label");
                host->theme_loaded_picture(picture);
                deferred_previews.erase(deferred_previews.begin() + i);
                return;
            }
            if (!packaged_path(path)) {
                qWarning().noquote() << "Cannot load shop image: " + path;
                deferred_previews.erase(deferred_previews.begin() + i);
                return;
            }
            entry.load = std::make_shared<ShopImageLoad>();
            // The callback shares ownership of the result, so it has a valid place to write even
            // if the entry is erased first. It never touches the entry itself, whose position in
            // the list may have changed.
            std::shared_ptr<ShopImageLoad> load = entry.load;
            BackgroundWork::run<QImage>(this, [path] { return Assets::load_image(path); },
                [load](QImage image) {
                    load->image = std::move(image);
                    load->done = true;
                });
            entry.requested = true;
            return;
        }
        if (is_picture) {
            if (!entry.load || !entry.load->done)
                continue;
            // A null image is not cached, so a page built later tries the path again.
            if (entry.load->image.isNull()) {
                qWarning().noquote() << "Cannot decode shop image: " + entry.texture_path;
            } else {
                const Texture texture(std::move(entry.load->image));
                picture_cache().insert(entry.texture_path, texture);
                auto* picture = qobject_cast<TextureRect*>(holder);
                picture->set_texture(texture);
                drop_label(entry.loading_label);
                // The mark holds a plain pointer to the label, so it is removed along with it.
                picture->remove_mark("shop_loading_label");
                host->theme_loaded_picture(picture);
            }
            deferred_previews.erase(deferred_previews.begin() + i);
            return;
        }
        drop_label(entry.loading_label);
        Control* preview = entry.preview.release();
        preview->set_h_size_flags(Control::SIZE_FILL);
        preview->set_v_size_flags(Control::SIZE_FILL);
        holder->add_child(preview);
        deferred_previews.erase(deferred_previews.begin() + i);
        return;
    }
}

// Counts only previews attached under content; deferred ones are outside the tree. The walk stops
// at a marked node, so marks nested inside it add nothing. Without content the result is 0.
int Club::live_shop_previews() const
{
    int live = 0;
    std::function<void(const Node*)> walk = [&](const Node* node) {
        for (const Node* child : node->children()) {
            if (child->has_mark(QStringLiteral("cosmetic_preview")))
                ++live;
            else
                walk(child);
        }
    };
    if (content)
        walk(content);
    return live;
}
