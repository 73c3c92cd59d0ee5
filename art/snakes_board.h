#pragma once

#include "art/snake_mesh.h"
#include "art/snake_shape.h"
#include "art/visual_route.h"
#include "platform/scene/node2d.h"
#include "platform/draw/style_box_flat.h"
#include "shell/catalog/material_palette.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QPair>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QVariant>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

class QPainter;

// The Snakes and Ladders board: the grid, its frame, the seat docks, number
// plates, ladders and meshed snakes, painted once into a picture of 2 pixels a
// unit and shown as one textured rectangle until configure sees a change.
// Board units are those of SnakesRules.point; the board covers 800 x 880 of them.
class SnakesBoard : public Node2D {
    Q_OBJECT

public:
    struct Surface {
        QString skin;
        QColor base;
        QColor raised;
        QColor accent;
    };
    struct Garden {
        QString skin;
        QColor base;
        QColor raised;
        QColor accent;
        QColor light_cell;
        QColor dark_cell;
    };
    // Landing cell to target cell, in the order given; keys and targets are
    // integers or decimal texts.
    using Mapping = QList<QPair<QVariant, QVariant>>;

    static constexpr double CACHE_DENSITY = 2;
    static constexpr double WIDTH = 800;
    static constexpr double HEIGHT = 880;
    static const QString WOOD_PATH;
    static const QString LEGACY_WOOD_PATH;
    static const QString EXCLUSIVE_FLOOR_PATH;
    static const QString COLOR_ATLAS_PATH;
    static const QString COLOR_ATLAS_METADATA;
    static const QString NATURAL_HEAD_PATH;
    static const QList<Surface> SURFACES;
    static const QList<Garden> GARDENS;
    static const QStringList SEAT_INKS;
    static const QStringList SERPENT_COLORS;

    SnakesBoard();
    ~SnakesBoard() override;

    static Mapping mapping_of(const QList<QPair<int, int>>& transports);
    static Mapping mapping_of(const QMap<int, int>& transports);

    void configure(const Mapping& mapping, const QString& board_skin, const QString& theme,
        const QList<int>& seats = { 0, 1, 2, 3 });
    void configure(const QMap<int, int>& transports, const QString& board_skin, const QString& theme,
        const QList<int>& seats = { 0, 1, 2, 3 })
    {
        configure(mapping_of(transports), board_skin, theme, seats);
    }

    VisualRoute transport_points(int from, int to);
    static VisualRoute shared_transport_points(int from, int to);
    SnakeShape snake_geometry(int from, int to);

    double glyph_aspect() const { return glyph_aspect_; }
    void set_glyph_aspect(double aspect) { glyph_aspect_ = aspect; }
    double painted_aspect() const { return painted_aspect_; }
    // The squash drawn with: an aspect that is not a positive number draws unsquashed.
    double squash() const { return std::isfinite(glyph_aspect_) && glyph_aspect_ > 1e-6 ? glyph_aspect_ : 1.0; }
    int configuration_revision() const { return configuration_revision_; }
    int cache_generation() const { return cache_generation_; }
    const Mapping& transports() const { return transports_; }
    QString surface() const { return surface_; }
    QString app_material() const { return app_material_; }
    const QList<int>& pawn_colors() const { return pawn_colors_; }
    int cached_route_count() const { return int(visual_transport_cache_.size()); }
    int cached_shape_count() const { return int(serpent_geometry_.size()); }
    bool is_carved_garden() const;

    // The offscreen picture (1600 x 1760 pixels), painted now when a repaint is due.
    const QImage& board_picture();
    bool is_paint_pending() const { return paint_pending_; }
    // In a tree, a repaint after the first is painted by background work on a
    // copy of the board, the previous picture shown until it is taken up.
    bool is_painting_in_background() const { return background_generation_ != 0; }
    void paint_board(QPainter& painter);
    // Only the snakes, in mapping order, as the paint draws them.
    void paint_snakes(QPainter& painter);
    void draw(Painter& painter) override;

    // Pictures may be replaced, for previews and tests; a null image removes one.
    void set_collection_table(const QImage& image)
    {
        collection_table_ = image;
        table_pending_ = false;
    }
    void set_wood_texture(const QImage& image)
    {
        wood_texture_ = image;
        wood_pending_ = false;
    }
    void set_exclusive_floor(const QImage& image) { exclusive_floor_ = image; }
    void set_natural_head(const QImage& image) { natural_head_ = image; }
    void set_colorful_heads(const QImage& atlas, const QList<QRectF>& rects);
    // In the order of the detail pictures: walnut, honey, ivory cells; emerald, copper, ivory heads.
    void set_cell_textures(const std::array<QImage, 3>& images) { cell_textures_ = images; }
    void set_head_textures(const std::array<QImage, 3>& images) { head_textures_ = images; }
    bool has_exclusive_floor() const { return !exclusive_floor_.isNull(); }
    int colorful_head_count() const { return int(colorful_heads_.size()); }
    bool load_colorful_heads();

