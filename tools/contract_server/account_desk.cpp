/*
 * Answers the phone and sign-in requests of the server from hash tables held in memory. A request
 * path creates or reuses a challenge; the matching verify path has proven check it, and then the
 * handler for its kind changes phone ownership or logins. Challenges belong to the account that
 * asked for them, while phones and logins may belong to another account, and signed_in bridges the
 * two by answering with the target's record and a session for it. Time comes from
 * GameService::now, so expiry and resend waits follow that clock.
 */
#include "tools/contract_server/account_desk.h"

#include "tools/contract_server/game_service.h"

#include <QRegularExpression>

namespace {

const QString SWITCHED_OFF = QStringLiteral("این روش ورود روی سرور فعال نیست.");
const QString NO_CONSENT = QStringLiteral("برای ارسال پیامک، موافقت لازم است.");
const QString BAD_PHONE = QStringLiteral("شمارهٔ همراه معتبر نیست.");
const QString NO_CHALLENGE = QStringLiteral("کد منقضی شده است؛ کد تازه بگیر.");
const QString WRONG_CODE = QStringLiteral("کد واردشده درست نیست.");
const QString WAIT = QStringLiteral("کمی صبر کن و دوباره کد بگیر.");
const QString NO_PROVIDER = QStringLiteral("سرویس پیامک فعلاً در دسترس نیست.");
const QString NEEDS_REGISTRATION = QStringLiteral("برای این شماره هنوز حسابی ساخته نشده است.");
const QString EXISTS = QStringLiteral("این شماره حساب دارد؛ با همان حساب وارد شو.");
const QString BAD_LOGIN = QStringLiteral("نام کاربری یا رمز درست نیست.");
const QString BAD_NAME = QStringLiteral("نام کاربری ورود معتبر نیست.");
const QString NAME_TAKEN = QStringLiteral("این نام کاربری گرفته شده است.");
const QString BAD_PASSWORD = QStringLiteral("رمز باید ۱۵ تا ۱۲۸ نویسه باشد.");
const QString REPEAT_DIFFERS = QStringLiteral("تکرار رمز یکسان نیست.");

// The optional code goes beside the text as a fixed key; the field is left out when empty.
ServerReply refusal(int status, const QString& text, const QString& code = {})
{
    QJsonObject body { { "error", text } };
    if (!code.isEmpty())
        body.insert("code", code);
    return ServerReply::object(status, body);
}

// Counts code points and not UTF-16 units, so a character outside the basic plane counts once. The
// byte limit matches the upper count: 128 code points of at most 4 bytes make 512.
bool new_password_fits(const QString& password)
{
    const qsizetype length = password.toUcs4().size();
    return length >= 15 && length <= 128 && password.toUtf8().size() <= 512;
}

}

AccountDesk::AccountDesk(GameService& service)
    : m_service(service)
{
}

// Matches by prefix, so an unknown path below either prefix still comes here and gets the 404 at
// the end of handle.
bool AccountDesk::handles(const QByteArray& path) const
{
    return path.startsWith("/api/phone/") || path.startsWith("/api/auth/");
}

void AccountDesk::set_all_capabilities(bool on)
{
    for (const char* name : { "passwordLogin", "explicitPhoneLogin", "passwordRegistration", "passwordReset" })
        set_capability(QString::fromLatin1(name), on);
}

QJsonObject AccountDesk::capabilities() const
{
    QJsonObject flags;
    for (auto it = m_capabilities.constBegin(); it != m_capabilities.constEnd(); ++it)
        flags.insert(it.key(), it.value());
    return flags;
}

