#pragma once

#include <QJsonValue>
#include <optional>

// JSON brings every number as a double, and a double outside the range of
// the integer it is cast to is undefined behaviour; so a number from the
// server becomes an integer only once it is known to fit.
class ServerNumber {
public:
    ServerNumber() = delete;

    // The number without its fraction when that lies from `low` to `high`;
    // nothing for anything else, a string of digits included.
    static std::optional<qint64> whole(const QJsonValue& value, qint64 low, qint64 high);
    static qint64 whole_or(const QJsonValue& value, qint64 low, qint64 high, qint64 fallback);
    static int int_or(const QJsonValue& value, int fallback);
};
