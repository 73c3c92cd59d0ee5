/*
 * Tests how asset names become files and pictures: lookup under an override root, paths that try
 * to leave it, and what loading gives for bad, missing and valid input. The override root is
 * shared by the whole process, so tests that set it clear it again before their temporary folder
 * is deleted.
 */
#include "platform/system/assets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Assets, MissIsNotRemembered)
{
    QTemporaryDir dir;
    Assets::set_override_root(dir.path());
    // The miss has to come before the file exists. If it were cached, the same question after the
    // write would still say no.
    EXPECT_FALSE(Assets::exists("late.txt"));
    QFile file(dir.path() + "/late.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    EXPECT_TRUE(Assets::exists("late.txt"));
    // The "assets/" prefix is optional and leads to the same file.
    EXPECT_TRUE(Assets::exists("assets/late.txt"));
    Assets::set_override_root({});
}

TEST(Assets, PathsCannotLeaveTheRoots)
{
    // Climbing out with ".." and absolute paths both resolve to an empty string.
    EXPECT_TRUE(Assets::resolve("../CMakeLists.txt").isEmpty());
    EXPECT_TRUE(Assets::resolve("/etc/passwd").isEmpty());
}

TEST(Assets, CorruptPicturesGiveNullImages)
{
    QTemporaryDir dir;
    Assets::set_override_root(dir.path());
    // One name per format, as both extensions must end in a null image.
    for (const char* name : {"bad.png", "bad.svg"}) {
        QFile file(dir.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    EXPECT_TRUE(Assets::load_image("bad.png").isNull());
    EXPECT_TRUE(Assets::load_image("bad.svg").isNull());
    EXPECT_TRUE(Assets::load_image("missing.png").isNull());
    Assets::set_override_root({});
}

namespace {
// Global because Qt's message handler is a plain function pointer and can't capture a local list.
QStringList logged;
void keep_message(QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; }
}

TEST(Assets, OnlyARealMissingPictureIsLogged)
{
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keep_message);
    // Empty and blank names mean that no picture was asked for, so they give a null image without
    // a message.
    EXPECT_TRUE(Assets::load_image({}).isNull());
    EXPECT_TRUE(Assets::load_image(QStringLiteral(" ")).isNull());
    EXPECT_TRUE(logged.isEmpty());
    EXPECT_TRUE(Assets::load_image(QStringLiteral("nowhere.png")).isNull());
    // Restored before the ASSERT, which would leave the test early and keep the handler installed.
    qInstallMessageHandler(previous);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().contains(QStringLiteral("nowhere.png")));
}

TEST(Assets, SvgFromTextAtScale)
{
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20' viewBox='0 0 10 20'>"
                           "<rect width='10' height='20' fill='#ff0000'/></svg>";
    // 10 by 20 at scale 2 gives 20 by 40 pixels, and (10, 20) lies in the middle of the filled
    // area.
    const QImage image = Assets::svg_from_text(svg, 2.0);
    ASSERT_EQ(image.size(), QSize(20, 40));
    EXPECT_EQ(QColor(image.pixel(10, 20)), QColor(255, 0, 0));
}
