#include "convert_in_pieces.h"
#include "reference_models.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

// Random stretches of break bytes of every length and mix, between runs of
// ordinary bytes, cut into blocks of many sizes: the converter must give
// exactly what the rules give.
TEST(LineBreakConverter, AgreesWithTheRulesOnRandomInput) {
    std::mt19937 random(3141);
    for (int round = 0; round < 200; ++round) {
        std::string input;
        const std::size_t size = random() % 3000;
        while (input.size() < size) {
            std::size_t breaks = random() % 4 == 0 ? random() % 12 : random() % 3;
            for (std::size_t i = 0; i < breaks; ++i) input += random() % 2 ? '\r' : '\n';
            std::size_t ordinary = random() % 3 == 0 ? random() % 100 : random() % 3;
            for (std::size_t i = 0; i < ordinary; ++i) input += static_cast<char>("ab\0\x1a\xff"[random() % 5]);
        }
        for (std::int32_t groupSize : {INT32_MIN, -3, 0, 1, 2, 3, 4, 5, INT32_MAX}) {
            std::int64_t expectedCount = 0;
            const std::string expected = reference::lineBreaksConverted(input, groupSize, expectedCount);
            for (std::size_t piece : {1u, 2u, 3u, 63u, 64u, 65u, 4096u}) {
                std::int64_t count = 0;
                ASSERT_EQ(convertInPieces(input, groupSize, piece, count), expected)
                    << "round " << round << ", group size " << groupSize << ", pieces of " << piece;
                ASSERT_EQ(count, expectedCount);
            }
        }
    }
}

// A stretch of one to five break bytes, in every mix of CR and LF, at every
// place of three chunks' worth of text, cut into blocks that end before,
// inside and after it: the whole-chunk conversion and the byte rules meet at
// every seam. Around the stretch, ordinary bytes or lines of 32 bytes ending
// in CR LF (whose chunks take the whole-chunk form).
TEST(LineBreakConverter, AgreesWithTheRulesOnEveryStretchAtEveryPlace) {
    const std::string ordinary(100, 'a');
    std::string lines;
    while (lines.size() < 100) lines += "line of thirty-two bytes......\r\n";
    for (const std::string& around : {ordinary, lines}) {
        for (std::size_t length = 1; length <= 5; ++length) {
            for (unsigned mix = 0; mix < (1u << length); ++mix) {
                std::string stretch;
                for (std::size_t i = 0; i < length; ++i) stretch += (mix >> i) & 1 ? '\r' : '\n';
                for (std::size_t at = 0; at <= 70; ++at) {
                    const std::string input = around.substr(0, at) + stretch + around + around;
                    for (std::int32_t groupSize : {1, 2, 3, 4}) {
                        std::int64_t expectedCount = 0;
                        const std::string expected = reference::lineBreaksConverted(input, groupSize, expectedCount);
                        for (std::size_t piece : {64u, 67u, 97u, 4096u}) {
                            std::int64_t count = 0;
                            ASSERT_EQ(convertInPieces(input, groupSize, piece, count), expected)
                                << "stretch of " << length << " (mix " << mix << ") at " << at << ", group size "
                                << groupSize << ", pieces of " << piece;
                            ASSERT_EQ(count, expectedCount);
                        }
                    }
                }
            }
        }
    }
}

// Blank lines: runs of 1 to 17 CR LF pairs (a chunk holds 16) at every
// place, around lines that take the whole-chunk form, for every group size
// whose rules differ on them.
TEST(LineBreakConverter, AgreesWithTheRulesOnEveryRunOfBlankLinesAtEveryPlace) {
    std::string lines;
    while (lines.size() < 100) lines += "line of thirty-two bytes......\r\n";
    for (std::size_t pairs = 1; pairs <= 17; ++pairs) {
        std::string blank;
        for (std::size_t i = 0; i < pairs; ++i) blank += "\r\n";
        for (std::size_t at = 0; at <= 70; ++at) {
            const std::string input = lines.substr(0, at) + blank + lines + blank + lines;
            for (std::int32_t groupSize : {0, 1, 2, 3, 4, 5, 6, 7}) {
                std::int64_t expectedCount = 0;
                const std::string expected = reference::lineBreaksConverted(input, groupSize, expectedCount);
                for (std::size_t piece : {64u, 97u, 4096u}) {
                    std::int64_t count = 0;
                    ASSERT_EQ(convertInPieces(input, groupSize, piece, count), expected)
                        << pairs << " blank lines at " << at << ", group size " << groupSize << ", pieces of "
                        << piece;
                    ASSERT_EQ(count, expectedCount);
                }
            }
        }
    }
}

}  // namespace
