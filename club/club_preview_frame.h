#pragma once

#include "platform/scene/controls/control.h"

#include <QString>

// The drawn frame behind the home page's board gallery, in the colours of
// one app theme: a shell, an inlay, a glow behind the board, corner
// ornaments and a rule above the button row.
class ClubPreviewFrame : public Control {
    Q_OBJECT
    Q_PROPERTY(QString theme_id READ theme_id WRITE set_theme_id)

public:
    ClubPreviewFrame();

    QString theme_id() const { return m_theme_id; }
    void set_theme_id(const QString& id);

    void draw(Painter& painter) override;

protected:
    void resize_event() override { queue_redraw(); }

private:
    QString m_theme_id = QStringLiteral("theme_classic");
};
