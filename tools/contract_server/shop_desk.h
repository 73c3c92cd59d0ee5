#pragma once

#include "tools/contract_server/server_reply.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

// The shop: a catalogue of cosmetics with prices, collections completed at a
// discount, per-account ownership, equipped items, the wishlist and the coins
// spent. A purchase names a request id; the same id again charges nothing and
// answers as the first time did, also when that answer was lost. A test can
// change a price (the next purchase at the old one is refused with 409 and
// the new price) and lose the reply of the next purchase after its charge.
class ShopDesk {
public:
    static constexpr int WISHLIST_LIMIT = 30;
    static constexpr int BUNDLE_PERCENT = 80;

    // The account's whole record as it stands, this desk's part included.
    using Record = std::function<QJsonObject()>;

    ShopDesk();

    bool handles(const QByteArray& path) const;
    ServerReply handle(const QByteArray& path, const QByteArray& account, const QJsonObject& payload,
                       const Record& record);
    // Lays the account's coins spent, ownership, equipped items, wishlist and
    // the catalogues over a record.
    void decorate_account(const QByteArray& account, QJsonObject& record) const;

    QJsonArray items() const { return m_items; }
    void set_items(const QJsonArray& items) { m_items = items; }
    void set_bundles(const QJsonArray& bundles) { m_bundles = bundles; }
    void set_featured(const QString& id) { m_featured = id; }
    void set_price(const QString& item_id, int price);
    // The next purchase that charges answers 503, as if its reply were lost.
    void lose_next_reply() { m_lose_next = true; }
    void grant(const QByteArray& account, const QString& item_id);

    int spent(const QByteArray& account) const { return m_state.value(account).spent; }
    int charges(const QByteArray& account) const { return m_state.value(account).charges; }
    int owned_times(const QByteArray& account, const QString& item_id) const;

private:
    struct State {
        int spent { 0 };
        int charges { 0 };
        QStringList owned;
        QHash<QString, QString> equipped;
        QStringList wishlist;
        // Request id to the purpose it was first used for and the reply it got.
        QHash<QString, QPair<QString, ServerReply>> answered;
    };

    QJsonObject item(const QString& id) const;
    QJsonObject bundle(const QString& id) const;
    QString kind_of(const QJsonObject& item) const;
    bool owns(const State& state, const QJsonObject& item) const;
    QJsonObject bundle_for(const State& state, const QJsonObject& bundle) const;
    ServerReply charged(const QByteArray& account, const QString& request_id, const QString& purpose,
                        const Record& record);
    std::optional<ServerReply> repeated(const State& state, const QString& request_id, const QString& purpose) const;
    ServerReply buy(const QByteArray& account, const QJsonObject& payload, const Record& record);
    ServerReply buy_bundle(const QByteArray& account, const QJsonObject& payload, const Record& record);
    ServerReply equip(const QByteArray& account, const QJsonObject& payload, const Record& record);
    ServerReply equip_bundle(const QByteArray& account, const QJsonObject& payload, const Record& record);
    ServerReply wishlist(const QByteArray& account, const QJsonObject& payload, const Record& record);
    static QJsonObject answer(const Record& record);

    QJsonArray m_items;
    QJsonArray m_bundles;
    QString m_featured;
    bool m_lose_next { false };
    QHash<QByteArray, State> m_state;
};
