/*
 * Checks a countdown ring both through its getters and through pixels painted into a small image.
 * Each test gives the ring a size, passes the remaining and total time with the flags to
 * configure, and reads back the arc, ink, pulse and visibility that follow. Only the urgent test
 * depends on time, so it installs its own clock as the shared scene clock and takes it out at the
 * end.
 */
#include "art/art_color.h"
#include "art/seat_turn_ring.h"
#include "platform/scene/manual_clock.h"
#include "platform/draw/painter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
const QColor ACCENT("#47cbb0");

QImage render(SeatTurnRing& ring)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    // Starts clear, so the alpha read back later comes from the ring alone.
    image.fill(Qt::transparent);
    Painter painter(&image);
    painter.qpainter().setRenderHint(QPainter::Antialiasing);
    ring.draw(painter);
    return image;
}

int max_alpha(const QImage& image)
{
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, image.pixelColor(x, y).alpha());
    return best;
}
}

TEST(RingCountdown, ArcShrinksClockwiseFromTwelve)
{
    SeatTurnRing ring;
    ring.set_size(64, 64);
    ring.configure(15, 15, true, false, false, ACCENT);
    EXPECT_TRUE(ring.is_visible());
    EXPECT_DOUBLE_EQ(ring.progress(), 1.0);
    // The arc starts at twelve o'clock, -0.5 pi, and a full turn adds 2 pi, giving 1.5 pi. With
    // 7.5 of 15 left, half a turn ends at 0.5 pi, which is six o'clock.
    EXPECT_NEAR(ring.end_angle(), 1.5 * M_PI, 1e-12);
    ring.configure(7.5, 15, true, false, false, ACCENT);
    EXPECT_NEAR(ring.end_angle(), 0.5 * M_PI, 1e-12);
    const QImage half = render(ring);
    // Radius 29 about (32, 32): the right side (3 o'clock) is inked, the left is only the track.
    EXPECT_GT(half.pixelColor(61, 32).alpha(), 200);
    EXPECT_LT(half.pixelColor(3, 32).alpha(), 80);
    EXPECT_FALSE(ring.is_processing());
}

TEST(RingCountdown, LastSecondsTurnUrgentAndPulseUnlessReduced)
{
    ManualClock clock;
    SceneClock::set_current(&clock);
    SeatTurnRing ring;
    ring.set_size(64, 64);
    ring.configure(5, 15, true, false, false, ACCENT);
    EXPECT_TRUE(ring.urgent());
    EXPECT_EQ(ring.arc_ink(), SeatTurnRing::URGENT_INK);
    EXPECT_TRUE(ring.is_processing());
    const double first = ring.pulse();
    // A period lasts about 1571 ms: 785 ms is half of it, and the 786 ms added below complete it.
    clock.advance_usec(785'000);
    EXPECT_GT(std::abs(ring.pulse() - first), 0.5);
    clock.advance_usec(786'000);
    EXPECT_NEAR(ring.pulse(), first, 0.01) << "one period is 2 pi / 0.004 ms";

    ring.configure(5, 15, true, false, true, ACCENT);
    EXPECT_EQ(ring.arc_ink(), SeatTurnRing::URGENT_INK);
    EXPECT_DOUBLE_EQ(ring.pulse(), 0.5);
    EXPECT_FALSE(ring.is_processing());
    // The clock is a local, so the shared pointer must be dropped before it goes out of scope.
    SceneClock::set_current(nullptr);
}

TEST(RingCountdown, PausedRingKeepsItsAccentGreyedAndStill)
{
    SeatTurnRing ring;
    ring.set_size(64, 64);
    ring.configure(3, 15, true, true, false, ACCENT);
    // Three seconds would be urgent in a running ring, but pausing wins.
    EXPECT_FALSE(ring.urgent());
    EXPECT_EQ(ring.arc_ink(), ArtColor::mix(ACCENT, SeatTurnRing::PAUSED_GREY, 0.5));
    EXPECT_FALSE(ring.is_processing());
}

TEST(RingCountdown, BoundsOfTheInputs)
{
    SeatTurnRing ring;
    ring.set_size(64, 64);
    // A total of 0 is raised to 1, so no division by zero occurs, and 4 / 1 is then held at 1.
    ring.configure(4, 0, true, false, false, ACCENT);
    EXPECT_DOUBLE_EQ(ring.total(), 1.0);
    EXPECT_DOUBLE_EQ(ring.progress(), 1.0);
    ring.configure(-3, 15, true, false, false, ACCENT);
    EXPECT_DOUBLE_EQ(ring.remaining(), 0.0);
    EXPECT_DOUBLE_EQ(ring.progress(), 0.0);
    // Only the faint track remains.
    EXPECT_LE(max_alpha(render(ring)), int(0.18 * 255) + 2);
    ring.configure(9, 15, false, false, false, ACCENT);
    EXPECT_FALSE(ring.is_visible());
    EXPECT_FALSE(ring.is_processing());
    EXPECT_EQ(ring.pointer_mode(), Control::PointerMode::Ignore);
}
