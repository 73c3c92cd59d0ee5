/*
 * Captures QPainter calls as a list of primitives and repeats them on another painter. While a
 * QPainter is active on a PaintRecording, RecordingEngine gathers state changes in updateState()
 * and its draw methods append an Op that refers to a stored State by index. Glyph runs take a side
 * door, record_glyph_run(), which writes to the same two lists. play() walks the ops in order and
 * switches state only when the index changes. Bounds and clips are kept in recording units, after
 * the transform that was active when they were painted.
 */
#include "platform/draw/paint_recording.h"

#include <algorithm>

#include <QPaintEngine>
#include <climits>

namespace {
// The device has no real edge, so it reports a large square as its size.
constexpr int EXTENT = 100000;
constexpr int LOGICAL_DPI = 96;
// Lists the hints that apply() switches off before setting the recorded ones.
constexpr QPainter::RenderHints ALL_HINTS = QPainter::Antialiasing | QPainter::TextAntialiasing
    | QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering | QPainter::VerticalSubpixelPositioning
    | QPainter::NonCosmeticBrushPatterns;
}

// Receives every primitive a QPainter sends and appends it to the recording
// with the state it was painted in.
class RecordingEngine : public QPaintEngine {
public:
    // Claiming the full feature set makes QPainter hand over gradients, transforms and blending as
    // they are instead of emulating them with simpler primitives.
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    // The engine is kept between painters, so the state index is reset here: an index from an
    // earlier session could point into a list that clear() has since emptied. The cast relies on
    // the device being a PaintRecording.
    bool begin(QPaintDevice* device) override
    {
        recording_ = static_cast<PaintRecording*>(device);
        current_ = {};
        state_index_ = -1;
        clip_enabled_ = false;
        dirty_ = true;
        return true;
    }

    bool end() override
    {
        recording_ = nullptr;
        return true;
    }

    Type type() const override { return QPaintEngine::User; }

    // Copies just the parts flagged as changed into current_; the rest carries over from earlier
    // calls. Nothing is stored yet: dirty_ makes the next primitive store the state, so changes
    // with no drawing between them cost no entry.
    void updateState(const QPaintEngineState& s) override
    {
        const DirtyFlags f = s.state();
        // The transform has to be taken before the clip below, which is mapped through it.
        if (f & DirtyTransform)
            current_.transform = s.transform();
        if (f & DirtyPen)
            current_.pen = s.pen();
        if (f & DirtyBrush)
            current_.brush = s.brush();
        if (f & DirtyBrushOrigin)
            current_.brush_origin = s.brushOrigin();
        if (f & DirtyOpacity)
            current_.opacity = s.opacity();
        if (f & DirtyHints)
            current_.hints = s.renderHints();
        if (f & DirtyCompositionMode)
            current_.mode = s.compositionMode();
        if (f & DirtyFont)
            current_.font = s.font();
        if (f & (DirtyClipPath | DirtyClipRegion)) {
            QPainterPath path;
            if (f & DirtyClipPath)
                path = s.clipPath();
            else
                path.addRegion(s.clipRegion());
            // Stored in recording units, the clip stays where it was set even if the transform
            // changes afterwards.
            path = current_.transform.map(path);
            switch (s.clipOperation()) {
            case Qt::NoClip:
                has_clip_ = false;
                current_.clip = {};
                break;
            case Qt::ReplaceClip:
                has_clip_ = true;
                current_.clip = path;
                break;
            case Qt::IntersectClip:
                // With no earlier clip there is nothing to intersect, and intersecting with the
                // empty path would hide everything, so the new path becomes the clip.
                current_.clip = has_clip_ ? current_.clip.intersected(path) : path;
                has_clip_ = true;
                break;
            }
            clip_enabled_ = s.clipOperation() != Qt::NoClip;
        }
        // Clipping can be switched off and on without a new path. current_.clip is kept meanwhile,
        // so switching it on again brings the old shape back.
        if (f & DirtyClipEnabled)
            clip_enabled_ = s.isClipEnabled();
        current_.clipped = clip_enabled_ && has_clip_;
        dirty_ = true;
    }

