/*
 * Maps each weight to its packaged font file and asks FontLibrary for the face; the weight helpers
 * all go through font(), so path and pixel size reach the library at one place.
 */
#include "shell/catalog/app_fonts.h"

#include "platform/draw/font_library.h"

const QString AppFonts::REGULAR = QStringLiteral("fonts/Narengi-Regular.ttf");
const QString AppFonts::SEMIBOLD = QStringLiteral("fonts/Narengi-Semibold.ttf");
const QString AppFonts::BOLD = QStringLiteral("fonts/Narengi-Bold.ttf");

QString AppFonts::family(const QString& path) { return FontLibrary::family(path); }

QFont AppFonts::font(const QString& path, int pixel_size) { return FontLibrary::font(path, pixel_size); }

QFont AppFonts::regular(int pixel_size) { return font(REGULAR, pixel_size); }

QFont AppFonts::semibold(int pixel_size) { return font(SEMIBOLD, pixel_size); }

QFont AppFonts::bold(int pixel_size) { return font(BOLD, pixel_size); }

QFont AppFonts::board_numbers(int pixel_size)
{
    // Absolute spacing is in pixels, so the negative constant pulls the digits together by the
    // same amount at every font size.
    QFont f = regular(pixel_size);
    f.setLetterSpacing(QFont::AbsoluteSpacing, BOARD_NUMBER_SPACING);
    return f;
}
