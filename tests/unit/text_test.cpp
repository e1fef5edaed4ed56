#include "platform.h"
#include "text.h"
#include "reference_models.h"
#include "test_files.h"
#include "text_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// The whole text, as readLine hands it out through a buffer of the given size.
std::string readAllWithLines(const char* name, std::size_t bufferSize) {
    text::TextReader reader;
    EXPECT_EQ(reader.open(name), 0);
    std::string text;
    std::string buffer(bufferSize, '\0');
    while (std::size_t count = reader.readLine(&buffer[0], bufferSize)) text.append(buffer, 0, count);
    EXPECT_FALSE(reader.failed());
    return text;
}

std::string readAllWithGet(const char* name) {
    text::TextReader reader;
    EXPECT_EQ(reader.open(name), 0);
    std::string text;
    for (int c; (c = reader.get()) != -1;) text += static_cast<char>(c);
    return text;
}

struct TextCase {
    const char* what;
    std::string raw;
    std::string text;
};

TEST(TextReader, DropsCarriageReturnsAndStopsAtEndOfText) {
    const TextCase cases[] = {
        {"plain lines", "ab\ncd\n", "ab\ncd\n"},
        {"CR LF", "ab\r\ncd\r\n", "ab\ncd\n"},
        {"CR in the middle of a line", "a\rb\n", "ab\n"},
        {"CR at the end", "ab\r", "ab"},
        {"CR CR LF", "ab\r\r\ncd", "ab\ncd"},
        {"only CRs", "\r\r\r", ""},
        {"0x1A ends the input", std::string("ab\n\x1A" "cd\n"), "ab\n"},
        {"0x1A first", std::string("\x1A" "ab"), ""},
        {"CR before 0x1A", std::string("ab\r\x1A" "cd"), "ab"},
        {"NUL is a plain byte", std::string("a\0b\n", 4), std::string("a\0b\n", 4)},
        {"empty file", "", ""},
    };
    for (const TextCase& c : cases) {
        writeBytes("text_case.txt", c.raw);
        EXPECT_EQ(readAllWithLines("text_case.txt", 7), c.text) << c.what;
        EXPECT_EQ(readAllWithGet("text_case.txt"), c.text) << c.what;
    }
}

// Large inputs cross the reader's internal blocks; CRs and LFs land on every
// kind of boundary, and the result must not depend on the caller's piece size.
TEST(TextReader, AgreesWithTheRuleAcrossBlockBoundaries) {
    std::mt19937 random(20261211);
    const char alphabet[] = {'\r', '\r', '\n', 'x', 'y', '\0'};
    for (int round = 0; round < 4; ++round) {
        std::string raw(200000 + round * 4099, 'a');
        for (char& c : raw) c = alphabet[random() % sizeof alphabet];
        if (round == 3) raw[150001] = 0x1A;
        writeBytes("text_large.txt", raw);
        const std::string wanted = reference::textOf(raw);
        for (std::size_t bufferSize : {2u, 13u, 65536u, 300000u})
            EXPECT_EQ(readAllWithLines("text_large.txt", bufferSize), wanted) << "round " << round;
        EXPECT_EQ(readAllWithGet("text_large.txt"), wanted) << "round " << round;
    }
}

TEST(TextReader, GoesOnFromWhereItIsSent) {
    writeBytes("text_seek.txt", "ab\r\ncd\r\nef");
    text::TextReader reader;
    ASSERT_EQ(reader.open("text_seek.txt"), 0);
    EXPECT_EQ(reader.get(), 'a');
    ASSERT_EQ(reader.seekTo(4), 0);  // what was read ahead is dropped
    std::string rest;
    for (int c; (c = reader.get()) != -1;) rest += static_cast<char>(c);
    EXPECT_EQ(rest, "cd\nef");
}

TEST(TextReader, ReadsLinesAndPassesOverTooLongOnesWhole) {
    writeBytes("text_lines.txt", "one\r\n\n" + std::string(6, 'x') + "\n" + std::string(5, 'y') + "\r\nlast");
    text::TextReader reader;
    ASSERT_EQ(reader.open("text_lines.txt"), 0);
    std::vector<std::string> lines;
    char line[6];
    for (std::ptrdiff_t length; (length = reader.readShortLine(line, 5)) >= 0;) lines.emplace_back(line, length);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "yyyyy", "last"}));

    writeBytes("text_lines.txt", "ok\n" + std::string(9, 'z'));  // a too long last line
    ASSERT_EQ(reader.open("text_lines.txt"), 0);
    EXPECT_EQ(reader.readShortLine(line, 5), 2);
    EXPECT_EQ(reader.readShortLine(line, 5), -1);
}

