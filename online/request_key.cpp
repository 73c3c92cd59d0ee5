/*
 * Makes random request keys and checks that a string has exactly their form.
 */
#include "online/request_key.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QRegularExpression>

QString RequestKey::make()
{
    QByteArray bytes(16, Qt::Uninitialized);
    // Four 32-bit words fill the 16 bytes exactly; a larger count would write past the array.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
    return QString::fromLatin1(bytes.toHex());
}

bool RequestKey::valid(const QString& key)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9a-f]{32}\\z"));
    return pattern.match(key).hasMatch();
}