    void drawRects(const QRectF* rects, int count) override
    {
        PaintRecording::Op op;
        op.kind = PaintRecording::Kind::Rects;
        QRectF box;
        for (int i = 0; i < count; ++i) {
            op.rects.push_back(rects[i]);
            box |= rects[i].normalized();
        }
        add(std::move(op), box, stroked());
    }

    // Integer overloads convert to floating point and share the code of the other version, so an
    // op has one coordinate type to replay.
    void drawRects(const QRect* rects, int count) override
    {
        std::vector<QRectF> all(rects, rects + count);
        drawRects(all.data(), count);
    }

    void drawLines(const QLineF* lines, int count) override
    {
        PaintRecording::Op op;
        op.kind = PaintRecording::Kind::Lines;
        QRectF box;
        for (int i = 0; i < count; ++i) {
            op.lines.push_back(lines[i]);
            // A line of zero length has a null rectangle, which a union ignores; the small margin
            // keeps it in the box.
            box |= QRectF(lines[i].p1(), lines[i].p2()).normalized().adjusted(-0.01, -0.01, 0.01, 0.01);
        }
        add(std::move(op), box, true);
    }

    void drawLines(const QLine* lines, int count) override
    {
        std::vector<QLineF> all;
        for (int i = 0; i < count; ++i)
            all.emplace_back(lines[i]);
        drawLines(all.data(), count);
    }

    void drawEllipse(const QRectF& r) override
    {
        PaintRecording::Op op;
        op.kind = PaintRecording::Kind::Ellipse;
        op.target = r;
        add(std::move(op), r.normalized(), stroked());
    }

    void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }

    void drawPath(const QPainterPath& path) override
    {
        PaintRecording::Op op;
        op.kind = PaintRecording::Kind::Path;
        op.path = path;
        // A curve never leaves the hull of its control points, so this rectangle is sure to
        // contain the path and is cheaper than the exact bounds.
        add(std::move(op), path.controlPointRect(), stroked());
    }

    void drawPoints(const QPointF* points, int count) override
    {
        PaintRecording::Op op;
        op.kind = PaintRecording::Kind::Points;
        for (int i = 0; i < count; ++i)
            op.points << points[i];
        add(std::move(op), op.points.boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5), true);
    }

    void drawPoints(const QPoint* points, int count) override
    {
        std::vector<QPointF> all(points, points + count);
        drawPoints(all.data(), count);
    }

    // A polyline is open and never filled, so it gets a kind of its own and counts as stroked. The
    // other modes become a polygon with a fill rule; a convex shape fills the same under either
    // rule, so odd-even serves it too.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        const bool line = mode == PolylineMode;
        PaintRecording::Op op;
        op.kind = line ? PaintRecording::Kind::Polyline : PaintRecording::Kind::Polygon;
        for (int i = 0; i < count; ++i)
            op.points << points[i];
        op.fill_rule = mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill;
        const QRectF box = op.points.boundingRect();
        add(std::move(op), box, line || stroked());
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        std::vector<QPointF> all(points, points + count);
        drawPolygon(all.data(), count, mode);
    }

    // Pictures have no outline, so the current pen does not widen their box.
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        PaintRecording::Op op;
        op.kind = PaintRecording::Kind::Pixmap;
        op.pixmap = pm;
        op.target = r;
        op.source = sr;
        add(std::move(op), r.normalized(), false);
    }

    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& s) override
    {
        PaintRecording::Op op;
        op.kind = PaintRecording::Kind::TiledPixmap;
        op.pixmap = pm;
        op.target = r;
        op.offset = s;
        add(std::move(op), r.normalized(), false);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override
    {
        PaintRecording::Op op;
        op.kind = PaintRecording::Kind::Image;
        op.image = image;
        op.target = r;
        op.source = sr;
        op.flags = flags;
        add(std::move(op), r.normalized(), false);
    }

private:
    bool stroked() const { return current_.pen.style() != Qt::NoPen; }

    // Files the op under the current state and works out the area it touches. A rectangle from 0
    // to 10 with a pen of width 2 grows to -2..12; under a scale of 2 that becomes -4..24, and the
    // antialiasing margin makes it -5..25. The margin is added after the transform, so it is not
    // scaled.
    void add(PaintRecording::Op op, const QRectF& local, bool with_pen)
    {
        if (!recording_)
            return;
        // Primitives painted without a state change share one entry: three rectangles in a row
        // with the same pen and brush give three ops and one state.
        if (dirty_ || state_index_ < 0) {
            recording_->states_.push_back(current_);
            state_index_ = int(recording_->states_.size()) - 1;
            dirty_ = false;
        }
        op.state = state_index_;
        QRectF box = local;
        if (with_pen) {
            // A pen width of 0 means a one-pixel line in Qt, not an invisible one, so it counts as
            // 1.
            const double w = current_.pen.widthF() <= 0.0 ? 1.0 : current_.pen.widthF();
            // Miter joins may reach past half the width; a whole width covers the usual limit.
            box.adjust(-w, -w, w, w);
        }
        box = current_.transform.mapRect(box).adjusted(-1, -1, 1, 1);
        // An op that lies wholly outside the clip gets a null box; it is still recorded but adds
        // nothing to the bounds.
        if (current_.clipped)
            box = box.intersected(current_.clip.boundingRect());
        recording_->add(std::move(op), box, false);
    }

    // Set only between begin() and end(); the engine does not own it.
    PaintRecording* recording_ = nullptr;
    PaintRecording::State current_;
    bool clip_enabled_ = false;
    bool has_clip_ = false;
    // True when current_ may differ from the last state stored.
    bool dirty_ = true;
    // Index of the state in use, or -1 before the first primitive. It stays valid when
    // record_glyph_run() appends states of its own, because entries are only added at the end.
    int state_index_ = -1;
};

