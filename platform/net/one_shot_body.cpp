#include "platform/net/one_shot_body.h"

#include <cstring>

OneShotBody::OneShotBody(QByteArray bytes, QObject* parent)
    : QIODevice(parent)
    , m_bytes(std::move(bytes))
{
    open(QIODevice::ReadOnly);
}

// Going forward is reading; going back, even to where it already stands at
// the start, is only ever asked for to send the body again.
bool OneShotBody::seek(qint64 pos)
{
    if (pos < this->pos() || (pos == 0 && this->pos() == 0)) {
        ++m_refused;
        return false;
    }
    return QIODevice::seek(pos);
}

qint64 OneShotBody::readData(char* data, qint64 max_size)
{
    const qint64 at = pos();
    const qint64 count = std::clamp<qint64>(m_bytes.size() - at, 0, max_size);
    if (count > 0)
        std::memcpy(data, m_bytes.constData() + at, size_t(count));
    return count;
}

qint64 OneShotBody::writeData(const char*, qint64)
{
    return -1;
}
