#pragma once

#include "platform/scene/controls/control.h"

#include <QColor>
#include <QString>

// A line icon of the match and room screens, drawn on a 32-unit grid scaled to
// the control. The theme pass finds it by its "material_icon" mark and sets its ink.
class MatchIcon : public Control {
    Q_OBJECT

public:
    static const QColor DEFAULT_INK;
    static const QStringList KINDS;

    explicit MatchIcon(const QString& kind = QStringLiteral("chat"));

    QString kind() const { return kind_; }
    void set_kind(const QString& kind);
    QColor ink() const { return ink_; }
    void set_ink(const QColor& ink);

    void draw(Painter& painter) override;

protected:
    void resize_event() override { queue_redraw(); }

private:
    QString kind_;
    QColor ink_ = DEFAULT_INK;
};
