/*
 * Paints the themed backdrop into plain images, without a scene, and examines the pixels. Most
 * tests go through painted(), while the line test calls draw_pattern() directly so that only the
 * pattern leaves marks. The last test puts all its themes side by side in one picture for viewing.
 */
#include "shell/material_background.h"
#include "shell/catalog/materials.h"

#include <QDir>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {
QImage painted(MaterialBackground& background, QSize size = QSize(270, 480))
{
    // The image starts transparent, so an opaque pixel afterwards was covered by the backdrop
    // itself.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    background.paint_background(p, size.width(), size.height());
    return image;
}
}

TEST(MaterialBackground, MatchBackdropUsesGrainInsteadOfThePhoto)
{
    MaterialBackground background;
    EXPECT_TRUE(background.shows_photo());
    background.set_match_wood(true);
    EXPECT_FALSE(background.shows_photo());
    EXPECT_EQ(background.drawn_palette().material, "wood");
    // Wood stands in only for the default look; a theme with its own material keeps that material,
    // still without the photo.
    background.set_theme_id("theme_glass");
    EXPECT_FALSE(background.shows_photo());
    EXPECT_EQ(background.drawn_palette().material, Materials::palette("theme_glass").material);
}

TEST(MaterialBackground, EachMaterialPaintsItsOwnPattern)
{
    QList<QImage> pictures;
    for (const char* theme : { "theme_classic", "theme_porcelain", "theme_glass", "theme_jade" }) {
        MaterialBackground background;
        background.set_theme_id(theme);
        background.set_match_wood(true);
        const QImage image = painted(background);
        EXPECT_EQ(image.pixelColor(135, 240).alpha(), 255) << theme;
        // Compared with all earlier pictures, so the four themes are checked in all six pairs.
        for (const QImage& other : pictures)
            EXPECT_NE(image, other) << theme;
        pictures.append(image);
    }
}

TEST(MaterialBackground, PatternLinesPassThroughTheirPoints)
{
    const double w = 540, h = 960;
    MaterialPalette palette = Materials::palette("theme_jade");
    // Six waves lie 192 pixels apart and swing by up to 19. For wave 0 and n = 1 the point is
    // about (77.1, 18.7).
    const auto waves = [&] {
        QList<QPointF> points;
        for (int i = 0; i < 6; ++i)
            for (int n = 0; n <= 7; ++n)
                points << QPointF(n * w / 7, i * h / 5 + 19 * std::sin(1.4 * n + 2.1 * i));
        return points;
    };
    // Thirty upright lines stand about 18.6 pixels apart and sway by up to 6, with a point every
    // 80 pixels down.
    const auto grain = [&] {
        QList<QPointF> points;
        for (int i = 0; i < 30; ++i)
            for (int n = 0; n <= 12; ++n)
                points << QPointF(i * w / 29 + 6 * std::sin(0.7 * n + 1.6 * i), n * h / 12);
        return points;
    };
    for (const auto& [material, points] : { std::pair { QString("velvet"), waves() }, std::pair { QString("wood"), grain() } }) {
        palette.material = material;
        QImage image(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        MaterialBackground::draw_pattern(p, palette, w, h);
        p.end();
        for (const QPointF& at : points) {
            // Some points fall outside the picture, such as wave 0 at n = 3 with y near -16.6, and
            // have no pixel to test.
            if (at.x() < 0 || at.y() < 0 || at.x() > w || at.y() > h)
                continue;
            // Points on the far edge, x = 540 for example, are read from the last column, 539.
            const QPoint pixel(std::min(int(at.x()), int(w) - 1), std::min(int(at.y()), int(h) - 1));
            // The curve has to run through the points; one that merely used them as control points
            // would miss some.
            EXPECT_GT(image.pixelColor(pixel).alpha(), 0)
                << material.toStdString() << " misses " << at.x() << ", " << at.y();
        }
    }
}

TEST(MaterialBackground, GlowIsLightestInTheMiddleWhateverTheHeight)
{
    MaterialBackground background;
    background.set_theme_id("theme_jade");
    // The middle row moves from 240 to 585, so a glow placed at a fixed height would fail for the
    // taller picture.
    for (int height : { 480, 1170 }) {
        const QImage image = painted(background, QSize(270, height));
        const QColor top = image.pixelColor(135, 2);
        const QColor middle = image.pixelColor(135, height / 2);
        EXPECT_GT(middle.lightness(), top.lightness()) << height;
    }
}

TEST(MaterialBackground, SheetOfEveryTheme)
{
    const QStringList themes { "theme_classic", "theme_porcelain", "theme_glass", "theme_crystal", "theme_stone",
        "theme_ceramic", "theme_jade", "theme_rose" };
    QImage sheet(270 * themes.size(), 480, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sheet);
    for (int i = 0; i < themes.size(); ++i) {
        MaterialBackground background;
        background.set_theme_id(themes[i]);
        painter.drawImage(QPoint(270 * i, 0), painted(background));
    }
    const QString folder = qEnvironmentVariable("DORVAK_TEST_OUTPUT", QDir::tempPath());
    // Saving does not create folders, so the output folder is made first.
    QDir().mkpath(folder);
    EXPECT_TRUE(sheet.save(folder + "/material-background-sheet.png"));
}
