#pragma once

#include "platform/scene/canvas_layer.h"
#include "shell/intro_layout.h"
#include "shell/intro_settings.h"

#include <QSizeF>
#include <QString>

class IntroCanvas;
class Label;
class Main;
class TextureRect;

// The brand moment at start-up: 2.1 s over everything on its own layer, then
// it fades and removes itself. While it plays it swallows every input; a
// release, Escape or dismiss() ends it at once.
class StartupIntro : public CanvasLayer {
    Q_OBJECT

public:
    static constexpr int LAYER = 100;
    static constexpr double DURATION = 2.1;
    static const QString TITLE;
    static const QString SUBTITLE;

    StartupIntro();

    // Only the first call of either does anything.
    void setup(Main& main);
    void setup(const IntroSettings& settings = {});
    bool active() const { return active_; }
    bool is_dismissed() const { return dismissed_; }
    bool is_configured() const { return configured_; }
    // Only the first call does anything.
    void dismiss();

    double elapsed() const { return elapsed_; }
    double progress() const { return progress_; }
    // For the given size, or the shield's (which follows the window) when none is given.
    IntroLayout layout_snapshot(QSizeF viewport_size = {}) const;

    IntroCanvas* shield() const { return shield_; }
    TextureRect* brand_mark() const { return brand_mark_; }
    Label* title_label() const { return title_; }
    Label* subtitle_label() const { return subtitle_; }

    void process(double delta) override;
    void unhandled_input(InputEvent& event) override;

protected:
    void enter_tree() override;

private:
    void build_shield(const IntroSettings& settings);
    void add_brand_mark(const QString& path);
    Label* add_label(const QString& name, const QString& text, const QFont& font, const QColor& colour);
    void follow_window();
    void lay_out();
    void apply_progress();
    void place_brand_mark(double reveal);
    void place_label(Label* label, const QRectF& rect, double reveal, double rise);
    void request_dismiss();

    IntroCanvas* shield_ = nullptr;
    TextureRect* brand_mark_ = nullptr;
    Label* title_ = nullptr;
    Label* subtitle_ = nullptr;
    IntroLayout layout_;
    bool active_ = false;
    bool dismissed_ = false;
    bool configured_ = false;
    bool following_window_ = false;
    double elapsed_ = 0.0;
    double progress_ = 0.0;
};
