/*
 * Runs the visual check of the whole app on a stepped clock and looks at what it leaves behind:
 * pictures, a report, a pass line and an exit code. Most tests build a QaFixture, start the check
 * and step until it finishes; the failing runs break one condition first. Old files are planted in
 * some folders to prove they are replaced or removed. Further tests cover the separate user folder
 * of a QA run and the cycling through themes, neither of which may touch saved preferences.
 */
#include "qa_fixture.h"

#include "platform/system/key_file.h"
#include "shell/qa/visual_qa_report.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
// Two milliseconds of processing a frame on the harness's CPU clock.
class Busywork : public Node {
public:
    // Needs set_process(true) to receive frames, and holds the clock by reference, so the clock
    // must outlive the node.
    explicit Busywork(ManualClock& clock) : clock_(clock) { set_process(true); }
    void process(double) override { clock_.advance_cpu_usec(2000); }

private:
    ManualClock& clock_;
};

// The tiny red pictures cannot be mistaken for real captures: 4 by 4 pixels fails the size check,
// and a leftover file fails the existence check.
void write_stale_pictures(const QString& folder)
{
    for (const QString& name : VisualQa::PICTURES) {
        QImage stale(4, 4, QImage::Format_RGB32);
        stale.fill(Qt::red);
        stale.save(QDir(folder).filePath(name + ".png"));
    }
    QFile report(QDir(folder).filePath(VisualQa::REPORT_FILE));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write("{}");
}
}