// How many lines one skipLines call passes over in a text without 0x1A:
// whole lines from the start that fit the buffer, each ending in the read
// block it ends in with `keep` more LF bytes of that block after it; the
// next block is reached only when the last line passed ends the block.
std::int64_t linesOneSkipPasses(const std::string& raw, std::int64_t count, std::size_t bufferSize, int keep) {
    std::int64_t passed = 0;
    std::size_t lineStart = 0;
    for (std::size_t blockStart = 0; blockStart < raw.size(); blockStart += text::textBlockSize) {
        const std::size_t blockEnd = std::min(raw.size(), blockStart + text::textBlockSize);
        std::vector<std::size_t> lineFeeds;
        for (std::size_t at = std::max(lineStart, blockStart); at < blockEnd; ++at)
            if (raw[at] == '\n') lineFeeds.push_back(at);
        const std::size_t passable = lineFeeds.size() > static_cast<std::size_t>(keep) ? lineFeeds.size() - keep : 0;
        for (std::size_t i = 0; i < passable && passed < count; ++i) {
            const std::string line = raw.substr(lineStart, lineFeeds[i] + 1 - lineStart);
            if (reference::textOf(line).size() > bufferSize - 1) return passed;
            ++passed;
            lineStart = lineFeeds[i] + 1;
        }
        if (passed == count || lineStart != blockEnd) return passed;
    }
    return passed;
}

// The lines a line buffer gets, passed over or read, wherever the reader's
// blocks end: the reference reads the text line by line with the same buffer.
TEST(TextReader, ReadsAndPassesOverLinesAsALineBufferWould) {
    std::mt19937 random(20261212);
    struct Shape {
        const char* what;
        std::size_t shortest, longest;  // line lengths before the line end
        std::size_t bufferSize;
        bool innerCarriageReturns;  // CR bytes inside lines, which are no text
    };
    const Shape shapes[] = {
        {"short lines", 0, 40, 4224, true},
        {"lines around the buffer size", 4200, 4240, 4224, true},
        // A line of 4223 bytes of text and its LF comes in two pieces: a skip
        // goes over lines of the buffer's text length and one less, and stops
        // at the first longer one.
        {"lines of the buffer's text length and one less", 4222, 4223, 4224, false},
        {"lines of the buffer's text length and one more", 4223, 4224, 4224, false},
        {"long lines in pieces", 5000, 20000, 4224, true},
        {"a small buffer", 0, 12, 8, true},
        {"measured lines", 20, 31, 33, true},
    };
    for (const Shape& shape : shapes) {
        std::string raw;
        while (raw.size() < 700000) {
            std::size_t length = shape.shortest + random() % (shape.longest - shape.shortest + 1);
            for (std::size_t i = 0; i < length; ++i)
                raw += shape.innerCarriageReturns && random() % 50 == 0 ? '\r' : 'a' + random() % 26;
            raw += random() % 2 ? "\r\n" : "\n";
        }
        raw += "tail";
        writeBytes("text_skip.txt", raw);
        const std::vector<std::string> lines = reference::linesOf(raw, shape.bufferSize - 1);
        const std::int64_t total = static_cast<std::int64_t>(lines.size());
        for (std::int64_t count : {std::int64_t{0}, std::int64_t{1}, total / 3, total - 5, total + 10}) {
            for (int keep : {0, 9, 127}) {
                text::TextReader reader;
                ASSERT_EQ(reader.open("text_skip.txt"), 0);
                const std::int64_t passed = reader.skipLines(count, shape.bufferSize, keep);
                EXPECT_EQ(passed, linesOneSkipPasses(raw, count, shape.bufferSize, keep))
                    << shape.what << " count " << count << " keep " << keep;
                std::vector<std::string> rest;
                std::string buffer(shape.bufferSize, '\0');
                while (std::size_t length = reader.readLine(&buffer[0], shape.bufferSize)) {
                    EXPECT_EQ(buffer[length], '\0');
                    rest.emplace_back(buffer, 0, length);
                }
                ASSERT_EQ(static_cast<std::int64_t>(rest.size()), total - passed) << shape.what << " count " << count;
                EXPECT_TRUE(std::equal(rest.begin(), rest.end(), lines.begin() + passed))
                    << shape.what << " count " << count << " keep " << keep;
            }
        }
    }
}

