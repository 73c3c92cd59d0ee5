/*
 * Turns JSON numbers and numeric texts into ints through one range check, which of and list reach
 * by way of parse.
 */
#include "shell/rules/whole_number.h"

#include <QJsonArray>
#include <QString>
#include <cmath>
#include <limits>

namespace {
bool from_double(double d, int* out)
{
    if (!std::isfinite(d))
        return false;
    const double cut = std::trunc(d);
    // The cut comes first, so 2147483647.9 still fits, and the check precedes the cast because
    // casting a double outside the int range is undefined.
    if (cut < double(std::numeric_limits<int>::min()) || cut > double(std::numeric_limits<int>::max()))
        return false;
    *out = int(cut);
    return true;
}
}

bool WholeNumber::parse(const QJsonValue& value, int* out)
{
    if (value.isDouble())
        return from_double(value.toDouble(), out);
    if (value.isString()) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok && from_double(d, out);
    }
    return false;
}

int WholeNumber::of(const QJsonValue& value, int fallback)
{
    int n = fallback;
    return parse(value, &n) ? n : fallback;
}

// A bad entry becomes the fallback and keeps its place; a value that is no array gives an empty
// list.
QList<int> WholeNumber::list(const QJsonValue& value, int fallback)
{
    QList<int> out;
    for (const QJsonValue& entry : value.toArray())
        out.append(of(entry, fallback));
    return out;
}
