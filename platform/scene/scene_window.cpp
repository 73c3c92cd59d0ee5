/*
 * Hosts a scene tree in a raster window. Qt events are turned into design coordinates and queued
 * on the tree, which handles them in its next frame. A frame updates the visible size, runs the
 * tree, repaints what changed into the renderer's image and copies that region to the backing
 * store. One frame at most is scheduled at a time, by the display's update requests where the
 * platform paces them and by a timer elsewhere or while hidden. Focus changes in the tree drive
 * the on-screen keyboard and input method.
 */
#include "platform/scene/scene_window.h"

#include "platform/scene/canvas_item.h"
#include "platform/scene/controls/control.h"
#include "platform/system/device.h"
#include "platform/scene/input_event.h"
#include "platform/scene/input_router.h"
#include "platform/draw/mesh_drawer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_clock.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QWheelEvent>
#include <algorithm>

namespace {
// A hidden window keeps running its scene, at about ten frames a second.
constexpr qint64 HIDDEN_FRAME_USEC = 100'000;
// A display-paced update may come a little early; within this it still runs.
constexpr qint64 FRAME_SLACK_USEC = 2000;
// After a stall of three seconds the scene moves on by a quarter of a second instead of jumping.
constexpr double MAX_DELTA = 0.25;

bool is_typed_text(const QString& text, Qt::KeyboardModifiers modifiers)
{
    if (text.isEmpty() || (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Enter and Backspace carry control characters as text and are refused here. Surrogates pass
    // because a character beyond 16 bits arrives as two QChars, neither of them printable by
    // itself.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
}
}

SceneWindow::SceneWindow(QWindow* parent)
    : QWindow(parent)
    , tree_(std::make_unique<SceneTree>())
{
    setSurfaceType(QSurface::RasterSurface);
    resize(int(DESIGN_WIDTH), int(DESIGN_HEIGHT));
    store_ = new QBackingStore(this);
    display_paced_ = platform_paces_updates(QGuiApplication::platformName());
    connect(&pace_, &PreciseTimer::timeout, this, [this]() { run_frame(); });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &SceneWindow::application_state_changed);
    tree_->input().on_focus_changed = [this](Control*) { focus_moved(); };
    tree_->input().on_hover_changed = [this](Control* c) { setCursor(c ? c->cursor_shape() : Qt::ArrowCursor); };
    Device::current().set_window(this);
    update_visible_size();
}

SceneWindow::~SceneWindow()
{
    pace_.stop();
    // The controls leave focus and hover while the tree goes; the window is past caring.
    tree_->input().on_focus_changed = nullptr;
    tree_->input().on_hover_changed = nullptr;
    tree_.reset();
    // The backing store refers to this window, so it goes before the QWindow base is torn down.
    delete store_;
}

QSize SceneWindow::device_size() const
{
    const double dpr = devicePixelRatio();
    return QSize(int(std::lround(width() * dpr)), int(std::lround(height() * dpr)));
}

double SceneWindow::design_scale() const
{
    const QSize d = device_size();
    // An empty window has no scale of its own; 1.0 keeps visible_size() and to_design() from
    // dividing by zero.
    if (d.isEmpty())
        return 1.0;
    // The smaller ratio keeps the whole design area in view, and the other axis shows more. A
    // window twice the design width and three times its height gets scale 2 and a visible height
    // of one and a half designs.
    return std::min(d.width() / DESIGN_WIDTH, d.height() / DESIGN_HEIGHT);
}

QSizeF SceneWindow::visible_size() const
{
    const QSize d = device_size();
    const double s = design_scale();
    return QSizeF(d.width() / s, d.height() / s);
}

QPointF SceneWindow::to_design(QPointF window_point) const
{
    // Qt gives window points in logical pixels: times the pixel ratio makes device pixels, divided
    // by the scale makes design units. With ratio 2 and scale 3, x = 150 becomes 300 and then 100.
    return window_point * devicePixelRatio() / design_scale();
}

double SceneWindow::to_design(double window_pixels) const
{
    return window_pixels * devicePixelRatio() / design_scale();
}

void SceneWindow::set_auto_frames(bool on)
{
    auto_frames_ = on;
    if (!on)
        pace_.stop();
    else
        schedule_frame();
}

void SceneWindow::update_visible_size()
{
    tree_->set_visible_size(visible_size());
    follow_design_scale();
}

namespace {
void redraw_subtree(Node* node)
{
    if (!node)
        return;
    // Nodes that are not canvas items have nothing to redraw, but their children may.
    if (auto* item = qobject_cast<CanvasItem*>(node))
        item->queue_redraw();
    for (Node* child : node->children())
        redraw_subtree(child);
}
}

// Meshes inside recorded drawings are rasterised at the recording scale; they
// stay sharp only if it is the scale the recordings are replayed at, so a new
// window scale records every item again.
void SceneWindow::follow_design_scale()
{
    // The fallback scale of an empty window would record every item again at a size nobody sees.
    if (device_size().isEmpty())
        return;
    const double scale = design_scale();
    if (scale == mesh_scale_)
        return;
    mesh_scale_ = scale;
    MeshDrawer::set_recording_scale(scale);
    redraw_subtree(tree_->root());
}

// Wayland's frame callbacks and the display links of Apple's systems pace
// update requests to the display. Elsewhere (offscreen, X11, Android's raster
// windows, Windows) an update request is a plain timer of the platform's, a
// few milliseconds on top of any wait of ours.
bool SceneWindow::platform_paces_updates(const QString& platform_name)
{
    static const QStringList paced { "wayland", "wayland-egl", "cocoa", "ios" };
    return paced.contains(platform_name.toLower());
}

void SceneWindow::step_frame(double delta)
{
    SceneClock& clock = SceneClock::current();
    last_frame_start_usec_ = clock.usec();
    // The size is brought up to date before the tree runs, so this frame's processing and
    // rendering agree on it.
    update_visible_size();
    clock.set_frame_delta(delta);
    tree_->run_frame(delta);
    const qint64 render_start = clock.cpu_usec();
    render_and_flush();
    last_frame_cost_ = tree_->last_cost();
    last_frame_cost_.render_usec = clock.cpu_usec() - render_start;
    // Called even when nothing was repainted, so waiters on a drawn frame are released in a still
    // scene too.
    tree_->frame_drawn();
    emit frame_finished();
}

void SceneWindow::run_frame()
{
    // Cleared first, or the schedule_frame() below would take this frame for one still to come and
    // the chain would stop.
    frame_pending_ = false;
    if (!auto_frames_)
        return;
    const double delta = std::clamp(pacer_.begin_frame(SceneClock::current().usec()), 0.0, MAX_DELTA);
    step_frame(delta);
    schedule_frame();
}

void SceneWindow::schedule_frame()
{
    if (!auto_frames_ || frame_pending_)
        return;
    frame_pending_ = true;
    // Display callbacks may not come for a window that is not showing, so the timer carries the
    // frames.
    if (!isExposed()) {
        pace_.start_usec(HIDDEN_FRAME_USEC);
        return;
    }
    if (display_paced_)
        requestUpdate();
    else
        pace_.start_usec(pacer_.wait_usec(SceneClock::current().usec()));
}

// A display faster than the cap sends a refresh before the frame is due; the
// frame waits for the next one. Without display pacing the timer runs the
// frames, and an update request of Qt's own only asks for one when none is coming.
void SceneWindow::update_requested()
{
    if (!auto_frames_)
        return;
    if (!display_paced_) {
        schedule_frame();
        return;
    }
    // frame_pending_ stays set while waiting: the repeated request stands for the same frame.
    if (pacer_.early(SceneClock::current().usec(), FRAME_SLACK_USEC)) {
        requestUpdate();
        return;
    }
    run_frame();
}

void SceneWindow::render_and_flush()
{
    const QSize size = device_size();
    const QRegion damage = renderer_.render(*tree_, size, design_scale());
    last_damage_ = damage;
    if (!damage.isEmpty())
        ++frames_rendered_;
    // Damage rendered while hidden is not copied out. It is not lost, because the renderer's image
    // holds it and exposeEvent asks for a full flush.
    if (!isExposed() || size.isEmpty())
        return;
    const QRegion flush = flush_all_ ? QRegion(QRect(QPoint(), size)) : damage;
    if (flush.isEmpty())
        return;
    flush_all_ = false;
    const double dpr = devicePixelRatio();
    QRegion logical;
    // Rectangles are rounded outwards to whole logical pixels. At ratio 1.5, device x 10 to 20
    // becomes logical 6 to 14, which reads device 9 to 21 below. The extra edge is harmless since
    // the image holds the full frame, not just the damage.
    for (const QRect& r : flush)
        logical += QRectF(r.x() / dpr, r.y() / dpr, r.width() / dpr, r.height() / dpr).toAlignedRect();
    if (store_->size() != QWindow::size())
        store_->resize(QWindow::size());
    store_->beginPaint(logical);
    if (QPaintDevice* device = store_->paintDevice()) {
        QPainter painter(device);
        // Pixels replace what the store held; blending would let old content show through
        // translucent ones.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : logical)
            painter.drawImage(QRectF(r), renderer_.frame(),
                QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
    }
    store_->endPaint();
    store_->flush(logical);
}

bool SceneWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::UpdateRequest:
        update_requested();
        return true;
    case QEvent::Close:
        // Ignoring the event keeps the window open; closing is left to whoever handles the
        // notification or the signal.
        event->ignore();
        tree_->queue_notification(Node::NOTIFICATION_CLOSE_REQUEST);
        emit close_requested();
        return true;
    case QEvent::Leave:
        tree_->queue_pointer_leave();
        return QWindow::event(event);
    case QEvent::InputMethodQuery:
        input_method_query(static_cast<QInputMethodQueryEvent*>(event));
        return true;
    case QEvent::InputMethod:
        input_method_event(static_cast<QInputMethodEvent*>(event));
        return true;
    default:
        return QWindow::event(event);
    }
}