PaintRecording::PaintRecording() = default;

// Defined here because destroying engine_ needs the complete QPaintEngine type, which the header
// only forward-declares.
PaintRecording::~PaintRecording() = default;

// The engine is left out: it belongs to the painting session of one device, and the copy creates
// its own when first painted on.
PaintRecording::PaintRecording(const PaintRecording& other)
    : QPaintDevice()
    , states_(other.states_)
    , ops_(other.ops_)
    , bounds_(other.bounds_)
{
}

PaintRecording& PaintRecording::operator=(const PaintRecording& other)
{
    if (this != &other) {
        states_ = other.states_;
        ops_ = other.ops_;
        bounds_ = other.bounds_;
    }
    return *this;
}

void PaintRecording::clear()
{
    states_.clear();
    ops_.clear();
    bounds_ = {};
}

// Created on first use, so a recording that is only copied and played never has an engine; that is
// why engine_ is mutable.
QPaintEngine* PaintRecording::paintEngine() const
{
    if (!engine_)
        engine_ = std::make_unique<RecordingEngine>();
    return engine_.get();
}

int PaintRecording::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
    case PdmHeight:
        return EXTENT;
    case PdmWidthMM:
    case PdmHeightMM:
        // Millimetres follow from the extent and the resolution, 100000 * 25.4 / 96 = 26458, so
        // the two ways of asking for the size agree.
        return int(EXTENT * 25.4 / LOGICAL_DPI);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return LOGICAL_DPI;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

// Bypasses the engine, so the state is read from the painter itself: the engine's current_ may lag
// behind it. A run without glyphs returns true because there is nothing left for the caller to
// draw.
bool PaintRecording::record_glyph_run(QPainter& painter, QPointF position, const QGlyphRun& run)
{
    auto* recording = dynamic_cast<PaintRecording*>(painter.device());
    if (!recording || !painter.isActive())
        return false;
    if (run.glyphIndexes().isEmpty())
        return true;
    State s;
    s.transform = painter.transform();
    s.pen = painter.pen();
    s.brush = painter.brush();
    s.brush_origin = painter.brushOrigin();
    s.opacity = painter.opacity();
    s.hints = painter.renderHints();
    s.mode = painter.compositionMode();
    s.clipped = painter.hasClipping();
    // The painter gives its clip in its current logical coordinates, while State keeps it in
    // recording units.
    if (s.clipped)
        s.clip = s.transform.map(painter.clipPath());
    recording->states_.push_back(s);
    Op op;
    op.kind = Kind::Glyphs;
    op.state = int(recording->states_.size()) - 1;
    op.offset = position;
    op.glyphs = run;
    QRectF box = s.transform.mapRect(run.boundingRect().translated(position)).adjusted(-2, -2, 2, 2);
    if (s.clipped)
        box = box.intersected(s.clip.boundingRect());
    recording->add(std::move(op), box, false);
    return true;
}

