/*
 * Walks a player through the entry flow at three window sizes and saves a PNG at each stop. No
 * picture is compared with a reference: the assertions cover the picture's size, the save and the
 * state the next stop needs. The stops share one fixture and build on each other, so their order
 * matters: the confirmation has to be open before it is confirmed, and confirming leaves the
 * queued state that the queue card shows.
 */
#include "entry_fixture.h"

#include "platform/scene/controls/scroll_container.h"

#include <QImage>

class ClubEntryPictures : public ::testing::TestWithParam<QSize> { };

// The tables page of every game and format, the entry confirmation and the
// queue card, each at the top of the page, and the table list scrolled to
// its cards.
TEST_P(ClubEntryPictures, TablesConfirmationAndQueue)
{
    const QSize pixels = GetParam();
    EntryFixture f(pixels);
    ASSERT_TRUE(f.ready());
    // 300 coins cover the 200 entry of Table_t200, pressed below; with too few, its button would
    // lead to the shop and no confirmation would open.
    f.set_coins(300);
    ASSERT_TRUE(f.refreshed());
    const QString size = QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height());
    // The ASSERT in this lambda returns from the lambda alone, so after a picture of the wrong
    // size the test still goes on to the next stop.
    const auto shoot = [&](const QString& name) {
        f.harness->step_seconds(0.6);
        const QImage picture = f.harness->picture();
        ASSERT_EQ(picture.size(), pixels);
        EXPECT_TRUE(picture.save(f.output(name + "-" + size + ".png")));
    };
    struct Format {
        const char* kind;
        int capacity;
        const char* mode;
    };
    const Format formats[] = {
        { "ludo", 2, "classic" },
        { "ludo", 4, "classic" },
        { "ludo", 4, "teams" },
        { "snakes", 2, "classic" },
        { "snakes", 4, "classic" },
    };
    for (const Format& format : formats) {
        f.open_tables(format.kind, format.capacity, format.mode);
        const QString stem = QStringLiteral("tables-%1-%2-%3").arg(format.kind).arg(format.capacity).arg(format.mode);
        shoot(stem);
        Control* first = f.club->content->find_child_of<Control>(f.club->room_choices().first().table["id"].toString().prepend("Table_"));
        ASSERT_TRUE(first);
        f.club->scroll->set_scroll_vertical(first->position().y() - 20);
        shoot(stem + "-cards");
    }
    f.club->scroll->set_scroll_vertical(0);
    f.open_tables("ludo", 2);
    f.club->selected_room_key = f.club->room_choices()[1].key();
    f.club->render();
    f.club->scroll->set_scroll_vertical(f.club->content->find_child_of<Control>("Table_t100")->position().y() - 20);
    shoot("tables-ludo-2-lit");
    f.press(f.club->content->find_child_of<Control>("Table_t200")->find_child_of<Button>("Action"));
    ASSERT_TRUE(f.club->confirmation_open());
    shoot("entry-confirmation");
    f.club->confirm_action();
    f.idle();
    ASSERT_TRUE(f.club->queued);
    shoot("queue-card");
    // The checking state is set by hand, with queued cleared first, and needs the explicit render
    // to show.
    f.club->queued = false;
    f.club->queue_unknown = true;
    f.club->render();
    shoot("queue-card-checking");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClubEntryPictures, ::testing::Values(QSize(360, 640), QSize(540, 960), QSize(1080, 1920)),
    [](const ::testing::TestParamInfo<QSize>& info) { return std::to_string(info.param.width()); });
