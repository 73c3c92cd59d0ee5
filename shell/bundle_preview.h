#pragma once

#include "platform/scene/controls/control.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

class Die;
class Pawn;
class TextureRect;
class MaterialBackground;

// A collection shown as a miniature table dressed in all of its pieces at
// once: its theme's backdrop, its board with the theme's finish, four of its
// pawns in the yards, its die in the middle and its avatar in the corner.
class BundlePreview : public Control {
    Q_OBJECT

public:
    static constexpr double SIDE_MARGIN = 28;
    static constexpr double TOP_MARGIN = 18;
    static const QColor PAWN_TINTS[4];
    static const QPointF YARDS[4];

    BundlePreview();

    // The collection's items, as the catalogue gives them; "type" and "id" are read.
    QList<QJsonObject> items;

    // The id of the collection's item of each kind; a later item of a kind replaces an earlier one.
    QHash<QString, QString> kind_slots() const;
    // The board square for a size; never a negative side, however small the preview.
    static QRectF board_square(QSizeF size);

    void ready() override;

protected:
    void resize_event() override { lay_out(); }

private:
    void lay_out();

    bool m_built = false;
    MaterialBackground* m_surface = nullptr;
    TextureRect* m_board = nullptr;
    Pawn* m_pawns[4] = {};
    Die* m_die = nullptr;
    TextureRect* m_avatar = nullptr;
};
