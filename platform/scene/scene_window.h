#pragma once

#include "platform/scene/frame_cost.h"
#include "platform/scene/frame_pacer.h"
#include "platform/scene/precise_timer.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"

#include <QImage>
#include <QSizeF>
#include <QWindow>
#include <memory>

class QBackingStore;
class Node;

// The app's window: owns the scene tree and the frame loop (at most 60 frames
// a second), maps the 540 x 960 design size onto the window and repaints only
// what changed. Closing it, the back key, pause and resume and the window's
// focus reach the root as notifications; the window never closes itself.
class SceneWindow : public QWindow {
    Q_OBJECT

public:
    static constexpr double DESIGN_WIDTH = 540.0;
    static constexpr double DESIGN_HEIGHT = 960.0;
    static constexpr int MAX_FPS = 60;

    explicit SceneWindow(QWindow* parent = nullptr);
    ~SceneWindow() override;

    SceneTree& tree() { return *tree_; }
    Node* root() const { return tree_->root(); }
    // Takes ownership.
    void set_root(Node* root) { tree_->set_root(root); }

    // Device pixels per design unit.
    double design_scale() const;
    // The window in design units: one axis is 540 or 960, the other grows.
    QSizeF visible_size() const;
    QPointF to_design(QPointF window_point) const;
    double to_design(double window_pixels) const;
    QSize device_size() const;

    // The loop runs by itself while the window shows; harnesses switch it off
    // and call step_frame with a fixed delta.
    void set_auto_frames(bool on);
    bool auto_frames() const { return auto_frames_; }
    void step_frame(double delta);
    quint64 frames_rendered() const { return frames_rendered_; }
    // When the last frame began (the clock's microseconds) and what its input,
    // processing and render cost the UI thread; what runs after the frame was
    // drawn (waiters of a drawn frame, such as a screenshot) is not in it.
    qint64 last_frame_start_usec() const { return last_frame_start_usec_; }
    const FrameCost& last_frame_cost() const { return last_frame_cost_; }
    // True where update requests come at the display's refresh, false where
    // the precise timer keeps the frames to the cap.
    bool display_paced() const { return display_paced_; }
    static bool platform_paces_updates(const QString& platform_name);
    QRegion last_damage() const { return last_damage_; }
    int last_painted_items() const { return renderer_.painted_items(); }

    void set_clear_color(const QColor& colour) { renderer_.set_clear_color(colour); }
    // The next frame repaints the whole window from the recordings.
    void repaint_all() { renderer_.invalidate(); flush_all_ = true; tree_->request_render(); }
    // The rendered picture (device pixels) as of the last frame.
    QImage grab() const { return renderer_.frame(); }

signals:
    void close_requested();
    void frame_finished();

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void run_frame();
    void render_and_flush();
    void schedule_frame();
    void update_requested();
    void update_visible_size();
    void follow_design_scale();
    void application_state_changed(Qt::ApplicationState state);
    void input_method_query(class QInputMethodQueryEvent* query);
    void input_method_event(class QInputMethodEvent* event);
    void focus_moved();

    std::unique_ptr<SceneTree> tree_;
    SceneRenderer renderer_;
    QBackingStore* store_ = nullptr;
    PreciseTimer pace_;
    FramePacer pacer_ { MAX_FPS };
    bool display_paced_ = false;
    qint64 last_frame_start_usec_ = 0;
    FrameCost last_frame_cost_;
    bool auto_frames_ = true;
    bool frame_pending_ = false;
    bool app_paused_ = false;
    bool typing_ = false;
    bool flush_all_ = true;
    double mesh_scale_ = 0.0;
    quint64 frames_rendered_ = 0;
    QRegion last_damage_;
};
