#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>

class Control;
class StyleBoxFlat;

// What a control shows when no override says otherwise: the app fonts, the
// text colours and the plain skins, shared by every control.
class ControlDefaults {
public:
    static constexpr int FONT_SIZE = 18;
    static inline const QString REGULAR_FONT = QStringLiteral("fonts/Narengi-Regular.ttf");
    static inline const QString BOLD_FONT = QStringLiteral("fonts/Narengi-Bold.ttf");

    static QFont regular(int pixel_size = FONT_SIZE);
    static QFont bold(int pixel_size = FONT_SIZE);
    // The control's "font" override (or the regular font) at its "font_size"
    // override, else at the override font's own size.
    static QFont font_of(const Control& control, int fallback_size = FONT_SIZE);

    static QColor text_color() { return QColor(0xf7, 0xee, 0xd9); }
    static QColor muted_color() { return QColor(0xc0, 0xb3, 0x98); }
    static QColor accent_color() { return QColor(0xe8, 0xc7, 0x7b); }
    static QColor disabled_text_color() { return QColor(0xb3, 0xa6, 0x8e); }
    static QColor selection_color() { return QColor(0xe8, 0xc7, 0x7b, 0x66); }

    // The skin of a slot ("normal", "hover", "pressed", "disabled", "focus",
    // "panel", "background", "fill") for controls that were given none.
    static std::shared_ptr<StyleBoxFlat> skin(const QString& slot);
    // The override of the slot, else of the fallback slot, else the default skin.
    static std::shared_ptr<StyleBoxFlat> style_of(const Control& control, const QString& slot,
                                                  const QString& fallback_slot = {});

private:
    static QFont cached_font(const QString& path, int pixel_size);
    static std::shared_ptr<StyleBoxFlat> make_skin(const QString& slot);
};