// Every count within one block: exactly that many lines are passed over.
TEST(TextReader, PassesOverExactlyTheLinesAskedFor) {
    std::string raw;
    for (int n = 0; n < 3000; ++n) raw += std::string(n % 37, 'x') + (n % 3 ? "\r\n" : "\n");
    writeBytes("text_exact.txt", raw);
    const std::vector<std::string> lines = reference::linesOf(raw, 4223);
    char line[4224];
    for (std::int64_t count = 0; count <= 3000; ++count) {
        text::TextReader reader;
        ASSERT_EQ(reader.open("text_exact.txt"), 0);
        ASSERT_EQ(reader.skipLines(count, sizeof line, 0), count);
        const std::size_t length = reader.readLine(line, sizeof line);
        EXPECT_EQ(std::string(line, length), count < 3000 ? lines[count] : "") << "count " << count;
    }
}

// Short lines of a large text are passed over in bulk, up to the last lines kept.
TEST(TextReader, PassesOverAllButTheLastLinesKept) {
    std::string raw;
    for (int n = 1; n <= 100000; ++n) raw += "line " + std::to_string(n) + "\r\n";
    writeBytes("text_many.txt", raw);
    text::TextReader reader;
    ASSERT_EQ(reader.open("text_many.txt"), 0);
    std::int64_t passed = 0;
    char line[4224];
    // As linepick does: pass over what may be passed, read the rest.
    while (true) {
        passed += reader.skipLines(INT64_MAX, sizeof line, 5);
        if (reader.readLine(line, sizeof line) == 0) break;
    }
    EXPECT_GE(passed, 90000);
    EXPECT_STREQ(line, "");
    // Up to a line: the lines read between the passes count too.
    ASSERT_EQ(reader.open("text_many.txt"), 0);
    std::int64_t lines = 0;
    while ((lines += reader.skipLines(99995 - lines, sizeof line, 5)) < 99995) {
        ASSERT_GT(reader.readLine(line, sizeof line), 0u);
        ++lines;
    }
    EXPECT_EQ(reader.skipLines(1, sizeof line, 5), 0);  // one of the last five
    ASSERT_GT(reader.readLine(line, sizeof line), 0u);
    EXPECT_STREQ(line, "line 99996\n");
}

