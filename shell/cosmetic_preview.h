#pragma once

#include "platform/scene/controls/control.h"

#include <QString>

class Die;
class Pawn;
class Panel;
class MaterialBackground;

// One cosmetic shown live with the game's own drawing: a dice skin as the
// real die at rest, a pawn skin as four real pawns, an app theme as a little
// screen in its colours. Keeps its own colours through theme changes and
// takes no pointer input; builds its content when it enters the scene.
class CosmeticPreview : public Control {
    Q_OBJECT

public:
    CosmeticPreview();

    // "theme", "pawn", anything else a die.
    QString kind = QStringLiteral("dice");
    QString item_id = QStringLiteral("dice_classic");

    static const QColor PAWN_TINTS[4];

    void ready() override;

protected:
    void resize_event() override { lay_out(); }

private:
    void lay_out();

    bool m_built = false;
    MaterialBackground* m_surface = nullptr;
    Panel* m_cards[2] = {};
    Pawn* m_pawns[4] = {};
    Die* m_die = nullptr;
};
