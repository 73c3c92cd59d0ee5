#pragma once

#include <QList>

// The arithmetic of laying children along one axis: slots from minimum
// lengths, expansion by stretch ratio, separation and group alignment, and
// the place of a child inside its slot by its size flags.
class BoxLayout {
public:
    enum Alignment { ALIGNMENT_BEGIN, ALIGNMENT_CENTER, ALIGNMENT_END };

    // The same values as the Control size flags.
    enum Flag { FILL = 1, EXPAND = 2, SHRINK_CENTER = 4, SHRINK_END = 8 };

    struct Item {
        double minimum = 0;
        bool expand = false;
        double ratio = 1;
    };

    struct Span {
        double offset = 0;
        double length = 0;
    };

    static QList<Span> fit(const QList<Item>& items, double available, double separation, Alignment alignment);
    static Span place(Span slot, double minimum, int flags);

private:
    static QList<double> lengths(const QList<Item>& items, double extra);
};
