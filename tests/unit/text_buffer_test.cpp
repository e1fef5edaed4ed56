// platform::Text, the NUL-ended text the programs hold names in.
#include "platform.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(Text, GrowsKeepingItsTextAndItsNul) {
    platform::Text text;
    EXPECT_STREQ(text.c_str(), "");
    EXPECT_TRUE(text.empty());
    std::string expected;
    // One-character appends, repeated 1000 times, force the buffer through many reallocations.
    for (int i = 0; i < 1000; ++i) {  // many reallocations
        const char piece[] = {static_cast<char>('a' + i % 26), '\0'};
        text += piece;
        expected += piece;
    }
    EXPECT_EQ(text.size(), expected.size());
    EXPECT_EQ(text.c_str(), expected);
    // append with a count takes only the first 2 characters of "xyz".
    text.append("xyz", 2);
    EXPECT_EQ(text.c_str(), expected + "xy");
}

TEST(Text, CopiesAndMovesAreTextsOfTheirOwn) {
    platform::Text original("name");
    platform::Text copy = original;
    copy += ".tmp";
    EXPECT_STREQ(original.c_str(), "name");
    EXPECT_STREQ(copy.c_str(), "name.tmp");
    platform::Text moved = std::move(copy);
    EXPECT_STREQ(moved.c_str(), "name.tmp");
    // Copy assignment also gives original its own text, which the change to moved below must not
    // reach.
    original = moved;
    moved += "x";
    EXPECT_STREQ(original.c_str(), "name.tmp");
    EXPECT_TRUE(original == platform::Text("name.tmp"));
    EXPECT_TRUE(original != moved);
}

TEST(Text, ResizeShortensOrFillsWithNul) {
    platform::Text text("abcdef");
    text.resize(3);
    EXPECT_STREQ(text.c_str(), "abc");
    // Growing pads with NUL bytes that size() counts, and a terminating NUL still follows at index
    // 5.
    text.resize(5);
    EXPECT_EQ(text.size(), 5u);
    EXPECT_EQ(std::string(text.c_str(), 5), std::string("abc\0\0", 5));
    EXPECT_EQ(text.c_str()[5], '\0');
}

}  // namespace
