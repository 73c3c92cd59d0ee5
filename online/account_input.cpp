/*
 * Checks what the player types into the account panel and turns server times into deadlines on the
 * monotonic clock. No function keeps state between calls. The phone and code checks expect text
 * that has been through normalized_digits: code_valid refuses Persian digits as typed.
 */
#include "online/account_input.h"

#include <QRegularExpression>
#include <cmath>

QString AccountInput::normalized_digits(const QString& value)
{
    QString text = value.trimmed();
    for (QChar& c : text) {
        // Both digit blocks run in order from zero, so the offset is the digit: U+06F5 less U+06F0
        // gives 5. Other characters stay.
        const char16_t u = c.unicode();
        if (u >= 0x06f0 && u <= 0x06f9)
            c = QChar(u'0' + (u - 0x06f0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
    }
    return text;
}

qsizetype AccountInput::characters(const QString& text) { return text.toUcs4().size(); }

// Only the length is checked here; letters pass.
bool AccountInput::phone_requestable(const QString& normalized)
{
    const qsizetype length = characters(normalized);
    return length >= MIN_PHONE && length <= MAX_IDENTIFIER;
}

bool AccountInput::code_valid(const QString& normalized)
{
    // Anchored, so seven digits fail instead of matching on the first six.
    static const QRegularExpression six(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{6}")));
    return six.match(normalized).hasMatch();
}

bool AccountInput::username_valid(const QString& value)
{
    // One letter and 3 to 23 more characters make the 4 to 24 of MIN_USERNAME and MAX_USERNAME;
    // the pattern does not follow those constants by itself.
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z][A-Za-z0-9_]{3,23}")));
    return shape.match(value).hasMatch();
}

bool AccountInput::password_valid(const QString& value, bool new_password)
{
    const qsizetype length = characters(value);
    // An existing password needs just one character; the longer minimum applies to new ones.
    const int shortest = new_password ? MIN_NEW_PASSWORD : 1;
    return length >= shortest && length <= MAX_PASSWORD && value.toUtf8().size() <= MAX_PASSWORD_BYTES;
}

std::optional<qint64> AccountInput::server_msec(const QJsonValue& value)
{
    // Within a few centuries either side of the epoch; anything else is not a time.
    constexpr double LIMIT = 1.0e13;
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::abs(number) > LIMIT)
        return std::nullopt;
    return qint64(std::trunc(number));
}

qint64 AccountInput::monotonic_deadline(const QJsonValue& at, const QJsonValue& server_now, qint64 arrival_msec,
    qint64 wall_msec)
{
    const std::optional<qint64> when = server_msec(at);
    if (!when || *when <= 0)
        return 0;
    const std::optional<qint64> server = server_msec(server_now);
    const qint64 base = server && *server > 0 ? *server : wall_msec;
    // For a time of 100000, a server clock of 70000 and arrival at 5000, the deadline is 5000 +
    // 30000 = 35000.
    return arrival_msec + (*when - base);
}