TEST(TextReader, MeasuresLinesAndFindsTheWindow) {
    struct MeasureCase {
        const char* what;
        std::string raw;
        std::int64_t target;
        int window;
        std::int64_t lines, longest, longestLine, firstLine;
    };
    std::string many;
    for (int n = 1; n <= 50000; ++n) many += "line " + std::to_string(n) + (n == 30000 ? "!!\r\n" : "\r\n");
    // The line of `many` that holds the first byte of the second read block.
    const std::int64_t acrossBlocks = std::count(many.begin(), many.begin() + text::textBlockSize, '\n') + 1;
    // A line of 600 000 bytes with inner CR bytes, across three read blocks, after a short one.
    const std::string longAcross = "ab\r\n" + std::string(300000, 'x') + "\r\r" + std::string(299998, 'y') + "\r\nz\n";
    // Lines of 32 bytes, one of them a byte longer so that its CR LF lies
    // across the blocks' border: it is the longest, by its one byte.
    std::string crAcross;
    const std::size_t acrossLine = text::textBlockSize / 32;
    for (std::size_t n = 1; n <= 3 * acrossLine; ++n) crAcross += std::string(n == acrossLine ? 31 : 30, 'a') + "\r\n";
    const std::int64_t crLines = static_cast<std::int64_t>(3 * acrossLine);
    const MeasureCase cases[] = {
        {"three lines", "ab\nabcd\nxy\n", 2, 1, 3, 5, 2, 2},
        {"CR LF ends are not counted", "ab\r\nabcd\r\nxy\r\n", 2, 1, 3, 5, 2, 2},
        {"a CR inside a line is not counted", "a\r\r\rb\nabc\n", 1, 1, 2, 4, 2, 1},
        {"the first of the longest", "abc\nxyz\n", 1, 1, 2, 4, 1, 1},
        {"text after the last LF is no line", "ab\nabcdefgh", 4, 1, 1, 3, 1, 1},
        {"no LF at all", "abc", 1, 1, 0, 0, 0, 1},
        {"0x1A ends the text", std::string("ab\nabcdef\n\x1A" "abcdefgh\n"), 1, 1, 2, 7, 2, 1},
        {"a window in the middle", many, 20000, 9, 50000, 13, 30000, 19992},
        {"a window past the end", many, 60000, 9, 50000, 13, 30000, 49992},
        {"the last lines for line 0", many, 0, 127, 50000, 13, 30000, 49874},
        {"a window across the blocks' border", many, acrossBlocks + 4, 9, 50000, 13, 30000, acrossBlocks - 4},
        {"a window ending at the blocks' border", many, acrossBlocks, 127, 50000, 13, 30000, acrossBlocks - 126},
        {"the longest line across three blocks", longAcross, 3, 2, 3, 599999, 2, 2},
        {"a CR LF across the blocks' border", crAcross, crLines, 5, crLines, 32, static_cast<std::int64_t>(acrossLine),
         crLines - 4},
    };
    for (const MeasureCase& c : cases) {
        writeBytes("text_measure.txt", c.raw);
        text::TextReader reader;
        ASSERT_EQ(reader.open("text_measure.txt"), 0);
        const text::LineMeasure measure = reader.measureLines(c.target, c.window);
        EXPECT_EQ(measure.lines, c.lines) << c.what;
        EXPECT_EQ(measure.longest, c.longest) << c.what;
        EXPECT_EQ(measure.longestLine, c.longestLine) << c.what;
        EXPECT_EQ(measure.firstLine, c.firstLine) << c.what;
        // The offset leads to that line.
        ASSERT_EQ(reader.seekTo(measure.firstOffset), 0);
        char line[64];
        std::size_t length = reader.readLine(line, sizeof line);
        const std::vector<std::string> lines = reference::linesOf(c.raw, sizeof line - 1);
        if (c.firstLine <= static_cast<std::int64_t>(lines.size())) {
            EXPECT_EQ(std::string(line, length), lines[c.firstLine - 1]) << c.what;
        }
    }
}

TEST(TextReader, ReportsFilesThatCannotBeOpened) {
    text::TextReader reader;
    EXPECT_EQ(reader.open("no such file.txt"), ENOENT);
    EXPECT_EQ(reader.get(), -1);
    EXPECT_EQ(reader.open("."), EACCES);  // a directory is not a file
}

TEST(TextWriter, WritesEveryLineFeedAsCarriageReturnLineFeed) {
    text::TextWriter writer;
    ASSERT_EQ(writer.create("text_out.txt"), 0);
    EXPECT_TRUE(writer.write("one\n"));
    EXPECT_TRUE(writer.write("\n"));
    EXPECT_TRUE(writer.write("two\r\nthree"));  // a CR already there is kept
    EXPECT_EQ(writer.close(), 0);
    EXPECT_EQ(readBytes("text_out.txt"), "one\r\n\r\ntwo\r\r\nthree");
}

TEST(TextWriter, LargeOutputCrossesItsBufferIntact) {
    // Line feeds on and around the internal 64 KiB boundary.
    std::string text(65535, 'x');
    text += "\n\n";
    text += std::string(70000, 'y') + "\n";
    std::string wanted(65535, 'x');
    wanted += "\r\n\r\n" + std::string(70000, 'y') + "\r\n";

    text::TextWriter writer;
    ASSERT_EQ(writer.create("text_big.txt"), 0);
    for (std::size_t at = 0; at < text.size(); at += 4096)
        ASSERT_TRUE(writer.write(text.data() + at, std::min<std::size_t>(4096, text.size() - at)));
    EXPECT_EQ(writer.close(), 0);
    EXPECT_EQ(readBytes("text_big.txt"), wanted);
}

TEST(TextWriter, ReplacesAnExistingFileAndReportsFailures) {
    writeBytes("text_old.txt", "a much longer old content\n");
    text::TextWriter writer;
    ASSERT_EQ(writer.create("text_old.txt"), 0);
    writer.write("new\n");
    EXPECT_EQ(writer.close(), 0);
    EXPECT_EQ(readBytes("text_old.txt"), "new\r\n");

    EXPECT_EQ(writer.create("no such folder/out.txt"), ENOENT);
}

}  // namespace
