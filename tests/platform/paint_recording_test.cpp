/*
 * Checks that drawing captured in a PaintRecording comes out the same when played onto an image,
 * and that the bounds it reports fit. The tests draw straight to an image or work out the expected
 * pixels, then record, play and compare. Each painter lives in its own block, because it must have
 * finished before its image is read or its recording played.
 */
#include "platform/draw/paint_recording.h"

#include <QFont>
#include <QImage>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {
QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Mixes right-to-left words, digits and Latin letters, so shaping and reordering both take part.
// The font and layout die on return, so a recording played later has to hold all it needs.
void draw_sentence(QPainter& p, QPointF at)
{
    QFont font("Noto Sans Arabic");
    font.setPixelSize(28);
    QTextLayout layout(QString::fromUtf8("سلام دنیا ۱۲۳ hello"), font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(400);
    layout.endLayout();
    p.setPen(Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    layout.draw(&p, at);
}

QRect ink(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}
}

TEST(PaintRecording, ShapedTextReplaysWhereItWasDrawn)
{
    QImage direct = blank(QSize(420, 60));
    {
        QPainter p(&direct);
        draw_sentence(p, QPointF(10, 10));
    }
    PaintRecording recording;
    {
        QPainter p(&recording);
        draw_sentence(p, QPointF(10, 10));
    }
    QImage replay = blank(QSize(420, 60));
    {
        QPainter p(&replay);
        recording.play(p);
    }
    const QRect a = ink(direct), b = ink(replay);
    // Two empty boxes would agree with each other, so the direct drawing must have left ink.
    ASSERT_FALSE(a.isEmpty());
    EXPECT_LE(std::abs(a.left() - b.left()), 1);
    EXPECT_LE(std::abs(a.right() - b.right()), 1);
    EXPECT_TRUE(recording.bounds().contains(QRectF(b)));
}

TEST(PaintRecording, OpacityAndTransformMultiplyThePlayers)
{
    PaintRecording recording;
    {
        QPainter p(&recording);
        p.setOpacity(0.5);
        p.translate(10, 0);
        p.fillRect(QRectF(0, 0, 10, 10), Qt::black);
    }
    // The fill covers x 10 to 20 and y 0 to 10, and the expected box allows one more unit around
    // it, cut off at zero.
    EXPECT_EQ(recording.bounds().toAlignedRect().intersected(QRect(0, 0, 100, 100)), QRect(9, 0, 12, 11).intersected(QRect(0, 0, 100, 100)));
    QImage image = blank(QSize(60, 30));
    {
        QPainter p(&image);
        p.setOpacity(0.5);
        p.scale(2, 2);
        recording.play(p);
    }
    // Both opacities multiply to 0.25, and black at that strength over white gives 255 * 0.75 =
    // 191. The fill lands at x 20 to 40, so pixel 25 is inside and pixel 15 outside.
    EXPECT_NEAR(qGray(image.pixel(25, 5)), 191, 3);
    EXPECT_EQ(qGray(image.pixel(15, 5)), 255);
}

TEST(PaintRecording, PenWidthAndRecordedClipShapeTheBounds)
{
    PaintRecording recording;
    {
        QPainter p(&recording);
        p.setPen(QPen(Qt::black, 10));
        p.drawLine(QPointF(0, 50), QPointF(100, 50));
        p.setClipRect(QRectF(200, 0, 10, 10));
        p.fillRect(QRectF(150, 0, 100, 100), Qt::red);
    }
    const QRectF b = recording.bounds();
    // Half of the pen's 10 lies on each side of y 50, hence 45 to 55; the clip ends at 210, hence
    // the limit for a fill that runs to 250.
    EXPECT_LE(b.top(), 45);
    EXPECT_GE(b.bottom(), 55);
    EXPECT_LE(b.right(), 212);
    QImage image = blank(QSize(300, 120));
    {
        QPainter p(&image);
        recording.play(p);
    }
    EXPECT_EQ(image.pixelColor(205, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(160, 50), QColor(Qt::white));
}

TEST(PaintRecording, GlyphRunsRecordedAsGlyphsReplayExactly)
{
    QFont font("Noto Sans Arabic");
    font.setPixelSize(24);
    QTextLayout layout(QString::fromUtf8("نوبت شما ۴"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    // When record_glyph_run returns false, the run is drawn the normal way; with record off the
    // attempt is skipped.
    auto draw = [&](QPainter& p, bool record) {
        p.translate(5, 5);
        p.setPen(Qt::black);
        for (const QGlyphRun& run : runs)
            if (!record || !PaintRecording::record_glyph_run(p, QPointF(0, 0), run))
                p.drawGlyphRun(QPointF(0, 0), run);
    };
    QImage direct = blank(QSize(200, 50));
    {
        QPainter p(&direct);
        EXPECT_FALSE(PaintRecording::record_glyph_run(p, {}, runs.first())) << "only a painter on a recording";
        draw(p, false);
    }
    PaintRecording recording;
    {
        QPainter p(&recording);
        draw(p, true);
    }
    QImage replay = blank(QSize(200, 50));
    {
        QPainter p(&replay);
        recording.play(p);
    }
    EXPECT_EQ(direct, replay);
    EXPECT_TRUE(recording.bounds().contains(QRectF(ink(replay))));
}
