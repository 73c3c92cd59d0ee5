#pragma once

#include <QHash>
#include <QString>

// The request keys of purchase intents, one per account and key name, kept in
// purchases.cfg so that a purchase retried after a lost reply or a restart
// carries the key of its first attempt and the server charges it once. The
// file is never written over when it cannot be read, and a key that could not
// be stored is never handed out: either would let a retry draw a new key and
// pay again.
class PurchaseKeys {
public:
    static const QString FILE_NAME;

    struct Result {
        // Empty when the purchase must not be sent; error then says why, for the player.
        QString key;
        QString error;
        bool ok() const { return !key.isEmpty(); }
    };

    // The file at path (the per-user purchases.cfg when empty); persist false
    // keeps new keys in memory alone, as QA runs do.
    explicit PurchaseKeys(QString path = {}, bool persist = true);

    void set_persist(bool persist) { m_persist = persist; }
    bool persist() const { return m_persist; }
    QString path() const;

    static QString item_name(const QString& item_id, qint64 price);
    static QString bundle_name(const QString& bundle_id, qint64 price);

    // The key of (section, name): remembered, read from the file, or drawn and stored.
    Result key(const QString& section, const QString& name);

private:
    QString m_path;
    bool m_persist = true;
    QHash<QString, QString> m_keys;
};
