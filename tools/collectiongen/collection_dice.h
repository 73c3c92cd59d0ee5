#pragma once

#include <QImage>
#include <QString>

// The face picture of a collection die: its material, the field pattern and
// inlaid frame of its design, and corner ornaments; no pips, which the die
// sets as gems on top. It stands for the whole 48 x 48 face. The same on
// every run; a null image for an id that is not a collection die.
class CollectionDice {
public:
    CollectionDice() = delete;

    static constexpr int SIDE = 192;

    static QImage face(const QString& id);
};
