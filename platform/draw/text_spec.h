#pragma once

#include <QFont>
#include <QString>

// Everything that decides how a text is shaped, broken into lines and placed;
// two equal specs always give the same layout, which is what the layout cache keys on.
struct TextSpec {
    enum class Direction { Auto, LeftToRight, RightToLeft };
    enum class Wrap { Off, Word, WordOrAnywhere, Anywhere };
    // Start and End follow each paragraph's direction: Start is the right edge for Persian.
    enum class Align { Left, Center, Right, Start, End };
    enum class VAlign { Top, Center, Bottom };

    QString text;
    QFont font;
    // Lines are broken (or elided) to this width; 0 or less means unbounded.
    qreal width = 0;
    // Lines below this height (or past max_lines) are dropped; 0 means no limit.
    qreal max_height = 0;
    int max_lines = 0;
    Direction direction = Direction::Auto;
    Wrap wrap = Wrap::Off;
    bool ellipsis = false;
    Align align = Align::Start;
    VAlign valign = VAlign::Top;
    qreal line_spacing = 0;
    qreal letter_spacing = 0;

    bool operator==(const TextSpec& other) const = default;
};

size_t qHash(const TextSpec& spec, size_t seed = 0);
