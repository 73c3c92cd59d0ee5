#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// The rules on what the player types into the account panel, and the
// reading of the server's challenge times.
class AccountInput {
public:
    AccountInput() = delete;

    static constexpr int MAX_IDENTIFIER = 128;
    static constexpr int MIN_PHONE = 10;
    static constexpr int CODE_LENGTH = 6;
    static constexpr int MIN_USERNAME = 4;
    static constexpr int MAX_USERNAME = 24;
    static constexpr int MIN_NEW_PASSWORD = 15;
    static constexpr int MAX_PASSWORD = 128;
    static constexpr int MAX_PASSWORD_BYTES = 512;

    // Trimmed, with Persian and Arabic-Indic digits written as 0 to 9.
    static QString normalized_digits(const QString& value);
    static bool phone_requestable(const QString& normalized);
    static bool code_valid(const QString& normalized);
    static bool username_valid(const QString& value);
    static bool password_valid(const QString& value, bool new_password);
    // Counted as the reader sees letters, not in UTF-16 units.
    static qsizetype characters(const QString& text);

    // A server time as a time on the monotonic clock. With the reply's own
    // server clock the distance between the two is kept from the reply's
    // arrival, so a device clock that is off does not move it; without it
    // the device's wall clock stands in. 0 (or absent) stays 0: already past.
    static qint64 monotonic_deadline(const QJsonValue& at, const QJsonValue& server_now, qint64 arrival_msec,
        qint64 wall_msec);
    // A whole number of milliseconds within a sane range, else nothing.
    static std::optional<qint64> server_msec(const QJsonValue& value);
};
