#pragma once

#include <QByteArray>

// Session ids and turn tokens: 48 lower-case hexadecimal digits from the
// system's random source.
class SessionToken {
public:
    static QByteArray make();
};
