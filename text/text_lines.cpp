// The text reader's line operations: reading a line as a line buffer holds
// it, passing over lines unread, and measuring them. They work on the bytes
// as read and apply the text rule as they go, so that large texts are passed
// over and measured without copying them.
#include "byte_scan.h"
#include "text.h"
#include "text_rule.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace text {

namespace {

// Copies size bytes without their CR bytes; returns the bytes copied.
std::size_t copyText(char* to, const char* from, std::size_t size) {
    const char* const end = from + size;
    char* out = to;
    while (from < end) {
        const char* found = platform::findByte(from, end, carriageReturn);
        const char* stop = found != nullptr ? found : end;
        std::memcpy(out, from, stop - from);
        out += stop - from;
        from = stop + 1;
    }
    return out - to;
}

// The bytes of text from begin to end: all but the CR bytes.
std::size_t textLength(const char* begin, const char* end) {
    return (end - begin) - std::count(begin, end, carriageReturn);
}

// The largest window (a power of two from 64 to 2048) such that lines no
// two LFs of which lie a window apart hold at most `longest` bytes: an LF
// in every window keeps LFs less than two windows apart. 0 when none fits.
std::size_t windowFor(std::size_t longest) {
    std::size_t window = 2048;
    while (window >= 64 && 2 * window - 1 > longest) window /= 2;
    return window >= 64 ? window : 0;
}

constexpr std::size_t pieceSize = 2048;  // a multiple of every window

// A count of bytes in a word-size number: 0 for less, the largest for more.
std::size_t spanBelow(std::int64_t bytes) {
    if (bytes < 0) return 0;
    return static_cast<std::uint64_t>(bytes) > SIZE_MAX ? SIZE_MAX : static_cast<std::size_t>(bytes);
}

}  // namespace

std::size_t TextReader::readLine(char* buffer, std::size_t size) {
    const std::size_t room = size - 1;
    std::size_t length = 0;
    while (length < room && (start_ < end_ || refill())) {
        const char* from = block_ + start_;
        // Each byte read gives at most one byte of text.
        std::size_t piece = std::min(end_ - start_, room - length);
        const char* lineFeed = platform::findByte(from, from + piece, '\n');
        if (lineFeed != nullptr) piece = lineFeed + 1 - from;
        length += copyText(buffer + length, from, piece);
        start_ += piece;
        if (lineFeed != nullptr) break;
    }
    buffer[length] = '\0';
    return length;
}

std::int64_t TextReader::skipLines(std::int64_t count, std::size_t size, int keep) {
    std::int64_t passed = 0;
    while (passed < count && (start_ < end_ || refill())) {
        std::int64_t more = passLines(endOfPassableLines(keep), count - passed, size - 1);
        if (more == 0) break;  // the next line is left for readLine
        passed += more;
    }
    return passed;
}

// Where the lines of this block end that `keep` more lines of the block follow.
const char* TextReader::endOfPassableLines(int keep) {
    if (passableKeep_ != keep) {
        const char* lineFeed = block_ + end_;
        for (int found = 0; found <= keep && lineFeed != nullptr; ++found)
            lineFeed = platform::findLastByte(block_ + start_, lineFeed, '\n');
        passable_ = lineFeed != nullptr ? lineFeed + 1 : block_ + start_;
        passableKeep_ = keep;
    }
    return passable_;
}

// Passes over up to count whole lines that end by limit and hold at most
// `longest` bytes of text each; stops at a longer one, which readLine takes
// in pieces. Returns how many it passed over.
std::int64_t TextReader::passLines(const char* limit, std::int64_t count, std::size_t longest) {
    const std::size_t window = windowFor(longest);
    const char* at = block_ + start_;
    std::int64_t passed = 0;
    while (passed < count && at < limit) {
        // A piece with an LF in every window is passed over whole, up to its last LF.
        if (window != 0 && static_cast<std::size_t>(limit - at) >= pieceSize) {
            platform::ByteCount lineFeeds = platform::countByte(at, at + pieceSize, '\n', window);
            if (lineFeeds.everyWindowHit && passed + static_cast<std::int64_t>(lineFeeds.hits) <= count) {
                passed += static_cast<std::int64_t>(lineFeeds.hits);
                at = platform::findLastByte(at, at + pieceSize, '\n') + 1;
                continue;
            }
        }
        const char* lineFeed = platform::findByte(at, limit, '\n');
        if (lineFeed == nullptr) break;
        const std::size_t raw = lineFeed + 1 - at;
        if (raw > longest && textLength(at, lineFeed + 1) > longest) break;
        ++passed;
        at = lineFeed + 1;
    }
    start_ = at - block_;
    return passed;
}

