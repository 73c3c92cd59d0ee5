/*
 * Fills 24 bytes as six 32-bit words and writes them as hex.
 */
#include "tools/contract_server/session_token.h"

#include <QRandomGenerator>

QByteArray SessionToken::make()
{
    QByteArray bytes(24, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 6);
    return bytes.toHex();
}
