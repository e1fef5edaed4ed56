#include "byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The searches against a plain walk, for every length up to past two
// 64-byte steps and a hit at every place: each hit is then met by the
// 64-byte step, the 16-byte step or the last bytes alike.
TEST(ByteScan, FindsTheFirstAndTheLastHitWhereverTheyLie) {
    for (std::size_t length = 0; length <= 160; ++length) {
        for (std::size_t first = 0; first <= length; ++first) {
            std::string bytes(length, 'x');
            if (first < length) bytes[first] = '\n';
            // A second hit further on, which the first search must not take.
            const std::size_t second = first + 1 + (first * 7) % 70;
            if (second < length) bytes[second] = '\n';
            const char* begin = bytes.data();
            const char* end = begin + length;

            const char* wantedFirst = nullptr;
            const char* wantedLast = nullptr;
            for (const char* at = begin; at < end; ++at)
                if (*at == '\n') {
                    if (wantedFirst == nullptr) wantedFirst = at;
                    wantedLast = at;
                }
            EXPECT_EQ(platform::findByte(begin, end, '\n'), wantedFirst) << length << " " << first;
            EXPECT_EQ(platform::findLastByte(begin, end, '\n'), wantedLast) << length << " " << first;
        }
    }
}

// A byte with its top bit set is found as itself, not as a negative lane.
TEST(ByteScan, FindsBytesAbove127) {
    std::string bytes(100, '\x7F');
    bytes[70] = '\xFF';
    EXPECT_EQ(platform::findByte(bytes.data(), bytes.data() + bytes.size(), '\xFF'), bytes.data() + 70);
    EXPECT_EQ(platform::findByte(bytes.data(), bytes.data() + bytes.size(), '\x1A'), nullptr);
}

}  // namespace
