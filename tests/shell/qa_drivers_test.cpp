/*
 * Covers how command line arguments select test drivers and what happens when a selected one is
 * not in the registry. The compiled registry is empty, so it serves for the absent case, while a
 * registry built in the test with FakeDriver serves for the present one. QaFixture supplies the
 * root and a device that records quit codes.
 */
#include "qa_fixture.h"

#include "shell/qa/test_driver.h"
#include "shell/qa/test_driver_registry.h"

#include <gtest/gtest.h>

namespace {
class FakeDriver : public TestDriver {
public:
    // The list is borrowed and has to outlive the driver.
    explicit FakeDriver(QList<Main*>* runs) : runs_(runs) { }
    void run(Main* main) override { *runs_ << main; }

private:
    QList<Main*>* runs_;
};
}

TEST(TestDriverRegistry, ArgumentsNameTheDriversAndTheAppCarriesNone)
{
    // The result follows the registry's order, not the arguments', and --qa names no driver.
    EXPECT_EQ(TestDriverRegistry::requested({ "--test-team-online", "--qa", "--online-qa" }),
        QStringList({ "test_online_ui", "test_team_online" }));
    EXPECT_TRUE(TestDriverRegistry::requested({ "--club-qa", "--visual-fixture" }).isEmpty());
    EXPECT_TRUE(TestDriverRegistry::compiled().names().isEmpty());
    EXPECT_EQ(TestDriverRegistry::compiled().make("test_online_ui"), nullptr);
}

TEST(TestDriverRegistry, AbsentDriverEndsTheRunWithOneOnceFramesRun)
{
    for (const QString& argument : { QStringLiteral("--online-qa"), QStringLiteral("--test-team-online") }) {
        QaFixture f;
        const int children = f.main->child_count();
        EXPECT_FALSE(TestDriverRegistry::compiled().attach(f.main, { argument }));
        EXPECT_EQ(f.main->child_count(), children);
        // attach() refuses at once, but the quit with code 1 arrives with the next frame.
        EXPECT_TRUE(f.device.quits.isEmpty());
        f.harness->step();
        EXPECT_EQ(f.device.quits, QList<int> { 1 }) << argument.toStdString();
    }
    EXPECT_TRUE(TestDriverRegistry::compiled().missing_message("test_online_ui").contains("test_online_ui"));
}

TEST(TestDriverRegistry, PresentDriverIsAddedUnderTheRootAndStarted)
{
    QaFixture f;
    QList<Main*> runs;
    const TestDriverRegistry registry({ { "test_online_ui", [&runs] { return new FakeDriver(&runs); } } });
    EXPECT_TRUE(registry.attach(f.main, { "--online-qa" }));
    EXPECT_EQ(runs, QList<Main*> { f.main });
    EXPECT_NE(f.main->find_child("test_online_ui", false), nullptr);

    // One missing driver refuses the whole request: the present one is not started a second time,
    // so the count stays 1.
    EXPECT_FALSE(registry.attach(f.main, { "--online-qa", "--test-team-online" }));
    EXPECT_EQ(runs.size(), 1);
    // No driver is requested here, which counts as success; the single quit below comes from the
    // refused attach before it.
    EXPECT_TRUE(registry.attach(f.main, { "--qa" }));
    f.harness->step();
    EXPECT_EQ(f.device.quits, QList<int> { 1 });
}