void SceneWindow::exposeEvent(QExposeEvent*)
{
    if (!isExposed())
        return;
    flush_all_ = true;
    update_visible_size();
    // With automatic frames off the scene must not advance, so the present state is painted
    // without running the tree.
    if (!auto_frames_) {
        render_and_flush();
        return;
    }
    // The pending frame may be on the slow hidden timer, up to 100 ms away. Dropping it lets the
    // window resume at its normal pace at once.
    pace_.stop();
    frame_pending_ = false;
    schedule_frame();
}

void SceneWindow::resizeEvent(QResizeEvent*)
{
    flush_all_ = true;
    renderer_.invalidate();
    update_visible_size();
}

void SceneWindow::mousePressEvent(QMouseEvent* event)
{
    tree_->queue_input(InputEvent::pointer_press(to_design(event->position()), event->button()));
}

void SceneWindow::mouseMoveEvent(QMouseEvent* event)
{
    tree_->queue_input(InputEvent::pointer_move(to_design(event->position()), event->buttons()));
}

void SceneWindow::mouseReleaseEvent(QMouseEvent* event)
{
    tree_->queue_input(InputEvent::pointer_release(to_design(event->position()), event->button()));
}

void SceneWindow::wheelEvent(QWheelEvent* event)
{
    tree_->queue_input(InputEvent::wheel(to_design(event->position()), QPointF(event->angleDelta())));
}

void SceneWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Back) {
        // Holding the key asks to go back once. The key takes no other path into the scene,
        // neither as a press nor as a release.
        if (!event->isAutoRepeat())
            tree_->queue_notification(Node::NOTIFICATION_GO_BACK_REQUEST);
        return;
    }
    tree_->queue_input(InputEvent::key_press(event->key(), event->modifiers(), event->text(), event->isAutoRepeat()));
    // A typed letter queues two events, the key press and then its text. Ctrl+C queues the press
    // alone.
    if (is_typed_text(event->text(), event->modifiers()))
        tree_->queue_input(InputEvent::text_input(event->text()));
}

void SceneWindow::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat makes Qt send release and press pairs while a key is held; dropping those
    // releases leaves one, when the key really comes up.
    if (event->key() == Qt::Key_Back || event->isAutoRepeat())
        return;
    tree_->queue_input(InputEvent::key_release(event->key(), event->modifiers()));
}

void SceneWindow::focusInEvent(QFocusEvent*) { tree_->queue_notification(Node::NOTIFICATION_WINDOW_FOCUS_IN); }

void SceneWindow::focusOutEvent(QFocusEvent*) { tree_->queue_notification(Node::NOTIFICATION_WINDOW_FOCUS_OUT); }

void SceneWindow::application_state_changed(Qt::ApplicationState state)
{
    // The inactive state neither pauses nor resumes. app_paused_ keeps the two notifications
    // paired, so hidden followed by suspended pauses once.
    const bool away = state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden;
    if (away && !app_paused_) {
        app_paused_ = true;
        tree_->queue_notification(Node::NOTIFICATION_PAUSED);
    } else if (state == Qt::ApplicationActive && app_paused_) {
        app_paused_ = false;
        flush_all_ = true;
        tree_->queue_notification(Node::NOTIFICATION_RESUMED);
    }
}

