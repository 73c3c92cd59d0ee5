#pragma once

#include "platform/scene/controls/control.h"
#include "platform/draw/texture.h"

#include <QColor>
#include <QString>
#include <QMetaType>
#include <memory>

class StyleBoxFlat;
Q_DECLARE_METATYPE(std::shared_ptr<StyleBoxFlat>)

class Main;
class Node;

// The one look of every confirmation dialog, in every theme: a walnut panel
// with a wood photograph inside a thin inlay, light text and walnut buttons.
class WoodConfirmation {
public:
    WoodConfirmation() = delete;

    static const QString PHOTO_PATH;
    static const QColor TEXT;
    static const QColor HEADING;
    static const QColor WALNUT;
    static const QRectF PHOTO_REGION;
    static const QString SURFACE_NAME;

    // Safe to call again on the same panel: the surface is added once.
    static void finish(Node* panel, Main* host);
    static QPolygonF surface_outline(const QRectF& rect, double radius);

    // Drawn over the panel's own skin and under its other children.
    class Surface : public Control {
    public:
        Surface();
        void draw(Painter& painter) override;

    protected:
        void resize_event() override { queue_redraw(); }
    };

private:
    static void finish_panel_skin(Control* panel);
    static void finish_controls(Node* node);
    static std::shared_ptr<StyleBoxFlat> walnut_button(bool primary, const QString& state);
    static void follow_panel_size(Control* panel, Surface* surface);
};
