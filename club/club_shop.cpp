#include "club/club.h"

#include "online/network.h"
#include "platform/scene/controls/texture_rect.h"

#include <QJsonArray>

void Club::render_shop() { }

TextureRect* Club::shop_picture(const QString& path, double height, Node* parent)
{
    auto* made = new TextureRect(path.isEmpty() ? Texture() : Texture::load(path));
    made->set_custom_minimum_size(QSizeF(0, std::max(0.0, height)));
    made->set_h_size_flags(Control::SIZE_FILL);
    made->set_stretch(TextureRect::Stretch::KeepAspectCentered);
    made->set_ignore_texture_size(true);
    made->set_pointer_mode(Control::PointerMode::Ignore);
    made->set_mark("texture_path", path);
    (parent ? parent : static_cast<Node*>(content))->add_child(made);
    return made;
}

void Club::shop_loading_step() { }

QCoro::Task<> Club::equip(QString item_id)
{
    QJsonObject payload;
    payload.insert(QStringLiteral("itemId"), item_id);
    co_await write(QStringLiteral("/api/shop/equip"), payload);
}

QJsonObject Club::cosmetic_item(const QString& id) const
{
    const QJsonObject& account = net->account().json();
    for (const QString key : { "cosmeticCatalog", "catalog" }) {
        const QJsonArray items = account.value(key).toArray();
        if (items.isEmpty())
            continue;
        for (const QJsonValue& item : items)
            if (item.isObject() && item.toObject().value(QStringLiteral("id")).toString() == id)
                return item.toObject();
        return {};
    }
    return {};
}
