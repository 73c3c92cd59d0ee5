/*
 * Checks that Gzip round-trips bytes, treats the output limit as inclusive, and returns no value
 * for damaged, empty or over-long input.
 */
#include "platform/net/gzip.h"

#include <gtest/gtest.h>

TEST(Gzip, InflatesUpToTheLimitAndNotOneByteMore)
{
    const QByteArray plain(1048576, 'a');
    const QByteArray packed = Gzip::deflate(plain);
    ASSERT_FALSE(packed.isEmpty());
    EXPECT_LT(packed.size(), 10000);
    const auto whole = Gzip::inflate(packed, 1048576);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(*whole, plain);
    EXPECT_FALSE(Gzip::inflate(Gzip::deflate(plain + "b"), 1048576).has_value());
}

TEST(Gzip, BrokenInputIsRefused)
{
    const QByteArray packed = Gzip::deflate("{\"ok\":true}");
    // Three bytes fewer cuts into the eight-byte gzip trailer, so complete data with an incomplete
    // trailer is refused too.
    EXPECT_FALSE(Gzip::inflate(packed.first(packed.size() - 3), 1000).has_value());
    EXPECT_FALSE(Gzip::inflate("not gzip at all", 1000).has_value());
    EXPECT_FALSE(Gzip::inflate({}, 1000).has_value());
    EXPECT_FALSE(Gzip::inflate(packed + "trailing", 1000).has_value());
    EXPECT_EQ(Gzip::inflate(packed, 1000).value_or(""), "{\"ok\":true}");
}
