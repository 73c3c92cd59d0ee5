#pragma once

#include <QImage>
#include <QString>

// One entry card's picture, the same on every run; a null image for an id
// that is not an entry card.
class EntryCards {
public:
    EntryCards() = delete;

    static constexpr int WIDTH = 720;
    static constexpr int HEIGHT = 405;

    static QImage make(const QString& id);
};
