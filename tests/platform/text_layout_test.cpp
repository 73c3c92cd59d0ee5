/*
 * Checks text layout by measuring it and by looking at the pixels it draws, mostly with one
 * sentence that mixes Persian, a Latin word and Persian digits. A test fills a TextSpec, gets a
 * shared layout from TextLayout::layout, and asks it for lines, rectangles and caret places or
 * draws it through render. ink then reduces an image to the box of its visible pixels, which is
 * compared with the rectangle the text was given. Layouts come from a cache shared by the whole
 * process, so the test that changes its capacity puts it back. The last test covers the font
 * lookup.
 */
#include "platform/draw/font_library.h"
#include "platform/draw/paint_recording.h"
#include "platform/draw/text_layout.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

namespace {

const QString SENTENCE = QStringLiteral("نوبت Ali با ۱۲۵ مهره");

QFont app_font(int size = 24) { return FontLibrary::font("fonts/Narengi-Regular.ttf", size); }

// Fills in only text, font and width; all other fields keep their defaults, and tests change them
// on the returned copy before asking for a layout.
TextSpec spec_for(const QString& text, qreal width = 0)
{
    TextSpec spec;
    spec.text = text;
    spec.font = app_font();
    spec.width = width;
    return spec;
}

// Text is white and its outline black unless a test says otherwise, which is what lets the pixel
// counters tell the two apart.
QImage render(const TextLayout& layout, QSize size, const QRectF& rect, qreal outline = 0,
              QColor fill = Qt::white)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    layout.draw(painter, rect, fill, outline, Qt::black);
    painter.end();
    return image;
}

// The box of pixels with real coverage; empty when nothing was drawn.
QRect ink(const QImage& image, int alpha = 80)
{
    // Starts as a null rectangle, and uniting a null QRect with another gives the other, so the
    // first pixel found sets the box. Its right and bottom are inclusive: a lone pixel at x 7
    // gives left and right 7.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) >= alpha)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Leaves out everything inside the fill's bounding box, so outline between the letters is not
// counted, only what reaches beyond the text as a whole.
int dark_pixels_outside(const QImage& image, const QRect& fill_ink)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 200 && qRed(p) < 60 && !fill_ink.contains(x, y))
                ++count;
        }
    }
    return count;
}

}

TEST(TextLayout, PersianSentenceRunsRightToLeftWithItsDigitsAndLatinWord)
{
    const auto layout = TextLayout::layout(spec_for(SENTENCE));
    ASSERT_TRUE(layout->is_right_to_left());
    ASSERT_EQ(layout->line_count(), 1);
    const QRectF rect(0, 0, 400, 50);
    const QRect box = ink(render(*layout, QSize(400, 50), rect));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.right(), 400 - 4) << "Persian starts at the right";
    EXPECT_NEAR(box.width(), layout->size().width(), 6);

    // Gives the caret's x before the first occurrence of a piece. Each piece must occur in
    // SENTENCE, since indexOf returns -1 otherwise. For example "li" is at index 6, just after the
    // A, and so is measured inside the Latin word.
    const auto x_at = [&](const QString& piece) {
        return layout->cursor_rect(int(SENTENCE.indexOf(piece)), rect).x();
    };
    // Words in logical order sit right to left, each measured inside itself because a
    // caret between two directions has two places; the number and the Latin word keep
    // their own left-to-right order.
    EXPECT_GT(x_at("وبت"), x_at("li"));
    EXPECT_GT(x_at("li"), x_at("ا ۱"));
    EXPECT_GT(x_at("ا ۱"), x_at("۲۵"));
    EXPECT_GT(x_at("۲۵"), x_at("هره"));
    EXPECT_LT(x_at("۲۵"), x_at("۵"));
    EXPECT_LT(x_at("li"), x_at("i"));
}