// A phone the desk verified counts; otherwise the record keeps what the rest
// of the server says of it.
void AccountDesk::decorate_account(const QByteArray& account, QJsonObject& record) const
{
    // JSON objects are values: each nested one is taken out, changed and put back. Flags already
    // in the record survive unless the desk has one of the same name.
    QJsonObject capabilities = record.value("capabilities").toObject();
    for (auto it = m_capabilities.constBegin(); it != m_capabilities.constEnd(); ++it)
        capabilities.insert(it.key(), it.value());
    record.insert("capabilities", capabilities);
    QJsonObject profile = record.value("profile").toObject();
    QJsonObject verification = profile.value("phoneVerification").toObject();
    // A search by value through the phones, giving an empty string when the account owns none. If
    // it owns several, the hash decides which is found.
    const QString phone = m_phone_owner.key(account);
    if (!phone.isEmpty()) {
        verification.insert("verified", true);
        verification.insert("maskedPhone", masked(phone));
    }
    // True needs both the desk's switch and the record; a record without the field counts as
    // available.
    verification.insert("providerAvailable", m_provider && verification.value("providerAvailable").toBool(true));
    profile.insert("phoneVerification", verification);
    if (const QString login = login_of(account); !login.isEmpty()) {
        profile.insert("loginName", login);
        profile.insert("authentication", QJsonObject { { "username", login }, { "passwordConfigured", true } });
    }
    record.insert("profile", profile);
    // Writes just the refusal. With the provider on, the record's own smsAvailable is left
    // untouched.
    if (!m_provider) {
        QJsonObject policy = record.value("chatPolicy").toObject();
        policy.insert("smsAvailable", false);
        record.insert("chatPolicy", policy);
    }
}

QString AccountDesk::login_name(const QByteArray& account) const { return login_of(account); }

// Inserting replaces a login of the same name, so register_login checks for a taken name first. An
// empty phone is not recorded as owned, since it would make the account owner of the empty number.
void AccountDesk::add_login(const QByteArray& account, const QString& username, const QString& password, const QString& phone)
{
    m_logins.insert(username, Login { account, password, phone });
    if (!phone.isEmpty())
        m_phone_owner.insert(phone, account);
}

// Keeps seven characters and puts three dots between them, however many are hidden. The shortest
// number request_code accepts has ten, so three of those stay hidden.
QString AccountDesk::masked(const QString& phone)
{
    return phone.left(4) + QStringLiteral("•••") + phone.right(3);
}

// Logins are keyed by name, so finding one by account means a scan. An empty result means the
// account has no login.
QString AccountDesk::login_of(const QByteArray& account) const
{
    for (auto it = m_logins.constBegin(); it != m_logins.constEnd(); ++it) {
        if (it->account == account)
            return it.key();
    }
    return {};
}

ServerReply AccountDesk::handle(const QByteArray& path, const QByteArray& account, const QJsonObject& payload, bool secure)
{
    // A capability that was not set reads as false, so the gated routes start switched off.
    const auto on = [&](const char* name) { return m_capabilities.value(QString::fromLatin1(name)); };
    if (path == "/api/phone/request")
        return request_code("verify", account, payload);
    if (path == "/api/auth/login/request")
        return on("explicitPhoneLogin") ? request_code("login", account, payload) : refusal(403, SWITCHED_OFF);
    if (path == "/api/auth/register/request")
        return on("passwordRegistration") ? request_code("register", account, payload) : refusal(403, SWITCHED_OFF);
    if (path == "/api/auth/password/request")
        return on("passwordReset") ? request_code("reset", account, payload) : refusal(403, SWITCHED_OFF);
    if (path == "/api/auth/password/login")
        return on("passwordLogin") ? login_by_password(account, payload, secure) : refusal(403, SWITCHED_OFF);

    struct Proof {
        const char* path;
        const char* kind;
        const char* capability;
    };
    // Ties each proving path to the kind of challenge it accepts. A null capability marks a route
    // with no switch, as for plain phone verification.
    static const Proof proofs[] {
        { "/api/phone/verify", "verify", nullptr },
        { "/api/auth/login/verify", "login", "explicitPhoneLogin" },
        { "/api/auth/register/verify", "register", "passwordRegistration" },
        { "/api/auth/password/reset", "reset", "passwordReset" },
    };
    for (const Proof& proof : proofs) {
        if (path != proof.path)
            continue;
        // Checked before the challenge is looked at, so a switched-off route answers 403 whatever
        // the code.
        if (proof.capability && !on(proof.capability))
            return refusal(403, SWITCHED_OFF);
        ServerReply refused;
        const Challenge* challenge = proven(QString::fromLatin1(proof.kind), account, payload, &refused);
        if (!challenge)
            return refused;
        // Copied because the handlers call drop_challenges, which erases the entry that the
        // pointer refers to.
        const Challenge held = *challenge;
        const QString kind = held.kind;
        if (kind == QLatin1String("verify"))
            return verify_phone(held, account);
        if (kind == QLatin1String("login"))
            return login_by_code(held, account, secure);
        if (kind == QLatin1String("register"))
            return register_login(held, account, payload, secure);
        // reset is the one kind left once the three above are ruled out.
        return reset_password(held, account, payload, secure);
    }
    return refusal(404, QStringLiteral("چنین مسیری نیست."));
}

