#pragma once

#include <QBrush>
#include <QGlyphRun>
#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <memory>
#include <vector>

class QPaintEngine;

// A paint device that keeps what was painted on it as a list of primitives,
// to be played into any painter later under its transform, opacity and clip.
// Unlike QPicture it keeps images shared (no serialising), keeps shaped text
// exactly (as glyph outlines, so it stays sharp at every scale) and multiplies
// recorded opacity with the player's.
class PaintRecording : public QPaintDevice {
public:
    PaintRecording();
    ~PaintRecording() override;
    PaintRecording(const PaintRecording& other);
    PaintRecording& operator=(const PaintRecording& other);

    void clear();
    bool is_empty() const { return ops_.empty(); }
    int op_count() const { return int(ops_.size()); }
    // Everything painted, pens and antialiased edges included, in recording units.
    QRectF bounds() const { return bounds_; }
    void play(QPainter& painter) const;
    // Pixmaps and glyph runs belong to the UI thread; a recording without them
    // may be played by a worker (on its own copy) into an image.
    bool plays_on_any_thread() const;

    QPaintEngine* paintEngine() const override;

    // When painter paints on a recording, keeps the glyph run itself (replayed
    // hinted and fast, as glyphs) and returns true; otherwise returns false and
    // the caller draws it as usual. QPainter alone would hand the recording
    // only outlines.
    static bool record_glyph_run(QPainter& painter, QPointF position, const QGlyphRun& run);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class RecordingEngine;
    struct State {
        QTransform transform;
        QPen pen;
        QBrush brush;
        QPointF brush_origin;
        double opacity = 1.0;
        QPainter::RenderHints hints;
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        bool clipped = false;
        // In recording units (already through the transform of its time).
        QPainterPath clip;
        QFont font;
    };
    enum class Kind { Rects, Lines, Ellipse, Path, Points, Polygon, Polyline, Image, Pixmap, TiledPixmap, Glyphs };
    struct Op {
        Kind kind = Kind::Path;
        int state = 0;
        std::vector<QRectF> rects;
        std::vector<QLineF> lines;
        QPolygonF points;
        QPainterPath path;
        QImage image;
        QPixmap pixmap;
        QRectF target;
        QRectF source;
        QPointF offset;
        QGlyphRun glyphs;
        Qt::FillRule fill_rule = Qt::OddEvenFill;
        Qt::ImageConversionFlags flags = Qt::AutoColor;
    };

    void add(Op op, const QRectF& local_bounds, bool stroked);
    void apply(QPainter& painter, const State& state, const QTransform& base, double base_opacity) const;

    std::vector<State> states_;
    std::vector<Op> ops_;
    QRectF bounds_;
    mutable std::unique_ptr<QPaintEngine> engine_;
};