TEST(VisualQa, PassingRunLeavesSevenPicturesAReportAndOnePassLine)
{
    QaFixture f;
    write_stale_pictures(f.pictures.path());
    // With a known cost per frame the CPU figures in the report can be compared exactly.
    f.main->add_child(new Busywork(f.harness->clock()));
    VisualQa* qa = f.start();
    f.run_to_end();

    ASSERT_TRUE(qa->finished());
    EXPECT_EQ(qa->failure(), QString());
    EXPECT_EQ(qa->exit_code(), 0);
    EXPECT_EQ(f.device.quits, QList<int> { 0 });

    const QDir shown(QDir(QString::fromLocal8Bit(qgetenv("DORVAK_TEST_OUTPUT"))).filePath("visual-qa"));
    QDir().mkpath(shown.path());
    for (const QString& name : VisualQa::PICTURES) {
        const QImage picture(f.picture_path(name));
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        picture.save(shown.filePath(name + ".png"));
        // The last picture is taken after the window was made smaller, so it alone has another
        // size.
        const QSize expected = name == QLatin1String("07-small-window") ? QSize(360, 640) : QSize(540, 960);
        EXPECT_EQ(picture.size(), expected) << name.toStdString();
    }

    QFile file(f.pictures.filePath(VisualQa::REPORT_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("{\n\t\"")) << text.constData();
    const QJsonObject report = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(report.value("checks").toString(), "PASS");
    EXPECT_EQ(report.value("sample").toString(), VisualQaReport::SAMPLE);
    EXPECT_EQ(report.value("note").toString(), VisualQaReport::NOTE);
    EXPECT_FALSE(report.value("engine").toString().isEmpty());
    EXPECT_FALSE(report.value("adapter").toString().isEmpty());
    // Six seconds of stepped sixtieths, each sampled as one sixtieth.
    EXPECT_NEAR(report.value("sample_frames").toInt(), 360, 2);
    EXPECT_NEAR(report.value("mean_frame_ms").toDouble(), 1000.0 / 60.0, 0.01);
    EXPECT_NEAR(report.value("p95_frame_ms").toDouble(), 1000.0 / 60.0, 0.01);
    // Every sampled frame's cost, apart from its interval: here all of it processing.
    EXPECT_EQ(report.value("cpu_frames").toInt(), report.value("sample_frames").toInt() + 1);
    // All frames cost the same, so mean and 95th percentile agree.
    EXPECT_DOUBLE_EQ(report.value("mean_cpu_ms").toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(report.value("p95_cpu_ms").toDouble(), 2.0);
    const QJsonObject phases = report.value("cpu_ms").toObject();
    EXPECT_DOUBLE_EQ(phases.value("process").toObject().value("mean").toDouble(), 2.0);
    // Input and rendering read zero because the manual clock moves just inside Busywork::process.
    EXPECT_DOUBLE_EQ(phases.value("input").toObject().value("p95").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(phases.value("render").toObject().value("mean").toDouble(), 0.0);

    EXPECT_TRUE(qa->pass_line().startsWith(VisualQa::PASS_PREFIX));
    EXPECT_FALSE(qa->pass_line().contains('\n'));
    // With the prefix cut off, the rest of the line must parse to the same object as the report
    // file.
    EXPECT_EQ(QJsonDocument::fromJson(qa->pass_line().mid(VisualQa::PASS_PREFIX.size()).toUtf8()).object(), report);

    // The run has to put the measuring flag back, and the theme it ends on must not reach the
    // preferences file.
    EXPECT_FALSE(f.main->measuring);
    EXPECT_EQ(f.main->theme_index, 2);
    EXPECT_FALSE(QFile::exists(UserFiles::path(Main::PREFERENCES_FILE)));
}

TEST(VisualQa, UnsavedScreenshotFailsTheRun)
{
    QaFixture f(0.05);
    // A plain file stands where the picture folder should be. Saving below it fails whatever the
    // user's permissions, which a write-protected folder would not ensure.
    QFile blocker(f.pictures.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    VisualQa* qa = VisualQa::start(f.main, blocker.fileName());
    // start() would use the fixture's good folder, so the check is started by hand; run_to_end()
    // watches f.qa and would return at once without this line.
    f.qa = qa;
    f.run_to_end();

    ASSERT_TRUE(qa->finished());
    EXPECT_EQ(qa->failure(), "screenshot saved");
    EXPECT_EQ(f.device.quits, QList<int> { 1 });
    EXPECT_TRUE(qa->pass_line().isEmpty());
}

TEST(VisualQa, StuckTurnTimesOutInsteadOfHanging)
{
    QaFixture f(0.1);
    // Set before the start, so the turn cannot come back to the player.
    f.main->busy = true;
    VisualQa* qa = f.start();
    // Well above the expected end near 16.7 s, so the finish must come from the check's own limit
    // and not from this one.
    f.run_to_end(60);

    ASSERT_TRUE(qa->finished());
    EXPECT_EQ(qa->failure(), "turn did not return to player");
    EXPECT_EQ(f.device.quits, QList<int> { 1 });
    // Captured at 1.5 s, failed 15 s after the roll.
    EXPECT_TRUE(QFile::exists(f.picture_path("01-native-board")));
    // The 0.2 is the two steps of 0.1 s made by the fixture's constructor, and the tolerance
    // allows about three more.
    EXPECT_NEAR(f.harness->tree().scene_time(), 0.2 + 1.5 + VisualQa::IDLE_LIMIT_MSEC / 1000.0, 0.35);
}

TEST(VisualQa, SavedPreferencesStopTheRunAndStalePicturesAreGone)
{
    QaFixture f;
    KeyFile preferences;
    preferences.set_value("play", "theme", 3);
    // Saved after the fixture has built the root, so it is the check itself that must notice the
    // file.
    ASSERT_EQ(preferences.save(UserFiles::path(Main::PREFERENCES_FILE)), KeyFile::SaveStatus::Saved);
    write_stale_pictures(f.pictures.path());
    VisualQa* qa = f.start();

    // No frame has been stepped since start(): the refusal and the quit happen inside that call.
    EXPECT_EQ(qa->failure(), "own user folder");
    EXPECT_EQ(f.device.quits, QList<int> { 1 });
    // The old pictures go even though the run is refused, so nobody can take them for its result.
    for (const QString& name : VisualQa::PICTURES)
        EXPECT_FALSE(QFile::exists(f.picture_path(name))) << name.toStdString();
    EXPECT_FALSE(QFile::exists(f.pictures.filePath(VisualQa::REPORT_FILE)));
}

TEST(VisualQa, RunClaimsAFreshUserFolderBeforeTheRootLoadsPreferences)
{
    QTemporaryDir player;
    UserFiles::set_folder(player.path());
    KeyFile preferences;
    preferences.set_value("play", "theme", 4);
    preferences.set_value("play", "motion", true);
    ASSERT_EQ(preferences.save(UserFiles::path(Main::PREFERENCES_FILE)), KeyFile::SaveStatus::Saved);

    // An argument that does not ask for this check leaves the player's folder in place.
    EXPECT_EQ(VisualQa::claim_user_folder({ "--club-qa" }), nullptr);
    EXPECT_EQ(UserFiles::folder(), QDir(player.path()).absolutePath());

    auto own = VisualQa::claim_user_folder({ "--qa" });
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(UserFiles::folder(), QDir(own->path()).absolutePath());
    // The claim has to come before the root is built, because the root reads its preferences as it
    // starts.
    EXPECT_TRUE(QDir(own->path()).isEmpty());
    {
        RecordingDevice device;
        device.arguments = { "--visual-fixture" };
        Device::set_current(&device);
        SceneHarness harness;
        Main* main = harness.set_root(new Main);
        harness.step(2);
        // Theme 0 and normal motion are the defaults; 4 and reduced motion would mean the player's
        // file had been read.
        EXPECT_EQ(main->theme_index, 0);
        EXPECT_FALSE(main->reduced_motion);
        // Focus is released before the harness goes, as in the fixture's destructor.
        harness.tree().set_focused_control(nullptr);
    }
    Device::set_current(nullptr);
    UserFiles::set_folder({});
}

TEST(VisualQa, CycleThemeStepsThroughEverySkinAndWritesNothingInQaMode)
{
    QaFixture f;
    QStringList seen;
    // The first step already leaves theme 0, so "dream", the skin of theme 0, is seen last and the
    // index ends where it began.
    for (int i = 0; i < Main::THEMES.size(); ++i) {
        VisualQa::cycle_theme(f.main);
        seen << f.main->board_skin();
    }
    EXPECT_EQ(seen.first(), "persian");
    EXPECT_EQ(seen.at(1), "royal");
    EXPECT_EQ(seen.last(), "dream");
    EXPECT_EQ(f.main->theme_index, 0);
    EXPECT_FALSE(QFile::exists(UserFiles::path(Main::PREFERENCES_FILE)));
}