    // What the paint chooses, for tests.
    std::array<QColor, 3> surface_colors() const;
    QColor brass() const;
    QColor cell_fill(int cell) const;
    QString cell_material() const;
    static bool is_light_cell(int cell);
    static QRectF number_rect(int cell);
    static QRectF colorful_head_rect(QSizeF picture);
    static double skin_noise(double v);
    static QString fa(int number);
    static QColor seat_ink(int color_index);

signals:
    void repainted();

protected:
    void ready() override;

private:
    enum class CellKind { Tile, Collection, Enamel };
    struct NumberGlyphs {
        QPainterPath fill;
        QPainterPath outline;
    };
    static NumberGlyphs number_glyphs(int cell);
    struct HeadPicture {
        QImage picture;
    };

    static int as_int(const QVariant& value);
    static bool same_mapping(const Mapping& a, const Mapping& b);
    static bool same_aspect(double a, double b);
    QList<QPair<int, int>> integer_transports() const;
    struct StartPictures {
        QImage natural_head;
        QImage wood;
        bool wood_is_walnut = false;
        QImage exclusive_floor;
        QImage head_atlas;
        QList<QRectF> head_rects;
    };
    static StartPictures decode_start_pictures();
    static std::optional<QList<QRectF>> colorful_head_rects();
    void adopt_start_pictures(const StartPictures& pictures);
    void load_start_pictures();
    void load_skin_pictures();
    void adopt_skin_pictures(const SnakesBoard& copy);
    void invalidate_cache();
    void paint_in_background();
    std::unique_ptr<SnakesBoard> painting_copy() const;

    // Layers of the paint.
    void paint_backing(QPainter& p);
    void paint_exclusive_floor(QPainter& p);
    void paint_dock_tray(QPainter& p);
    void paint_docks(QPainter& p);
    void paint_drawn_frame(QPainter& p);
    CellKind cell_kind() const;
    void draw_cell(QPainter& p, int cell);
    void draw_tile_cell(QPainter& p, int cell, const QRectF& square);
    void draw_collection_cell(QPainter& p, int cell, const QRectF& square);
    void draw_enamel_cell(QPainter& p, int cell, const QRectF& square);
    void draw_carved_wood(QPainter& p, int cell, const QColor& fill, const QRectF& square);
    void draw_cell_finish(QPainter& p, int cell, QPointF origin);
    void draw_number(QPainter& p, int cell);
    void draw_ladder(QPainter& p, int from, int to, const QColor& accent);
    void draw_finish_medallion(QPainter& p, QPointF centre, const QColor& brass);
    void draw_rosette(QPainter& p, QPointF centre, const QColor& brass, double radius);
    void box(QPainter& p, const QRectF& rect, const QColor& fill, const QColor& edge, double radius);
    void square_box(QPainter& p, const QRectF& rect, const QColor& fill, const QColor& edge);
    void squash_about(QPainter& p, QPointF centre) const;

    // Snakes.
    void draw_snake(QPainter& p, int from, int to, int seed);
    void draw_tube(QPainter& p, const QList<QPointF>& path, const QList<QPointF>& normals,
        const QList<double>& widths, double left, double right, const QColor& color_left, const QColor& color_right);
    void draw_skin_band(QPainter& p, const QList<QPointF>& path, const QList<QPointF>& normals,
        const QList<double>& widths, double left, double right, const QColor& color, int bands = 1);
    void draw_indexed_mesh(QPainter& p, SnakeMesh mesh);
    void draw_saddle(QPainter& p, const SnakeShape& shape, int i, const QColor& colour, int seed);
    void draw_head(QPainter& p, const SnakeShape& shape, int from, int seed, const QColor& colour);
    void draw_drawn_head(QPainter& p, QPointF head, QPointF forward, const QColor& colour);
    QPointF head_anchor(int from, QPointF forward) const;

    Mapping transports_;
    QString surface_ = QStringLiteral("dream");
    QString app_material_ = QStringLiteral("theme_classic");
    MaterialPalette palette_;
    QList<int> pawn_colors_ { 0, 1, 2, 3 };
    double glyph_aspect_ = 1.0;
    // Set once in a tree: the first paint then has the start pictures, decoded
    // in the background meanwhile or, when the paint comes first, right then.
    bool start_pictures_wanted_ = false;
    double painted_aspect_ = 0.0;
    int configuration_revision_ = 0;
    int cache_generation_ = 0;
    bool paint_pending_ = true;

    QImage wood_texture_;
    bool wood_is_walnut_ = false;
    QImage collection_table_;
    // Set by a configure, until the skin's own table and surface are decoded.
    bool table_pending_ = false;
    bool wood_pending_ = false;
    QImage exclusive_floor_;
    QImage natural_head_;
    std::array<QImage, 3> cell_textures_;
    std::array<QImage, 3> head_textures_;
    QList<HeadPicture> colorful_heads_;

    QHash<QString, std::shared_ptr<StyleBoxFlat>> boxes_;
    QHash<int, SnakeShape> serpent_geometry_;
    QHash<QString, VisualRoute> visual_transport_cache_;
    QSet<QString> failed_plans_;
    std::vector<SnakeMesh> meshes_;
    QImage picture_;
    int background_generation_ = 0;
};
