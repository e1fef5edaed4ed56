// The text reader's line operations: reading a line as a line buffer holds
// it, passing over lines unread, and measuring them. They work on the bytes
// as read and apply the text rule as they go, so that large texts are passed
// over and measured without copying them.
#include "byte_scan.h"
#include "text.h"
#include "text_rule.h"

#include <algorithm>
#include <cstdint>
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

// Measures a line that may be longer than the longest so far: `before`
// bytes of text in earlier blocks, then [lineStart, lineFeed]. Notes it when
// it is longer; returns what a line must now outnumber.
std::size_t measureLine(const char* lineStart, const char* lineFeed, std::int64_t before, std::int64_t lineNumber,
                        std::int64_t& longest, std::int64_t& longestLine) {
    const std::int64_t length = before + static_cast<std::int64_t>(textLength(lineStart, lineFeed + 1));
    if (length > longest) {
        longest = length;
        longestLine = lineNumber;
    }
    return spanBelow(longest);
}

// The measure remembers where the last largestMeasuredWindow + 1 lines begin.
constexpr std::size_t ringSize = TextReader::largestMeasuredWindow + 1;

// The ring's place of line number `line`.
std::size_t ringSlot(std::int64_t line) { return static_cast<std::size_t>(line % static_cast<std::int64_t>(ringSize)); }

// The start of the line `back` lines before the one that begins at
// lineStart, which follows an LF; the lines lie in [first, lineStart).
const char* startOfLineBefore(const char* first, const char* lineStart, std::size_t back) {
    for (; back > 0; --back) {
        const char* lineFeed = platform::findLastByte(first, lineStart - 1, '\n');
        lineStart = lineFeed != nullptr ? lineFeed + 1 : first;
    }
    return lineStart;
}

// A measure's place in a block: the line being read and how many LF bytes
// of the block are behind it, a word-size number, so that a 32-bit processor
// does no 64-bit arithmetic per line.
struct LineScan {
    const char* lineStart;
    std::size_t counted;
    std::size_t wantedCount;  // the LF bytes before the wanted line; SIZE_MAX when the block does not hold it
    // Once passed, the wanted line begins `wantedBack` lines before the line
    // that begins at wantedAfter.
    const char* wantedAfter;
    std::size_t wantedBack;
};

// Passes over the LF bytes from scan.lineStart to end whose lines hold at
// most spanToBeat bytes, less the CR of a CR LF end. Returns the LF of the
// first line that may hold more, or nullptr at the end. Its own function,
// so that its loop's few numbers are all the compiler keeps at hand: a
// 32-bit processor has registers for little more.
[[gnu::noinline]] const char* passShorterLines(LineScan& scan, const char* end, std::size_t spanToBeat) {
    const char* lineStart = scan.lineStart;
    std::size_t counted = scan.counted;
    const char* longer = nullptr;
    for (const char* chunk = lineStart; chunk < end && longer == nullptr; chunk += platform::chunkSize) {
        const std::size_t countedBefore = counted;
        for (platform::ChunkMask lineFeeds = platform::byteMask(chunk, end, '\n'); lineFeeds != 0;
             lineFeeds &= lineFeeds - 1) {
            const char* lineFeed = chunk + platform::lowestBit(lineFeeds);
            // The byte before the scan's first is never a CR (see measureLines).
            const std::size_t span = (lineFeed + 1 - lineStart) - (lineFeed[-1] == carriageReturn);
            if (span > spanToBeat) {
                longer = lineFeed;
                break;
            }
            lineStart = lineFeed + 1;
            ++counted;
        }
        // The wanted line began in this chunk: noted, to be found again from the chunk's end.
        if (counted >= scan.wantedCount && scan.wantedCount > countedBefore) {
            scan.wantedAfter = lineStart;
            scan.wantedBack = counted - scan.wantedCount;
        }
    }
    scan.lineStart = lineStart;
    scan.counted = counted;
    return longer;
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
    if (window < 1 || window > largestMeasuredWindow) std::abort();
    // The window's first line when the text holds the target; a target before line 1 is never reached.
    const std::int64_t wanted = target >= 1 ? target - window + 1 : INT64_MAX;
    std::uint64_t wantedStart = 0;
    std::uint64_t recentStarts[ringSize] = {};  // where the last lines begin in the file: line n at n % ringSize
    std::int64_t lines = 0;
    std::int64_t longest = 0;
    std::int64_t longestLine = 0;
    std::int64_t unfinished = 0;  // bytes of text of the line that earlier blocks began
    while (start_ < end_ || refill()) {
        const char* const first = block_ + start_;
        const char* const end = block_ + end_;
        const std::int64_t wantedAfter = wanted - 1 - lines;  // the block's LF bytes before the wanted line
        const std::size_t wantedCount = wantedAfter >= 1 && wantedAfter <= static_cast<std::int64_t>(end_)
                                            ? static_cast<std::size_t>(wantedAfter)
                                            : SIZE_MAX;
        // The byte before the block's text may be read as a line's last but
        // one (for its CR) and must not be taken for one: it has been read,
        // or it is the byte before the block's storage.
        block_[static_cast<std::ptrdiff_t>(start_) - 1] = '\0';
        LineScan scan{first, 0, wantedCount, nullptr, 0};
        // Only a line whose bytes in this block, less the CR of a CR LF end,
        // outnumber spanToBeat can be longer than the longest so far. The
        // block's first line may have begun in earlier blocks: until a line
        // is measured exactly, spanToBeat is what is left of the longest.
        std::size_t spanToBeat = spanBelow(longest - unfinished);
        while (const char* lineFeed = passShorterLines(scan, end, spanToBeat)) {
            const std::int64_t before = scan.counted == 0 ? unfinished : 0;  // what earlier blocks held of it
            spanToBeat = measureLine(scan.lineStart, lineFeed, before,
                                     lines + static_cast<std::int64_t>(scan.counted) + 1, longest, longestLine);
            scan.lineStart = lineFeed + 1;
            if (++scan.counted == wantedCount) {
                scan.wantedAfter = scan.lineStart;
                scan.wantedBack = 0;
            }
        }
        if (scan.wantedAfter != nullptr)
            wantedStart = blockOffset_ + (startOfLineBefore(first, scan.wantedAfter, scan.wantedBack) - block_);
        // The starts of the lines that follow the block's last LF bytes
        // (up to ringSize) go into the ring as file offsets.
        const char* lineStart = scan.lineStart;
        for (std::size_t back = 0; back < std::min(scan.counted, ringSize); ++back) {
            const std::int64_t line = lines + static_cast<std::int64_t>(scan.counted - back) + 1;
            recentStarts[ringSlot(line)] = blockOffset_ + (lineStart - block_);
            lineStart = startOfLineBefore(first, lineStart, 1);
        }
        lines += static_cast<std::int64_t>(scan.counted);
        if (scan.counted > 0) unfinished = 0;
        unfinished += static_cast<std::int64_t>(textLength(scan.lineStart, end));
        start_ = end_;
    }
    LineMeasure measure;
    measure.lines = lines;
    measure.longest = longest;
    measure.longestLine = longestLine;
    // Without the target, the text's last lines are the window.
    measure.firstLine = std::max<std::int64_t>(1, std::min(wanted, lines - window + 1));
    if (measure.firstLine > 1)
        measure.firstOffset = measure.firstLine == wanted ? wantedStart : recentStarts[ringSlot(measure.firstLine)];
    return measure;
}

}  // namespace text