LineMeasure TextReader::measureLines(std::int64_t target, int window) {
    // The rings below remember where the last largestMeasuredWindow + 1 lines begin.
    constexpr int ringSize = largestMeasuredWindow + 1;
    if (window < 1 || window > largestMeasuredWindow) std::abort();
    // The window's first line when the text holds the target; a target before line 1 is never reached.
    const std::int64_t wanted = target >= 1 ? target - window + 1 : INT64_MAX;
    std::uint64_t wantedStart = 0;
    std::uint64_t recentStarts[ringSize] = {};  // where the last lines begin in the file: line n at n % ringSize
    std::size_t blockStarts[ringSize];          // the same, within the block being measured
    std::int64_t lines = 0;
    std::int64_t longest = 0;
    std::int64_t longestLine = 0;
    std::int64_t unfinished = 0;  // bytes of text of the line that earlier blocks began
    while (start_ < end_ || refill()) {
        const char* lineStart = block_ + start_;
        const char* const end = block_ + end_;
        // Within a block, lines and places are counted in word-size numbers,
        // so that a 32-bit processor does no 64-bit arithmetic per line.
        std::size_t counted = 0;
        const std::size_t ringBase = static_cast<std::size_t>(lines % ringSize);
        const std::int64_t wantedAfter = wanted - 1 - lines;  // the block's LF bytes before the wanted line
        const std::size_t wantedCount = wantedAfter >= 1 && wantedAfter <= static_cast<std::int64_t>(end_)
                                            ? static_cast<std::size_t>(wantedAfter)
                                            : 0;
        // Only a line whose bytes in this block, less the CR of a CR LF end,
        // outnumber spanToBeat can be longer than the longest so far.
        std::size_t longestSpan = spanBelow(longest);
        std::size_t spanToBeat = spanBelow(longest - unfinished);
        for (const char* chunk = lineStart; chunk < end; chunk += platform::chunkSize) {
            for (platform::ChunkMask lineFeeds = platform::byteMask(chunk, end, '\n'); lineFeeds != 0;
                 lineFeeds &= lineFeeds - 1) {
                const char* lineFeed = chunk + platform::lowestBit(lineFeeds);
                const std::size_t span =
                    (lineFeed + 1 - lineStart) - (lineFeed > lineStart && lineFeed[-1] == carriageReturn);
                if (span > spanToBeat) {
                    const std::int64_t before = counted == 0 ? unfinished : 0;  // what earlier blocks held of it
                    const std::int64_t length = before + static_cast<std::int64_t>(textLength(lineStart, lineFeed + 1));
                    if (length > longest) {
                        longest = length;
                        longestLine = lines + static_cast<std::int64_t>(counted) + 1;
                        longestSpan = spanBelow(longest);
                    }
                }
                spanToBeat = longestSpan;
                ++counted;
                lineStart = lineFeed + 1;
                blockStarts[(ringBase + counted + 1) % ringSize] = lineStart - block_;
                if (counted == wantedCount) wantedStart = blockOffset_ + (lineStart - block_);
            }
        }
        // The starts of the block's last lines (up to ringSize) go into the ring as file offsets.
        for (std::size_t line = counted - std::min<std::size_t>(counted, ringSize) + 1; line <= counted; ++line) {
            const std::size_t slot = (ringBase + line + 1) % ringSize;
            recentStarts[slot] = blockOffset_ + blockStarts[slot];
        }
        lines += static_cast<std::int64_t>(counted);
        if (counted > 0) unfinished = 0;
        unfinished += static_cast<std::int64_t>(textLength(lineStart, end));
        start_ = end_;
    }
    LineMeasure measure;
    measure.lines = lines;
    measure.longest = longest;
    measure.longestLine = longestLine;
    // Without the target, the text's last lines are the window.
    measure.firstLine = std::max<std::int64_t>(1, std::min(wanted, lines - window + 1));
    if (measure.firstLine > 1)
        measure.firstOffset = measure.firstLine == wanted ? wantedStart : recentStarts[measure.firstLine % ringSize];
    return measure;
}

}  // namespace text
