#pragma once

#include "tools/contract_server/server_reply.h"
#include "tools/contract_server/server_request.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

class GameService;

// The matchmaking queue of the coin tables: join, cancel and poll, with the
// entry held while the account waits. Players queued for the same table,
// game, seats and format are seated together once the seats are full; a test
// may also have a lone player seated beside bots after some polls or some
// time, close a table under the queue, or let an admission win the race
// against a cancel.
class QueueDesk {
public:
    explicit QueueDesk(GameService& service);

    bool handles(const QByteArray& path) const { return path == "/api/queue" || path == "/api/queue/cancel"; }
    ServerReply handle(const ServerRequest& request, const QByteArray& account, const QString& name);
    // Adds the capabilities of paid tables to an account record.
    void decorate_account(QJsonObject& record) const;

    void set_paid_bots(bool on) { m_paid_bots = on; }
    void set_paid_teams(bool on) { m_paid_teams = on; }
    // 0 switches either way of admission off.
    void set_admit_after_polls(int polls) { m_admit_polls = polls; }
    void set_admit_after_ms(qint64 ms) { m_admit_ms = ms; }
    // The next cancel arrives just after the server seated the account.
    void set_admit_before_cancel(bool on) { m_admit_before_cancel = on; }
    // Closes the table; everyone queued there is let go with the entry back.
    void close_table(const QString& table_id);
    bool queued(const QByteArray& account) const;
    int polls_of(const QByteArray& account) const;

    static const QString CLOSED;

private:
    struct Entry {
        QByteArray account;
        QString name;
        QJsonObject request;
        QString key;
        int entry { 0 };
        qint64 since { 0 };
        int polls { 0 };
    };

    ServerReply join(const QByteArray& account, const QString& name, const QJsonObject& payload);
    ServerReply cancel(const QByteArray& account);
    ServerReply poll(const QByteArray& account);
    QJsonObject status(const QByteArray& account, bool with_account = true) const;
    QString refusal(const QJsonObject& payload, QJsonObject& table) const;
    int index_of(const QByteArray& account) const;
    // Seats the first players of the key when the seats are full, or the
    // given one beside bots; false when nobody was seated.
    bool seat(const QString& key, int with_bots = -1);

    GameService& m_service;
    QList<Entry> m_entries;
    QHash<QByteArray, QString> m_released;
    bool m_paid_bots { false };
    bool m_paid_teams { false };
    int m_admit_polls { 0 };
    qint64 m_admit_ms { 0 };
    bool m_admit_before_cancel { false };
};