TEST(TextLayout, NarrowWidthElidesAndStaysInside)
{
    TextSpec spec = spec_for(SENTENCE, 120);
    spec.ellipsis = true;
    const auto layout = TextLayout::layout(spec);
    ASSERT_EQ(layout->line_count(), 1);
    EXPECT_TRUE(layout->is_elided());
    EXPECT_TRUE(layout->line_text(0).endsWith(QChar(0x2026)));
    // Dropping the ellipsis and any space before it must leave an unchanged beginning of the
    // sentence.
    EXPECT_TRUE(SENTENCE.startsWith(layout->line_text(0).chopped(1).trimmed()));
    EXPECT_LE(layout->size().width(), 120.01);

    // The rectangle runs from 50 to 170 with 50 free on both sides, so ink that left it would be
    // seen and not cut off by the image. The right end must be reached, as the text runs right to
    // left.
    const QRect box = ink(render(*layout, QSize(220, 50), QRectF(50, 0, 120, 50)));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 50);
    EXPECT_LE(box.right(), 170);
    EXPECT_GE(box.right(), 170 - 4);

    // Without an ellipsis the width does not shorten the line; it runs past 120.
    spec.ellipsis = false;
    EXPECT_FALSE(TextLayout::layout(spec)->is_elided());
    EXPECT_GT(TextLayout::layout(spec)->size().width(), 120);
}

TEST(TextLayout, WordWrapBreaksWithinTheWidthAndLimitsLines)
{
    TextSpec spec = spec_for(SENTENCE + " " + SENTENCE + " " + SENTENCE, 150);
    spec.wrap = TextSpec::Wrap::Word;
    const auto wrapped = TextLayout::layout(spec);
    ASSERT_GE(wrapped->line_count(), 3);
    EXPECT_FALSE(wrapped->is_elided());
    for (int i = 0; i < wrapped->line_count(); ++i)
        EXPECT_LE(wrapped->line_rect(i, QRectF(0, 0, 150, 400)).width(), 150.01) << i;
    EXPECT_GT(wrapped->size().height(), 2.5 * TextLayout::layout(spec_for(SENTENCE))->size().height());

    spec.max_lines = 2;
    spec.ellipsis = true;
    const auto limited = TextLayout::layout(spec);
    EXPECT_EQ(limited->line_count(), 2);
    EXPECT_TRUE(limited->is_elided());
    EXPECT_TRUE(limited->line_text(1).endsWith(QChar(0x2026)));

    // 0 lifts the line limit, so that only the height decides. Two and a half lines of height have
    // room for two whole lines.
    spec.max_lines = 0;
    spec.max_height = wrapped->line_rect(0, {}).height() * 2.5;
    EXPECT_EQ(TextLayout::layout(spec)->line_count(), 2);

    spec.line_spacing = 10;
    // Both limits are now off, so the text breaks as in wrapped, and the only difference is 10 for
    // each gap between lines: three lines would add 20.
    spec.max_height = 0;
    const auto spaced = TextLayout::layout(spec);
    EXPECT_NEAR(spaced->size().height(), wrapped->size().height() + 10 * (wrapped->line_count() - 1), 0.5);
}

TEST(TextLayout, NewlinesStartParagraphsWithTheirOwnDirection)
{
    // The first paragraph starts at the left and the second at the right, so direction is found
    // for each paragraph and not once for the whole text. The newline belongs to neither line.
    const auto layout = TextLayout::layout(spec_for("Score\n" + SENTENCE));
    ASSERT_EQ(layout->line_count(), 2);
    const QRectF rect(0, 0, 400, 100);
    EXPECT_LT(layout->line_rect(0, rect).left(), 1);
    EXPECT_GT(layout->line_rect(1, rect).right(), 399);
    EXPECT_EQ(layout->line_text(1), SENTENCE);
}

