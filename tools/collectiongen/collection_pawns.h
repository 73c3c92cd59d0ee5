#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The studio picture of a collection pawn in one seat colour: the game's own
// turned figure with its ornaments, finished by hand: gilded beads and leaves
// on the base, a varnish gloss, a rim light and a dark edge that keeps it
// readable on any cell. Covers the pawn's studio rectangle; the same on every run.
class CollectionPawns {
public:
    CollectionPawns() = delete;

    static constexpr int PIXELS_PER_UNIT = 3;

    static QImage make(const QString& id, const QColor& tint);
};
