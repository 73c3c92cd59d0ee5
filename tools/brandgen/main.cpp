#include "art/die.h"
#include "art/pawn.h"
#include "platform/draw/painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <cstdio>

namespace {
// The mark is laid out on 296 units, the size the intro shows it at, with its
// centre at the origin; two pixels a unit keep it sharp on a 1080 x 1920 screen.
constexpr int UNITS = 296;
constexpr double PIXELS_PER_UNIT = 2.0;
const QColor PAWN_TINT(0xd9, 0xa4, 0x41);
// A moment of the roll that shows three faces, the five in front.
constexpr double DIE_POSE = 0.25;
const QColor GLOW(0xe8, 0xc7, 0x7b);

void draw_glow(Painter& painter)
{
    QRadialGradient gradient(QPointF(0, -4), 140);
    QColor inner = GLOW;
    inner.setAlphaF(0.16f);
    QColor outer = GLOW;
    outer.setAlphaF(0.0f);
    gradient.setColorAt(0.0, inner);
    gradient.setColorAt(1.0, outer);
    painter.qpainter().fillRect(QRectF(-148, -148, 296, 296), gradient);
}

void draw_pawn(Painter& painter)
{
    painter.push();
    painter.translate(-53, 54);
    painter.scale(2.25);
    Pawn::draw_shadow_layers(painter, 0.0);
    const Texture figure = Pawn::figure_picture(QStringLiteral("pawn_classic"), PAWN_TINT, 2.25 * PIXELS_PER_UNIT);
    painter.draw_texture_rect(figure, Pawn::FIGURE_RECT);
    painter.pop();
}

void draw_die(Painter& painter)
{
    Die die;
    die.set_skin(QStringLiteral("dice_classic"));
    die.show_value(5);
    die.pose_at(DIE_POSE);
    painter.push();
    painter.translate(49, 28);
    painter.scale(1.7);
    die.draw(painter);
    painter.pop();
}

QImage make_brand_mark()
{
    const int side = int(UNITS * PIXELS_PER_UNIT);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Painter painter(&image);
    painter.qpainter().setRenderHint(QPainter::Antialiasing);
    painter.qpainter().setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(PIXELS_PER_UNIT);
    painter.translate(UNITS / 2.0, UNITS / 2.0);
    draw_glow(painter);
    draw_pawn(painter);
    draw_die(painter);
    return image;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: brandgen <brand-mark.png>\n");
        return 2;
    }
    if (!make_brand_mark().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "brandgen: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
