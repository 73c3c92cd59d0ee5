/*
 * Turns colour text into QColor and back. Malformed text gives the caller's fallback, and text()
 * omits the "#" and writes alpha only when it is not 255, a form parse() accepts again.
 */
#include "shell/catalog/hex_color.h"

namespace {
bool all_hex(const QString& digits)
{
    for (QChar c : digits) {
        // Only ASCII: QChar::isDigit also passes Persian and other digits, which read as nothing.
        const char16_t u = c.unicode();
        if (!(u >= '0' && u <= '9') && !(u >= 'a' && u <= 'f') && !(u >= 'A' && u <= 'F'))
            return false;
    }
    return true;
}
}

QColor HexColor::parse(const QString& text, const QColor& fallback)
{
    QString digits = text.trimmed();
    if (digits.startsWith('#'))
        digits = digits.mid(1);
    if ((digits.size() != 6 && digits.size() != 8) || !all_hex(digits))
        return fallback;
    // Eight hex digits just fill 32 bits, so this cannot overflow after the checks above; "f47780"
    // gives 244, 119, 128.
    const uint value = digits.toUInt(nullptr, 16);
    if (digits.size() == 6)
        return QColor((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
    return QColor((value >> 24) & 0xff, (value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

QString HexColor::text(const QColor& color)
{
    QString out = QString::asprintf("%02x%02x%02x", color.red(), color.green(), color.blue());
    if (color.alpha() != 255)
        out += QString::asprintf("%02x", color.alpha());
    return out;
}