ServerReply AccountDesk::request_code(const QString& kind, const QByteArray& account, const QJsonObject& payload)
{
    // Needs a JSON true; the number 1, the string "true" or a missing field is refused.
    if (payload.value("consent") != QJsonValue(true))
        return refusal(400, NO_CONSENT);
    const QString phone = payload.value("phone").toString();
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9+]{10,20}")));
    if (!digits.match(phone).hasMatch())
        return refusal(400, BAD_PHONE);
    if (!m_provider)
        return refusal(503, NO_PROVIDER);
    // Looks for a live challenge of the same kind, phone and account. Expired ones are passed
    // over, so a request after expiry makes a new one.
    const qint64 now = m_service.now();
    QString id;
    bool reused = false;
    for (auto it = m_challenges.begin(); it != m_challenges.end(); ++it) {
        if (it->kind != kind || it->phone != phone || it->account != account || it->expires <= now)
            continue;
        if (now < it->resend) {
            // Adding 999 rounds the wait up to whole seconds: 1 ms left gives 1, and 1001 ms gives
            // 2, so a client that waits that long is not too early.
            QJsonObject body { { "error", WAIT }, { "retryAfterSeconds", (it->resend - now + 999) / 1000 },
                { "resendAt", it->resend } };
            if (m_sends_server_now)
                body.insert("serverNow", now);
            return ServerReply::object(429, body);
        }
        id = it.key();
        reused = true;
        // A resend keeps the id, code and expiry and moves just the resend time. With the default
        // times, a second request at 60 s is reused and still expires at 120 s.
        it->resend = now + m_resend;
    }
    if (id.isEmpty()) {
        id = QStringLiteral("ch-%1").arg(++m_serial);
        // The code and both times are fixed now, so later calls to set_code or set_challenge_ms
        // affect later challenges.
        m_challenges.insert(id, Challenge { kind, phone, m_code, account, now + m_life, now + m_resend });
    }
    // Counts new and repeated sends alike; requests refused above do not get here.
    ++m_codes_sent;
    const Challenge& held = m_challenges[id];
    QJsonObject body { { "challengeId", id }, { "expiresAt", held.expires }, { "resendAt", held.resend },
        { "maskedPhone", masked(phone) }, { "reused", reused } };
    if (m_sends_server_now)
        body.insert("serverNow", now);
    return ServerReply::object(200, body);
}

// Returns the matching challenge, or null with *refused filled in. It does not use the challenge
// up: the handlers do that on success, so a caller refused for a bad username can send the same
// code again. The pointer holds until m_challenges changes.
const AccountDesk::Challenge* AccountDesk::proven(const QString& kind, const QByteArray& account, const QJsonObject& payload,
    ServerReply* refused)
{
    const QString id = payload.value("challengeId").toString();
    const auto found = m_challenges.constFind(id);
    // A code asked for one purpose does not serve another, nor another account. An expiry equal to
    // now already counts as expired.
    if (found == m_challenges.constEnd() || found->kind != kind || found->account != account
        || found->expires <= m_service.now()) {
        *refused = refusal(400, NO_CHALLENGE);
        return nullptr;
    }
    if (payload.value("code").toString() != found->code) {
        *refused = refusal(400, WRONG_CODE);
        return nullptr;
    }
    return &*found;
}

// Removes challenges of all kinds for the account. erase returns the next entry, so the iterator
// is advanced by hand only when nothing was erased.
void AccountDesk::drop_challenges(const QByteArray& account)
{
    for (auto it = m_challenges.begin(); it != m_challenges.end();) {
        if (it->account == account)
            it = m_challenges.erase(it);
        else
            ++it;
    }
}

ServerReply AccountDesk::verify_phone(const Challenge& challenge, const QByteArray& account)
{
    const QByteArray owner = m_phone_owner.value(challenge.phone);
    // Verifying a phone the account already owns is accepted; one owned by another account is a
    // conflict, and the challenge is kept.
    if (!owner.isEmpty() && owner != account)
        return refusal(409, EXISTS, QStringLiteral("AUTH_ACCOUNT_EXISTS"));
    drop_challenges(account);
    // Stored before record_of is called, so that the record is asked for after the change.
    m_phone_owner.insert(challenge.phone, account);
    return ServerReply::object(200, m_service.record_of(account));
}

