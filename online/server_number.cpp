/*
 * Turns JSON numbers into integers: whole() cuts the fraction and checks the range, and the other
 * two methods put a fallback in place of its empty result.
 */
#include "online/server_number.h"

#include <cmath>
#include <limits>

std::optional<qint64> ServerNumber::whole(const QJsonValue& value, qint64 low, qint64 high)
{
    if (!value.isDouble())
        return std::nullopt;
    // Cut before the range test, so with a high bound of 10, 10.9 passes as 10.
    const double number = std::trunc(value.toDouble());
    // 2^63 itself is the first double past the 64-bit range.
    constexpr double EDGE = 9223372036854775808.0;
    // The low side is inclusive because -2^63 itself fits a qint64.
    if (!std::isfinite(number) || number >= EDGE || number < -EDGE)
        return std::nullopt;
    const qint64 whole = qint64(number);
    if (whole < low || whole > high)
        return std::nullopt;
    return whole;
}

qint64 ServerNumber::whole_or(const QJsonValue& value, qint64 low, qint64 high, qint64 fallback)
{
    return whole(value, low, high).value_or(fallback);
}

int ServerNumber::int_or(const QJsonValue& value, int fallback)
{
    return int(whole_or(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), fallback));
}
