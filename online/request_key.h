#pragma once

#include <QString>

// The id a repeatable request carries so that the server recognises a retry:
// 16 bytes from the system's cryptographic source as 32 lower-case hex digits.
class RequestKey {
public:
    RequestKey() = delete;

    static QString make();
    static bool valid(const QString& key);
};
