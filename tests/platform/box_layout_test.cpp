/*
 * Checks the layout arithmetic on plain numbers, without building a scene. BoxLayout::fit turns
 * items and a total length into one offset and length per item, and BoxLayout::place then sets a
 * child inside one such span. The two helpers split spans into plain lists, so offsets and lengths
 * can be compared separately.
 */
#include "platform/scene/controls/box_layout.h"

#include <gtest/gtest.h>

namespace {

QList<double> offsets(const QList<BoxLayout::Span>& spans)
{
    QList<double> out;
    for (const auto& span : spans)
        out.append(span.offset);
    return out;
}

QList<double> lengths(const QList<BoxLayout::Span>& spans)
{
    QList<double> out;
    for (const auto& span : spans)
        out.append(span.length);
    return out;
}

}

TEST(BoxLayout, ExpandingItemsShareTheRestByRatio)
{
    // Two gaps and the fixed item take 40 of 140, leaving 100 to share 1:3 as 25 and 75. The
    // minimum of 10 counts inside the share and is not added to it.
    const auto spans = BoxLayout::fit({{20, false, 1}, {10, true, 1}, {10, true, 3}}, 140, 10, BoxLayout::ALIGNMENT_BEGIN);
    EXPECT_EQ(lengths(spans), (QList<double>{20, 25, 75}));
    EXPECT_EQ(offsets(spans), (QList<double>{0, 30, 65}));
}

TEST(BoxLayout, AnExpandingItemKeepsItsMinimumWhenItsShareIsSmaller)
{
    // Equal shares would be 50 each, below the first minimum of 70, so the other item gets the
    // remaining 30.
    const auto spans = BoxLayout::fit({{70, true, 1}, {0, true, 1}}, 100, 0, BoxLayout::ALIGNMENT_BEGIN);
    EXPECT_EQ(lengths(spans), (QList<double>{70, 30}));
}

TEST(BoxLayout, AlignmentMovesTheGroupOnlyWithoutExpansion)
{
    const QList<BoxLayout::Item> items{{10, false, 1}, {10, false, 1}};
    EXPECT_EQ(offsets(BoxLayout::fit(items, 100, 10, BoxLayout::ALIGNMENT_BEGIN)), (QList<double>{0, 20}));
    EXPECT_EQ(offsets(BoxLayout::fit(items, 100, 10, BoxLayout::ALIGNMENT_CENTER)), (QList<double>{35, 55}));
    EXPECT_EQ(offsets(BoxLayout::fit(items, 100, 10, BoxLayout::ALIGNMENT_END)), (QList<double>{70, 90}));
    // The group needs 30 but has 10, and the offset stops at 0 instead of going to -20.
    EXPECT_EQ(offsets(BoxLayout::fit(items, 10, 10, BoxLayout::ALIGNMENT_END)), (QList<double>{0, 20}));
}

TEST(BoxLayout, FlagsPlaceAChildInItsSlot)
{
    const BoxLayout::Span slot{10, 100};
    struct Case { int flags; double offset; double length; };
    // EXPAND without FILL places the child like no flags at all; centring gives 10 + (100 - 30) /
    // 2 = 45.
    for (const Case& c : {Case{BoxLayout::FILL, 10, 100}, Case{0, 10, 30}, Case{BoxLayout::SHRINK_CENTER, 45, 30},
                          Case{BoxLayout::SHRINK_END, 80, 30}, Case{BoxLayout::EXPAND, 10, 30}}) {
        const auto placed = BoxLayout::place(slot, 30, c.flags);
        EXPECT_EQ(placed.offset, c.offset) << c.flags;
        EXPECT_EQ(placed.length, c.length) << c.flags;
    }
}