TEST(TextLayout, HorizontalAlignmentHonoursDirection)
{
    using A = TextSpec::Align;
    using D = TextSpec::Direction;
    struct Case {
        QString text;
        D direction;
        A align;
        QString side;
    };
    // Start and End follow the direction, while Left, Right and Center do not. A direction set in
    // the spec wins over the one found in the text, as the two cases before the last show.
    const QList<Case> cases {
        {SENTENCE, D::Auto, A::Start, "right"},  {SENTENCE, D::Auto, A::End, "left"},
        {SENTENCE, D::Auto, A::Left, "left"},    {SENTENCE, D::Auto, A::Center, "centre"},
        {"Hello", D::Auto, A::Start, "left"},    {"Hello", D::Auto, A::End, "right"},
        {"Hello", D::RightToLeft, A::Start, "right"}, {SENTENCE, D::LeftToRight, A::Start, "left"},
        {"Hello", D::Auto, A::Right, "right"},
    };
    for (const Case& c : cases) {
        TextSpec spec = spec_for(c.text);
        spec.direction = c.direction;
        spec.align = c.align;
        const QRect box = ink(render(*TextLayout::layout(spec), QSize(400, 50), QRectF(0, 0, 400, 50)));
        ASSERT_FALSE(box.isEmpty()) << c.text.toStdString();
        // The middle of the ink and not of the layout, so a tolerance of 6 allows for the empty
        // space beside the outer glyphs.
        const int centre = (box.left() + box.right()) / 2;
        if (c.side == "right")
            EXPECT_GE(box.right(), 395) << c.text.toStdString() << int(c.align);
        else if (c.side == "left")
            EXPECT_LE(box.left(), 5) << c.text.toStdString() << int(c.align);
        else
            EXPECT_NEAR(centre, 200, 6) << c.text.toStdString();
    }
}

TEST(TextLayout, VerticalAlignmentPlacesTheBlockInTheRectangle)
{
    TextSpec spec = spec_for("Hello");
    const QRectF rect(0, 0, 200, 200);
    const qreal h = TextLayout::layout(spec)->size().height();
    spec.valign = TextSpec::VAlign::Center;
    // The free height is split in two: a block 30 high in 200 would start at 85.
    EXPECT_NEAR(TextLayout::layout(spec)->block_rect(rect).top(), (200 - h) / 2, 0.01);
    spec.valign = TextSpec::VAlign::Bottom;
    EXPECT_NEAR(TextLayout::layout(spec)->block_rect(rect).bottom(), 200, 0.01);
    const QRect box = ink(render(*TextLayout::layout(spec), QSize(200, 200), rect));
    EXPECT_GT(box.top(), 120);
}

TEST(TextLayout, OutlineInksAroundTheFill)
{
    const auto layout = TextLayout::layout(spec_for(SENTENCE));
    // 10 free on each side leaves room for the outline of 3, which would otherwise be cut off at
    // the image's edge.
    const QRectF rect(10, 10, 400, 60);
    const QImage plain = render(*layout, QSize(420, 80), rect);
    const QImage outlined = render(*layout, QSize(420, 80), rect, 3);
    const QRect fill_box = ink(plain);
    const QRect outline_box = ink(outlined);
    EXPECT_GT(dark_pixels_outside(outlined, fill_box), 100);
    // One less than the outline's 3, because the outermost pixels may be too faint for ink to
    // count.
    EXPECT_LE(outline_box.left(), fill_box.left() - 2);
    EXPECT_GE(outline_box.right(), fill_box.right() + 2);
    EXPECT_LE(outline_box.top(), fill_box.top() - 2);
    // The fill stays on top: the glyph cores are still white.
    int white = 0;
    for (int y = fill_box.top(); y <= fill_box.bottom(); ++y)
        for (int x = fill_box.left(); x <= fill_box.right(); ++x)
            white += qRed(outlined.pixel(x, y)) > 240 && qAlpha(outlined.pixel(x, y)) > 240;
    EXPECT_GT(white, 50);

    // A translucent outline keeps its own alpha all round, never piling up.
    QImage faint(QSize(420, 80), QImage::Format_ARGB32_Premultiplied);
    faint.fill(Qt::transparent);
    QPainter painter(&faint);
    // The transparent fill leaves only the outline to measure. If overlapping parts were blended
    // one over another, two layers of alpha 100 would already give about 161.
    layout->draw(painter, rect, Qt::transparent, 3, QColor(0, 0, 0, 100));
    painter.end();
    int most = 0;
    for (int y = 0; y < faint.height(); ++y)
        for (int x = 0; x < faint.width(); ++x)
            most = std::max(most, qAlpha(faint.pixel(x, y)));
    EXPECT_NEAR(most, 100, 3);
}

