/*
 * Runs small per-pixel colour functions through PixelProgram and checks the images they yield: the
 * coordinates passed in, the alpha handling of input and output, the cache and the refusal of
 * unusable input. The cache is shared between programs, so the test that counts calls clears it
 * first.
 */
#include "platform/draw/pixel_program.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {
// Returns straight alpha; the program premultiplies when it stores the pixel. It may run on
// several threads at once, so it keeps no state.
MeshColor gradient(float u, float v, MeshColor, std::span<const float> parameters)
{
    const float alpha = parameters.empty() ? 1.0f : parameters[0];
    return {u, v, 0.25f, alpha};
}
}

TEST(RasterPixelProgram, ShadesEveryPixelByItsPlace)
{
    PixelProgram::clear_cache();
    const PixelProgram program("gradient", gradient);
    const float half[] = {0.5f};
    // Large enough to be spread over threads.
    const QImage image = program.run(QSize(300, 200), half);
    ASSERT_EQ(image.size(), QSize(300, 200));
    ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    for (const QPoint at : {QPoint(0, 0), QPoint(299, 199), QPoint(150, 17), QPoint(3, 180)}) {
        const QRgb pixel = image.pixel(at);
        EXPECT_NEAR(qAlpha(pixel), 128, 1);
        // u is taken at the pixel's centre: x 150 gives 150.5 / 300, which the alpha then halves,
        // for a stored red of about 64.
        EXPECT_NEAR(qRed(pixel), (at.x() + 0.5) / 300 * 0.5 * 255, 1) << "premultiplied";
        EXPECT_NEAR(qGreen(pixel), (at.y() + 0.5) / 200 * 0.5 * 255, 1);
        EXPECT_NEAR(qBlue(pixel), 0.25 * 0.5 * 255, 1);
    }
}

TEST(RasterPixelProgram, ReadsTheSourceWithStraightAlpha)
{
    QImage source(4, 4, QImage::Format_ARGB32);
    source.fill(QColor(200, 100, 50, 128));
    const PixelProgram invert("invert", [](float, float, MeshColor c, std::span<const float>) {
        return MeshColor{1 - c.r, 1 - c.g, 1 - c.b, c.a};
    });
    const QImage image = invert.run(source);
    const QColor pixel = image.pixelColor(1, 1);
    // 200 becomes 255 - 200 = 55. Had the function been given premultiplied red, about 100, the
    // result would be near 155.
    EXPECT_NEAR(pixel.red(), 55, 2);
    EXPECT_NEAR(pixel.green(), 155, 2);
    EXPECT_NEAR(pixel.blue(), 205, 2);
    EXPECT_NEAR(pixel.alpha(), 128, 1);
}

TEST(RasterPixelProgram, SameInputsAreServedFromTheCache)
{
    PixelProgram::clear_cache();
    std::atomic<int> calls{0};
    const PixelProgram program("counted", [&calls](float u, float, MeshColor, std::span<const float> p) {
        ++calls;
        return MeshColor{u, p.empty() ? 0.0f : p[0], 0, 1};
    });
    const float first[] = {0.1f}, second[] = {0.9f};
    const QImage a = program.run(QSize(10, 10), first);
    EXPECT_EQ(calls, 100);
    const QImage again = program.run(QSize(10, 10), first);
    EXPECT_EQ(calls, 100);
    EXPECT_EQ(a, again);
    program.run(QSize(10, 10), second);
    program.run(QSize(10, 11), first);
    // The changed parameter costs 100 calls and the new size 110, on top of the first 100; the
    // repeat costs none.
    EXPECT_EQ(calls, 310);

    // A changed picture is a new input, even at the same address.
    QImage source(10, 10, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::red);
    program.run(source, first);
    source.setPixel(0, 0, qRgb(0, 0, 255));
    program.run(source, first);
    EXPECT_EQ(calls, 510);

    // Another program with the same name is another program.
    const PixelProgram twin("counted", [](float, float, MeshColor, std::span<const float>) { return MeshColor{}; });
    // Size and parameters match an earlier entry, so only the program's identity keeps them apart;
    // a default MeshColor is opaque white.
    EXPECT_EQ(twin.run(QSize(10, 10), first).pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_GE(PixelProgram::cached_count(), 5);
}

TEST(RasterPixelProgram, RefusesEmptyAndOversizedImages)
{
    const PixelProgram program("gradient", gradient);
    EXPECT_TRUE(program.run(QSize(0, 10)).isNull());
    EXPECT_TRUE(program.run(QSize(-5, 10)).isNull());
    EXPECT_TRUE(program.run(QSize(PixelProgram::MAX_SIDE + 1, 1)).isNull());
    EXPECT_TRUE(program.run(QImage()).isNull());
    EXPECT_TRUE(PixelProgram("empty", nullptr).run(QSize(4, 4)).isNull());
}
