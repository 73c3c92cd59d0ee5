#pragma once

#include "tools/contract_server/server_reply.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

class GameService;

// Phone verification and the account sign-ins: SMS challenges with expiry
// and resend times, login names with passwords, and the four sign-in
// capabilities a test switches on and off. Sign-ins to another account
// answer with that account's record and a new session cookie.
class AccountDesk {
public:
    static constexpr qint64 CHALLENGE_MS = 120000;
    static constexpr qint64 RESEND_MS = 60000;

    explicit AccountDesk(GameService& service);

    bool handles(const QByteArray& path) const;
    ServerReply handle(const QByteArray& path, const QByteArray& account, const QJsonObject& payload, bool secure);

    // passwordLogin, explicitPhoneLogin, passwordRegistration, passwordReset.
    void set_capability(const QString& name, bool on) { m_capabilities.insert(name, on); }
    void set_all_capabilities(bool on);
    QJsonObject capabilities() const;
    void set_provider_available(bool available) { m_provider = available; }
    // Adds the sign-in capabilities, the login name and what the desk knows
    // of the account's phone to an account record.
    void decorate_account(const QByteArray& account, QJsonObject& record) const;
    QString login_name(const QByteArray& account) const;

    // The code the next challenges send, and how long they live.
    void set_code(const QString& code) { m_code = code; }
    void set_challenge_ms(qint64 life, qint64 resend) { m_life = life; m_resend = resend; }
    // Code replies carry the server's clock unless switched off.
    void set_sends_server_now(bool sends) { m_sends_server_now = sends; }
    void add_login(const QByteArray& account, const QString& username, const QString& password, const QString& phone);
    void set_phone_owner(const QString& phone, const QByteArray& account) { m_phone_owner.insert(phone, account); }
    int codes_sent() const { return m_codes_sent; }

private:
    struct Challenge {
        QString kind;
        QString phone;
        QString code;
        QByteArray account;
        qint64 expires { 0 };
        qint64 resend { 0 };
    };
    struct Login {
        QByteArray account;
        QString password;
        QString phone;
    };

    ServerReply request_code(const QString& kind, const QByteArray& account, const QJsonObject& payload);
    const Challenge* proven(const QString& kind, const QByteArray& account, const QJsonObject& payload, ServerReply* refusal);
    ServerReply verify_phone(const Challenge& challenge, const QByteArray& account);
    ServerReply login_by_code(const Challenge& challenge, const QByteArray& account, bool secure);
    ServerReply register_login(const Challenge& challenge, const QByteArray& account, const QJsonObject& payload, bool secure);
    ServerReply reset_password(const Challenge& challenge, const QByteArray& account, const QJsonObject& payload, bool secure);
    ServerReply login_by_password(const QByteArray& account, const QJsonObject& payload, bool secure);
    ServerReply signed_in(const QByteArray& caller, const QByteArray& target, bool secure);
    QString login_of(const QByteArray& account) const;
    void drop_challenges(const QByteArray& account);
    static QString masked(const QString& phone);

    GameService& m_service;
    QHash<QString, bool> m_capabilities;
    bool m_provider { true };
    QString m_code { QStringLiteral("123456") };
    qint64 m_life { CHALLENGE_MS };
    qint64 m_resend { RESEND_MS };
    bool m_sends_server_now { true };
    int m_serial { 0 };
    int m_codes_sent { 0 };
    QHash<QString, Challenge> m_challenges;
    QHash<QString, QByteArray> m_phone_owner;
    QHash<QString, Login> m_logins;
};