// The box must already be in recording units and include the pen; it is merged into the bounds as
// it is.
void PaintRecording::add(Op op, const QRectF& box, bool)
{
    ops_.push_back(std::move(op));
    bounds_ |= box;
}

// The recorded transform acts first and the player's second. Opacities multiply: 0.5 recorded and
// 0.5 on the player give 0.25.
void PaintRecording::apply(QPainter& p, const State& s, const QTransform& base, double base_opacity) const
{
    p.setTransform(s.transform * base);
    p.setPen(s.pen);
    p.setBrush(s.brush);
    p.setBrushOrigin(s.brush_origin);
    p.setOpacity(base_opacity * s.opacity);
    // Clearing first keeps a hint that was off while recording from leaking in from the player.
    p.setRenderHints(ALL_HINTS, false);
    p.setRenderHints(s.hints, true);
    p.setCompositionMode(s.mode);
}

// The painter is returned in the state it came in. The player's transform and opacity are read
// once at the start, because apply() overwrites them with values built from these two.
void PaintRecording::play(QPainter& p) const
{
    if (ops_.empty())
        return;
    p.save();
    const QTransform base = p.transform();
    const double base_opacity = p.opacity();
    // No op has the index -1, so the first one always sets up its state.
    int last = -1;
    bool clip_saved = false;
    for (const Op& op : ops_) {
        if (op.state != last) {
            const State& s = states_[size_t(op.state)];
            // A clip can only be intersected, not widened again, without losing the player's own
            // clip. Each clipped state therefore gets its own save(), undone before the next state
            // is applied.
            if (clip_saved) {
                p.restore();
                clip_saved = false;
            }
            if (s.clipped) {
                p.save();
                clip_saved = true;
                // The clip is in recording units, so it is set under the player's transform alone;
                // apply() then brings in the recorded transform for the drawing.
                p.setTransform(base);
                p.setClipPath(s.clip, Qt::IntersectClip);
            }
            apply(p, s, base, base_opacity);
            last = op.state;
        }
        switch (op.kind) {
        case Kind::Rects:
            p.drawRects(op.rects.data(), int(op.rects.size()));
            break;
        case Kind::Lines:
            p.drawLines(op.lines.data(), int(op.lines.size()));
            break;
        case Kind::Ellipse:
            p.drawEllipse(op.target);
            break;
        case Kind::Path:
            p.drawPath(op.path);
            break;
        case Kind::Points:
            p.drawPoints(op.points);
            break;
        case Kind::Polygon:
            p.drawPolygon(op.points, op.fill_rule);
            break;
        case Kind::Polyline:
            p.drawPolyline(op.points);
            break;
        case Kind::Image:
            p.drawImage(op.target, op.image, op.source, op.flags);
            break;
        case Kind::Pixmap:
            p.drawPixmap(op.target, op.pixmap, op.source);
            break;
        case Kind::TiledPixmap:
            p.drawTiledPixmap(op.target, op.pixmap, op.offset);
            break;
        case Kind::Glyphs:
            p.drawGlyphRun(op.offset, op.glyphs);
            break;
        }
    }
    if (clip_saved)
        p.restore();
    p.restore();
}

// Scans the ops on each call; an empty recording gives true.
bool PaintRecording::plays_on_any_thread() const
{
    return std::none_of(ops_.begin(), ops_.end(), [](const Op& op) {
        return op.kind == Kind::Pixmap || op.kind == Kind::TiledPixmap || op.kind == Kind::Glyphs;
    });
}
