#pragma once

#include "platform/scene/controls/control.h"
#include "platform/draw/text_spec.h"

// A value between a minimum and a maximum shown as a filled part of a track:
// skins "background" and "fill", filled from the left, the right or the text's
// start side; optionally with the percentage written over it.
class ProgressBar : public Control {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE set_value)

public:
    enum class FillMode { LeftToRight, RightToLeft };

    ProgressBar();

    double value() const { return m_value; }
    void set_value(double value);
    double minimum() const { return m_minimum; }
    void set_minimum(double minimum);
    double maximum() const { return m_maximum; }
    void set_maximum(double maximum);
    // Between 0 and 1.
    double ratio() const;

    FillMode fill_mode() const { return m_fill_mode; }
    void set_fill_mode(FillMode mode);
    bool shows_percentage() const { return m_show_percentage; }
    void set_show_percentage(bool show);

    QSizeF minimum_size_hint() const override;
    void draw(Painter& painter) override;

signals:
    void value_changed(double value);

private:
    QString percentage_text() const;

    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 100;
    FillMode m_fill_mode = FillMode::LeftToRight;
    bool m_show_percentage = false;
};
