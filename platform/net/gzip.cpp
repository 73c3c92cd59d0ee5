#include "platform/net/gzip.h"

#include <zlib.h>

namespace {

constexpr int GZIP_WINDOW = 16 + MAX_WBITS;
constexpr qint64 PIECE = 64 * 1024;

}

std::optional<QByteArray> Gzip::inflate(const QByteArray& compressed, qint64 output_limit)
{
    if (compressed.isEmpty() || output_limit < 0)
        return std::nullopt;
    z_stream stream {};
    if (inflateInit2(&stream, GZIP_WINDOW) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());

    QByteArray out;
    int code = Z_OK;
    while (code == Z_OK) {
        const qint64 room = output_limit + 1 - out.size();
        const qint64 piece = std::min(PIECE, room);
        if (piece <= 0)
            break;
        const qsizetype start = out.size();
        out.resize(start + piece);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + start);
        stream.avail_out = static_cast<uInt>(piece);
        code = ::inflate(&stream, Z_NO_FLUSH);
        out.resize(start + (piece - stream.avail_out));
        if (code == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    const bool whole = code == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole || out.size() > output_limit)
        return std::nullopt;
    return out;
}

QByteArray Gzip::deflate(const QByteArray& plain, int level)
{
    z_stream stream {};
    if (deflateInit2(&stream, level, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(plain.size()))) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int code = ::deflate(&stream, Z_FINISH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return code == Z_STREAM_END ? out : QByteArray();
}
