/*
 * Saves two pictures of the signed-in home page, its top and its scrolled end, for three themes at
 * three window sizes each. The theme is applied after sign-in and followed by an explicit render,
 * then frames are stepped so the pictures show the finished page. The checks cover the frame's
 * existence and size and the writing of the files, not the look of the page.
 */
#include "club_fixture.h"

#include "platform/scene/controls/scroll_container.h"

#include <QImage>

namespace {

struct Shot {
    QSize pixels;
    const char* theme;
};

QString size_name(QSize pixels) { return QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()); }

}

class ClubPictures : public ::testing::TestWithParam<Shot> { };

// The home page signed in, its lower half with the gallery, in each app theme and window size.
TEST_P(ClubPictures, HomeAndGallery)
{
    const Shot shot = GetParam();
    ClubFixture f(shot.pixels);
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.main->apply_app_theme(QString::fromLatin1(shot.theme));
    f.club->render();
    f.harness->step_seconds(0.6);
    const QString stem = QStringLiteral("home-%1-%2").arg(QString::fromLatin1(shot.theme), size_name(shot.pixels));
    const QImage top = f.harness->picture();
    // Stops here on a null image, because the size check and the save below would only repeat the
    // same failure.
    ASSERT_FALSE(top.isNull());
    EXPECT_EQ(top.size(), shot.pixels);
    EXPECT_TRUE(top.save(f.output(stem + ".png")));
    f.club->scroll->set_scroll_vertical(f.club->scroll->max_scroll());
    f.harness->step(3);
    EXPECT_TRUE(f.harness->save_picture(f.output(stem + "-gallery.png")));
}

INSTANTIATE_TEST_SUITE_P(Themes, ClubPictures,
    ::testing::Values(Shot { QSize(540, 960), "theme_classic" }, Shot { QSize(360, 640), "theme_classic" },
        Shot { QSize(1080, 1920), "theme_classic" }, Shot { QSize(540, 960), "theme_jade" },
        Shot { QSize(360, 640), "theme_jade" }, Shot { QSize(1080, 1920), "theme_jade" },
        Shot { QSize(540, 960), "theme_porcelain" }, Shot { QSize(360, 640), "theme_porcelain" },
        Shot { QSize(1080, 1920), "theme_porcelain" }),
    [](const ::testing::TestParamInfo<Shot>& info) {
        // The width stands for the whole size in the test name, so sizes within one theme must
        // differ in width.
        return std::string(info.param.theme) + "_" + std::to_string(info.param.pixels.width());
    });
