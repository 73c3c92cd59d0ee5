#pragma once

#include "platform/scene/node2d.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// The table a match lies on: a lacquered walnut frame over the whole visible
// area, the skin's surface, engraved story bands above and below the board, a
// garden border and the darker well where the board, seats and die sit.
// Drawn once and kept as a picture until configure, draw_story or bounds change it.
class MatchTable : public Node2D {
    Q_OBJECT

public:
    static const QString WOOD_PATH;
    static const QString LEGACY_WOOD_PATH;
    static const QString GARDEN_PATH;
    static constexpr double MIN_STORY_MOVE = 0.5;

    MatchTable();

    void configure(const QString& skin, const QString& material, const QString& kind);
    void draw_story(double top, double bottom);

    QRectF bounds() const { return bounds_; }
    void set_bounds(const QRectF& bounds);
    QString board_skin() const { return board_skin_; }
    QString theme() const { return theme_; }
    QString game_kind() const { return game_kind_; }
    QString key() const { return key_; }
    double story_top() const { return story_top_; }
    double story_bottom() const { return story_bottom_; }
    // Times the picture was drawn, for tests of what redraws.
    int draw_count() const { return draw_count_; }

    void set_wood(const QImage& image) { wood_ = image; queue_redraw(); }
    void set_garden(const QImage& image) { garden_ = image; queue_redraw(); }
    bool has_wood() const { return !wood_.isNull(); }
    bool has_garden() const { return !garden_.isNull(); }
    bool has_story() const { return !story_.isNull(); }

    void draw(Painter& painter) override;
    void paint_table(QPainter& p);

    static void draw_panorama(QPainter& p, const QImage& texture, const QRectF& rect, double opacity, bool engraved);
    static void draw_garden(QPainter& p, const QImage& garden, const QRectF& rect, double opacity);
    static QImage engraved(const QImage& texture);

    // The pictures of a skin; any thread may make them.
    struct Pictures {
        QImage wood;
        QImage story;
        QImage story_floor;
        QImage garden;
    };
    static Pictures load(const QString& skin, bool with_garden);
    // True while a skin's pictures are being made in the background.
    bool loading() const { return loading_ticket_ != shown_ticket_; }

protected:
    void ready() override;

private:
    // In a tree the pictures are made in the background and shown when taken
    // up, the earlier ones staying meanwhile; outside one there is no frame to
    // wait for, and they are made at once.
    void ask_pictures();
    void take_pictures(const Pictures& pictures);
    void draw_walnut_frame(QPainter& p, const QColor& brass);
    void draw_medallion(QPainter& p, QPointF centre, const QColor& brass);

    QRectF bounds_ { 0, 0, 540, 960 };
    QString board_skin_ = QStringLiteral("dream");
    QString theme_ = QStringLiteral("theme_classic");
    QString game_kind_ = QStringLiteral("ludo");
    QString key_;
    double story_top_ = 100;
    double story_bottom_ = 780;
    int draw_count_ = 0;
    QImage wood_;
    QImage garden_;
    QImage story_;
    QImage story_floor_;
    quint64 loading_ticket_ = 0;
    quint64 shown_ticket_ = 0;
};