TEST(TextLayout, RecordedDrawingReplaysLikeDirectDrawing)
{
    TextSpec spec = spec_for(SENTENCE + " " + SENTENCE, 260);
    spec.wrap = TextSpec::Wrap::Word;
    const auto layout = TextLayout::layout(spec);
    const QRectF rect(10, 10, 260, 120);
    // Records at scale 1 and replays at 2, so a recording that had turned the text into pixels too
    // early would differ from the direct drawing. The recorder must end before the replay, as that
    // completes the recording.
    const auto replayed = [&](auto& recording, qreal outline) {
        QPainter recorder(&recording);
        layout->draw(recorder, rect, Qt::white, outline, Qt::black);
        recorder.end();
        QImage image(560, 280, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(2, 2);
        // The two recordings take the painter differently, one by pointer and one by reference. if
        // constexpr drops the branch that does not fit the type, which a plain if would still
        // compile.
        if constexpr (std::is_same_v<std::decay_t<decltype(recording)>, QPicture>)
            recording.play(&painter);
        else
            recording.play(painter);
        return image;
    };
    for (qreal outline : {0.0, 2.0}) {
        // 560 by 280 is twice the rectangle of 260 by 120 with 10 added on each side.
        QImage direct(560, 280, QImage::Format_ARGB32_Premultiplied);
        direct.fill(Qt::transparent);
        QPainter painter(&direct);
        painter.scale(2, 2);
        layout->draw(painter, rect, Qt::white, outline, Qt::black);
        painter.end();
        QPicture picture;
        PaintRecording recording;
        for (const QImage& copy : {replayed(picture, outline), replayed(recording, outline)}) {
            const QRect a = ink(direct);
            const QRect b = ink(copy);
            EXPECT_LE((a.topLeft() - b.topLeft()).manhattanLength(), 2) << outline;
            EXPECT_LE((a.bottomRight() - b.bottomRight()).manhattanLength(), 2) << outline;
            qint64 difference = 0;
            for (int y = 0; y < direct.height(); ++y)
                for (int x = 0; x < direct.width(); ++x)
                    difference += std::abs(qAlpha(direct.pixel(x, y)) - qAlpha(copy.pixel(x, y)));
            // The summed alpha difference is set against a fully opaque ink box, so the limit is
            // 3% whatever the size of the text.
            EXPECT_LT(double(difference) / (255.0 * a.width() * a.height()), 0.03) << outline;
        }
    }
}

TEST(TextLayout, LetterSpacingWidensTheLine)
{
    TextSpec spec = spec_for("Hello world");
    const qreal plain = TextLayout::layout(spec)->size().width();
    spec.letter_spacing = 2;
    // Eleven characters at 2 each add 22; the tolerance of 3 allows for one spacing more or less,
    // such as after the last character.
    EXPECT_NEAR(TextLayout::layout(spec)->size().width(), plain + 2 * 11, 3);
}

TEST(TextLayout, CursorAndHitTestAgree)
{
    const QRectF rect(0, 0, 400, 50);
    const QString latin = QStringLiteral("Hello world");
    const auto layout = TextLayout::layout(spec_for(latin));
    // Runs to size() inclusive, because a caret can also stand after the last character: 12 places
    // for 11 characters. Going from position to caret and back must give the same number at each.
    for (int position = 0; position <= latin.size(); ++position) {
        const QRectF caret = layout->cursor_rect(position, rect);
        EXPECT_GT(caret.height(), 10);
        EXPECT_EQ(layout->position_at(caret.center(), rect), position);
    }
    const auto persian = TextLayout::layout(spec_for(SENTENCE));
    // In right-to-left text position 0 is at the right edge and the end of the text is toward the
    // left.
    EXPECT_EQ(persian->position_at(QPointF(399, 20), rect), 0);
    EXPECT_EQ(persian->position_at(QPointF(1, 20), rect), SENTENCE.size());
    EXPECT_NEAR(persian->cursor_rect(0, rect).x(), 400, 1);
    // Empty text still has one line with a height, so a caret has a place to stand.
    const auto empty = TextLayout::layout(spec_for(QString()));
    EXPECT_EQ(empty->line_count(), 1);
    EXPECT_GT(empty->size().height(), 10);
    EXPECT_EQ(empty->position_at(QPointF(5, 5), QRectF(0, 0, 100, 40)), 0);
}

TEST(TextLayout, CacheSharesEqualSpecsAndStaysBounded)
{
    // Starts from an empty cache, without layouts left by earlier tests.
    TextLayout::clear_cache();
    const TextSpec spec = spec_for(SENTENCE);
    // Comparing addresses shows that the second call returned the same object and not an equal
    // one.
    EXPECT_EQ(TextLayout::layout(spec).get(), TextLayout::layout(spec).get());
    TextSpec other = spec;
    other.font.setPixelSize(30);
    EXPECT_NE(TextLayout::layout(spec).get(), TextLayout::layout(other).get());

    // Kept so that the small capacity does not last into other tests. EXPECT does not leave the
    // function on failure, so the capacity is put back in that case too.
    const int capacity = TextLayout::cache_capacity();
    TextLayout::set_cache_capacity(4);
    for (int i = 0; i < 10; ++i)
        TextLayout::layout(spec_for(QString::number(i)));
    EXPECT_LE(TextLayout::cache_count(), 4);
    TextLayout::set_cache_capacity(capacity);
}

TEST(FontLibrary, LoadsAppFontsByWeightAndFallsBackWhenMissing)
{
    const QFont regular = FontLibrary::font("fonts/Narengi-Regular.ttf", 20);
    const QFont bold = FontLibrary::font("fonts/Narengi-Bold.ttf", 20);
    EXPECT_FALSE(FontLibrary::family("fonts/Narengi-Regular.ttf").isEmpty());
    EXPECT_EQ(regular.pixelSize(), 20);
    EXPECT_GT(bold.weight(), regular.weight());
    EXPECT_GT(TextLayout::measure(spec_for("مهره")).width(), 0);
    TextSpec wide = spec_for("مهره‌ها به خانه رسیدند");
    wide.font = bold;
    TextSpec thin = wide;
    thin.font = regular;
    EXPECT_GT(TextLayout::measure(wide).width(), TextLayout::measure(thin).width());

    // Static because the handler below must convert to a plain function pointer and so cannot
    // capture; it can still reach a static variable.
    static int warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
        warnings += type == QtWarningMsg;
    });
    const QFont missing = FontLibrary::font("fonts/no-such-font.ttf", 17);
    // A second size of the same missing file must not warn again, so the warning goes with the
    // path and not with the size.
    FontLibrary::font("fonts/no-such-font.ttf", 30);
    // Put back before the checks; until then each Qt message is swallowed by the counter.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 1) << "one log line for a missing font, however often it is asked for";
    EXPECT_EQ(missing.pixelSize(), 17);
    // The substitute keeps the size asked for and takes the default family, while family() for the
    // same path stays empty, so a caller can tell that the file did not load.
    EXPECT_EQ(missing.family(), FontLibrary::default_font(17).family());
    EXPECT_TRUE(FontLibrary::family("fonts/no-such-font.ttf").isEmpty());
}
