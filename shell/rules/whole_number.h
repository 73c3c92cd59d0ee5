#pragma once

#include <QJsonValue>
#include <QList>

// Reads integers out of records that came from outside: numbers are cut to
// whole numbers, decimal texts are accepted, anything else (or a value beyond
// the int range, or not finite) gives the fallback.
class WholeNumber {
public:
    WholeNumber() = delete;

    static int of(const QJsonValue& value, int fallback);
    static bool parse(const QJsonValue& value, int* out);
    static QList<int> list(const QJsonValue& value, int fallback);
};
