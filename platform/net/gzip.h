#pragma once

#include <QByteArray>
#include <optional>

// gzip bodies of HTTP replies. Inflation stops as soon as the output would
// pass the limit, so a small hostile body can never grow without bound.
class Gzip {
public:
    static std::optional<QByteArray> inflate(const QByteArray& compressed, qint64 output_limit);
    static QByteArray deflate(const QByteArray& plain, int level = 6);
};
