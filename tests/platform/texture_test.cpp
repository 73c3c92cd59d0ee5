/*
 * Writes an SVG square into a temporary asset folder, loads it, then replaces and deletes it to
 * see when a cached texture may be reused. Each load must reflect the file as it is now, while
 * textures already held keep their old pixels.
 */
#include "platform/draw/texture.h"
#include "platform/system/assets.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A failed open leaves only this helper, not the calling test.
void write_square(const QString& path, int side, const char* colour)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%1'>"
                              "<rect width='%1' height='%1' fill='%2'/></svg>")
                   .arg(side)
                   .arg(QLatin1String(colour))
                   .toUtf8());
}
}

TEST(Texture, APictureIsSharedUntilItsFileChanges)
{
    QTemporaryDir dir;
    Assets::set_override_root(dir.path());
    write_square(dir.path() + "/square.svg", 8, "#ff0000");
    // Both spellings, with and without the assets/ prefix, must lead to one cache entry.
    const Texture first = Texture::load("assets/square.svg");
    const Texture again = Texture::load("square.svg");
    ASSERT_FALSE(first.is_null());
    EXPECT_EQ(first.cache_key(), again.cache_key()) << "the same file is decoded once";
    EXPECT_EQ(first.image().pixel(4, 4), qRgb(255, 0, 0));

    write_square(dir.path() + "/square.svg", 12, "#0000ff");
    const Texture replaced = Texture::load("square.svg");
    EXPECT_NE(replaced.cache_key(), first.cache_key());
    EXPECT_EQ(replaced.size(), QSize(12, 12));
    EXPECT_EQ(replaced.image().pixel(4, 4), qRgb(0, 0, 255));
    EXPECT_EQ(first.image().pixel(4, 4), qRgb(255, 0, 0)) << "a texture already handed out keeps its picture";

    QFile::remove(dir.path() + "/square.svg");
    EXPECT_TRUE(Texture::load("square.svg").is_null()) << "a removed file is not served from memory";
    // The override is static and would outlive this test, while the folder is deleted with dir.
    Assets::set_override_root({});
}
