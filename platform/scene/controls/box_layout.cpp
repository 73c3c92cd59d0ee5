/*
 * Turns minimum lengths into slots along one axis and seats a child inside its slot. fit adds up
 * the minimums and separations, then either hands the spare room to lengths, when something
 * expands, or shifts the whole group by the alignment. Nothing is stored between calls.
 */
#include "platform/scene/controls/box_layout.h"

#include <QtGlobal>

QList<BoxLayout::Span> BoxLayout::fit(const QList<Item>& items, double available, double separation, Alignment alignment)
{
    QList<Span> result;
    if (items.isEmpty())
        return result;
    // Three items have two gaps; the empty list has already returned, so the gap count never goes
    // negative.
    double used = separation * double(items.size() - 1);
    bool any_expand = false;
    for (const Item& item : items) {
        used += item.minimum;
        any_expand = any_expand || item.expand;
    }
    // When the minimums and gaps exceed the room, the group starts at zero and runs past the far
    // end.
    const double extra = qMax(0.0, available - used);
    const QList<double> sizes = lengths(items, any_expand ? extra : 0);
    double offset = 0;
    if (!any_expand && alignment == ALIGNMENT_CENTER)
        offset = extra / 2;
    else if (!any_expand && alignment == ALIGNMENT_END)
        offset = extra;
    for (double length : sizes) {
        result.append({offset, length});
        offset += length + separation;
    }
    return result;
}

// Extra space goes to the expanding items by ratio; an item whose minimum is
// larger than its share keeps its minimum and leaves the share to the rest.
QList<double> BoxLayout::lengths(const QList<Item>& items, double extra)
{
    QList<double> sizes;
    QList<bool> fixed;
    double stretch_space = extra;
    for (const Item& item : items) {
        sizes.append(item.minimum);
        fixed.append(!item.expand);
        if (item.expand)
            stretch_space += item.minimum;
    }
    // Fixing an item changes both the space and the ratio sum, so the pass starts again. With
    // minimums 10 and 60, equal ratios and 30 extra, 100 is shared as 50 each; the second is fixed
    // at 60 and the first then gets 40.
    for (bool settled = false; !settled;) {
        settled = true;
        double ratio_sum = 0;
        for (int i = 0; i < items.size(); ++i)
            if (!fixed[i])
                ratio_sum += qMax(0.0, items[i].ratio);
        if (ratio_sum <= 0)
            break;
        for (int i = 0; i < items.size(); ++i) {
            if (fixed[i])
                continue;
            const double share = stretch_space * qMax(0.0, items[i].ratio) / ratio_sum;
            if (share < items[i].minimum) {
                fixed[i] = true;
                stretch_space -= items[i].minimum;
                settled = false;
                break;
            }
            sizes[i] = share;
        }
    }
    return sizes;
}

// FILL wins over the shrink flags, and SHRINK_END over SHRINK_CENTER. A minimum of 40 in a slot at
// 10 of length 100 lands at 70 for the end and 40 for the centre.
BoxLayout::Span BoxLayout::place(Span slot, double minimum, int flags)
{
    if (flags & FILL)
        return slot;
    const double length = qMin(minimum, slot.length);
    if (flags & SHRINK_END)
        return {slot.offset + slot.length - length, length};
    if (flags & SHRINK_CENTER)
        return {slot.offset + (slot.length - length) / 2, length};
    return {slot.offset, length};
}