void SceneWindow::input_method_query(QInputMethodQueryEvent* query)
{
    Control* focus = tree_->focused_control();
    const bool text = focus && focus->accepts_text_input() && focus->is_visible_in_tree();
    for (Qt::InputMethodQuery q : { Qt::ImEnabled, Qt::ImHints, Qt::ImCursorRectangle, Qt::ImSurroundingText,
             Qt::ImCursorPosition, Qt::ImAnchorPosition, Qt::ImCurrentSelection, Qt::ImMaximumTextLength }) {
        if (!(query->queries() & q))
            continue;
        if (q == Qt::ImEnabled) {
            query->setValue(q, text);
        } else if (!text) {
            // Without a visible text field the answer is just that input is disabled; the other
            // queries are left unset.
            continue;
        } else if (q == Qt::ImHints) {
            query->setValue(q, int(focus->input_method_hints()));
        } else if (q == Qt::ImCursorRectangle) {
            // The inverse of to_design(): with scale 3 and ratio 2, a design x of 100 becomes 150
            // in the window.
            const double to_window = design_scale() / devicePixelRatio();
            const QRectF scene = focus->global_transform().mapRect(focus->input_cursor_rect());
            query->setValue(q, QRectF(scene.topLeft() * to_window, scene.size() * to_window).toAlignedRect());
        } else {
            const QVariant v = focus->input_method_query(q);
            if (v.isValid())
                query->setValue(q, v);
        }
    }
    query->accept();
}

void SceneWindow::input_method_event(QInputMethodEvent* event)
{
    // Stays -1 when the input method sends no cursor position.
    int cursor = -1;
    for (const QInputMethodEvent::Attribute& a : event->attributes())
        if (a.type == QInputMethodEvent::Cursor)
            cursor = a.start;
    // A plain commit becomes ordinary text input, and an event with nothing in it clears the
    // composition. Anything with a preedit or a replacement goes on whole, because committing a
    // word over its last three letters also has to remove those letters.
    if (event->preeditString().isEmpty() && event->replacementLength() == 0) {
        if (!event->commitString().isEmpty())
            tree_->queue_input(InputEvent::text_input(event->commitString()));
        else
            tree_->queue_input(InputEvent::composition({}, {}, 0));
    } else {
        tree_->queue_input(InputEvent::composition(event->preeditString(), event->commitString(), cursor,
            event->replacementStart(), event->replacementLength()));
    }
    event->accept();
}

void SceneWindow::focus_moved()
{
    // The tree pointer is already null while the tree is being destroyed.
    if (!tree_)
        return;
    Control* focus = tree_->focused_control();
    const bool typing = focus && focus->accepts_text_input();
    // The field that lost focus has taken its half-typed word; the input
    // method must forget it rather than commit it into the next field.
    if (typing_)
        Device::current().reset_input_method();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
    // typing_ still holds the state before this move. Going from one text field to another resets
    // the input method and asks for the keyboard again without hiding it in between; going to a
    // button hides it.
    if (typing)
        Device::current().show_keyboard();
    else if (typing_)
        Device::current().hide_keyboard();
    typing_ = typing;
}
