/*
 * Checks MeshDrawer by comparing its output, pixel by pixel, with the same star drawn directly by
 * TriangleRasterizer. The mesh goes straight to an image, into a QPicture or PaintRecording that
 * is played back, or through a scene item, and the reference uses the combined transform of that
 * route. The recording scale is shared by all tests, so those that change it leave it at 2.
 */
#include "platform/draw/mesh_drawer.h"
#include "platform/scene/node2d.h"
#include "platform/scene/scene_harness.h"
#include "platform/draw/paint_recording.h"
#include "platform/draw/painter.h"
#include "platform/draw/triangle_rasterizer.h"

#include <QPicture>
#include <QtMath>
#include <gtest/gtest.h>

#include <cmath>

namespace {
// Fan around vertex 0: the rim vertices 1 to 10 alternate between radius 20 and 8, and the modulo
// closes it, the last triangle being 0, 10, 1. Uneven colours make interpolation part of each
// comparison.
TriangleMesh star()
{
    TriangleMesh mesh;
    const int middle = mesh.add_vertex({0, 0}, {1, 1, 1, 1});
    for (int i = 0; i < 10; ++i) {
        const double angle = M_PI * i / 5, radius = i % 2 ? 8 : 20;
        mesh.add_vertex(radius * QPointF(std::cos(angle), std::sin(angle)), {i % 3 == 0 ? 1.0f : 0.2f, 0.5f, 0.8f, 1});
    }
    for (int i = 0; i < 10; ++i)
        mesh.add_triangle(middle, 1 + i, 1 + (i + 1) % 10);
    return mesh;
}

class MeshItem : public Node2D {
public:
    void draw(Painter& painter) override { MeshDrawer::draw(painter, star()); }
};

QImage blank()
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Returns the worst difference in a single stored channel. The loops follow the size of a, so b
// must be at least as large.
int largest_difference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}
}

TEST(RasterMeshDrawer, OnAnImageItDrawsAtDevicePixels)
{
    const QTransform place = QTransform::fromTranslate(50.3, 47.6).rotate(12).scale(1.7, 1.7);
    QImage expected = blank();
    TriangleRasterizer rasterizer(expected);
    rasterizer.set_transform(place);
    rasterizer.draw(star());

    QImage drawn = blank();
    {
        Painter painter(&drawn);
        painter.set_transform(place);
        MeshDrawer::draw(painter, star());
    }
    // No tolerance: the mesh has to be rasterized at the final device transform, since an image
    // resampled under this rotation would differ.
    EXPECT_EQ(largest_difference(drawn, expected), 0);
}

TEST(RasterMeshDrawer, RecordedMeshesReplayAtTheRecordingScale)
{
    MeshDrawer::set_recording_scale(2.0);
    QImage expected = blank();
    TriangleRasterizer rasterizer(expected);
    rasterizer.set_transform(QTransform::fromTranslate(50, 50).scale(2, 2));
    rasterizer.draw(star());

    QPicture picture;
    PaintRecording recording;
    for (QPaintDevice* device : std::initializer_list<QPaintDevice*>{&picture, &recording}) {
        Painter painter(device);
        MeshDrawer::draw(painter, star());
    }
    QImage from_picture = blank(), from_recording = blank();
    {
        QPainter painter(&from_picture);
        // Two pixels per unit match the recording scale and the shift is whole, so recorded pixels
        // fall on device pixels; the tolerance of 2 covers rounding.
        painter.setTransform(QTransform::fromTranslate(50, 50).scale(2, 2));
        picture.play(&painter);
    }
    {
        QPainter painter(&from_recording);
        painter.setTransform(QTransform::fromTranslate(50, 50).scale(2, 2));
        recording.play(painter);
    }
    EXPECT_LE(largest_difference(from_picture, expected), 2);
    EXPECT_LE(largest_difference(from_recording, expected), 2);
}

TEST(RasterMeshDrawer, AScaledItemCanAskForItsOwnResolution)
{
    // Recorded at 1.9 x 2 pixels per unit and replayed at that scale, as a die drawn at 1.9 is.
    const double scale = 3.8;
    QImage expected = blank();
    TriangleRasterizer rasterizer(expected);
    rasterizer.set_transform(QTransform::fromTranslate(50, 50).scale(scale / 2, scale / 2));
    rasterizer.draw(star());
    PaintRecording recording;
    {
        Painter painter(&recording);
        // Half scale recorded and 3.8 at replay leave 1.9 pixels per mesh unit, the scale of the
        // reference. The last argument of draw() stands in for the shared recording scale in this
        // one call.
        painter.scale(0.5);
        MeshDrawer::draw(painter, star(), {}, scale);
    }
    QImage replayed = blank();
    {
        QPainter painter(&replayed);
        painter.setTransform(QTransform::fromTranslate(50, 50).scale(scale, scale));
        recording.play(painter);
    }
    EXPECT_LE(largest_difference(replayed, expected), 2);
}

TEST(RasterMeshDrawer, ClipAndOpacityOfThePainterApply)
{
    QImage drawn = blank();
    {
        Painter painter(&drawn);
        painter.qpainter().setClipRect(QRect(0, 0, 50, 100));
        painter.set_opacity(0.5);
        painter.translate(50, 50);
        MeshDrawer::draw(painter, star());
    }
    // (55, 50) is inside the star but right of the clip; (45, 50) is inside both and keeps half of
    // its full alpha, 128.
    EXPECT_EQ(qAlpha(drawn.pixel(55, 50)), 0);
    EXPECT_NEAR(qAlpha(drawn.pixel(45, 50)), 128, 1);
}

TEST(RasterMeshDrawer, RecordingScaleRefusesNonsense)
{
    MeshDrawer::set_recording_scale(3.0);
    MeshDrawer::set_recording_scale(0.0);
    MeshDrawer::set_recording_scale(-1.0);
    MeshDrawer::set_recording_scale(std::nan(""));
    EXPECT_EQ(MeshDrawer::recording_scale(), 3.0);
    MeshDrawer::set_recording_scale(2.0);
}

TEST(RasterMeshDrawer, CanvasItemsShowMeshesAtTheWindowsScale)
{
    SceneHarness harness(QSize(1080, 1920));
    MeshDrawer::set_recording_scale(harness.window().design_scale());
    auto* root = harness.set_root(new Node2D);
    auto* item = root->add_new<MeshItem>();
    item->set_position({100, 100});
    harness.step();
    const QImage shown = harness.picture().convertToFormat(QImage::Format_ARGB32_Premultiplied);

    QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    TriangleRasterizer rasterizer(expected);
    rasterizer.set_transform(QTransform::fromScale(2, 2).translate(100, 100));
    rasterizer.draw(star());
    // The item's place (100, 100) is pixel (200, 200) at scale 2, and a radius of 40 pixels makes
    // this box. Its corner is 56 pixels from the centre, beyond the star, so it yields the plain
    // background.
    const QRect around(160, 160, 80, 80);
    QImage background(around.size(), QImage::Format_ARGB32_Premultiplied);
    background.fill(shown.pixel(around.topLeft()));
    QPainter(&background).drawImage(0, 0, expected.copy(around));
    EXPECT_LE(largest_difference(shown.copy(around), background), 3);
    MeshDrawer::set_recording_scale(2.0);
}