// Ownership of the phone is enough here; the owner needs no login name or password.
ServerReply AccountDesk::login_by_code(const Challenge& challenge, const QByteArray& account, bool secure)
{
    const QByteArray owner = m_phone_owner.value(challenge.phone);
    if (owner.isEmpty())
        return refusal(404, NEEDS_REGISTRATION, QStringLiteral("AUTH_REGISTRATION_REQUIRED"));
    return signed_in(account, owner, secure);
}

ServerReply AccountDesk::register_login(const Challenge& challenge, const QByteArray& account, const QJsonObject& payload,
    bool secure)
{
    const QString username = payload.value("username").toString();
    const QString password = payload.value("password").toString();
    static const QRegularExpression name(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z][A-Za-z0-9_]{3,23}")));
    // One letter and then 3 to 23 more characters, so names are 4 to 24 long.
    if (!name.match(username).hasMatch())
        return refusal(400, BAD_NAME);
    if (!new_password_fits(password))
        return refusal(400, BAD_PASSWORD);
    if (payload.value("passwordRepeat").toString() != password)
        return refusal(400, REPEAT_DIFFERS);
    const QByteArray owner = m_phone_owner.value(challenge.phone);
    // Tested before the name, so a phone that already has a login gets the account-exists code
    // even when the name is taken too.
    if (!owner.isEmpty() && !login_of(owner).isEmpty())
        return refusal(409, EXISTS, QStringLiteral("AUTH_ACCOUNT_EXISTS"));
    if (m_logins.contains(username))
        return refusal(409, NAME_TAKEN);
    // A phone owned by an account without a login gives the new login to that owner and not to the
    // caller. If guest A proves a phone of B, the login belongs to B and A is signed in to B.
    const QByteArray target = owner.isEmpty() ? account : owner;
    add_login(target, username, password, challenge.phone);
    return signed_in(account, target, secure);
}

ServerReply AccountDesk::reset_password(const Challenge& challenge, const QByteArray& account, const QJsonObject& payload,
    bool secure)
{
    const QByteArray owner = m_phone_owner.value(challenge.phone);
    const QString name = owner.isEmpty() ? QString() : login_of(owner);
    if (name.isEmpty())
        return refusal(404, NEEDS_REGISTRATION, QStringLiteral("AUTH_REGISTRATION_REQUIRED"));
    const QString password = payload.value("password").toString();
    if (!new_password_fits(password))
        return refusal(400, BAD_PASSWORD);
    // The name came from login_of, so the entry exists and operator[] does not create an empty
    // one.
    m_logins[name].password = password;
    return signed_in(account, owner, secure);
}

ServerReply AccountDesk::login_by_password(const QByteArray& account, const QJsonObject& payload, bool secure)
{
    const QString identifier = payload.value("identifier").toString();
    const QString password = payload.value("password").toString();
    auto found = m_logins.constFind(identifier);
    // The identifier is tried as a login name first, and as a phone number if no name matches.
    if (found == m_logins.constEnd()) {
        for (auto it = m_logins.constBegin(); it != m_logins.constEnd(); ++it) {
            // Logins without a phone are skipped, or an empty identifier would match them.
            if (!it->phone.isEmpty() && it->phone == identifier)
                found = it;
        }
    }
    // An unknown identifier and a wrong password get the same answer.
    if (found == m_logins.constEnd() || found->password != password)
        return refusal(400, BAD_LOGIN);
    return signed_in(account, found->account, secure);
}

// Signing in to another account starts a session of its own; the caller's
// guest session keeps working until it lapses, as a real server's would.
ServerReply AccountDesk::signed_in(const QByteArray& caller, const QByteArray& target, bool secure)
{
    // The caller's challenges go, and not the target's, because challenges are stored under the
    // account that asked for them.
    drop_challenges(caller);
    ServerReply reply = ServerReply::object(200, m_service.record_of(target));
    // A caller who signs in to the account already in use keeps the present session and gets no
    // cookie.
    if (target != caller)
        reply.add_header("Set-Cookie", GameService::cookie_line(m_service.new_session(target), secure));
    return reply;
}
