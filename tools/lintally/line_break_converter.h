// The line-break conversion of lintally, fed block by block: each stretch of
// CR and LF bytes is counted, and LF bytes are written only where the pair
// rule or the group rule selects them.
#pragma once

#include "byte_scan.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Counts are 64-bit so that no input, however long its stretches of break
// bytes, can make them wrap.
class LineBreakConverter {
public:
    explicit LineBreakConverter(std::int32_t groupSize) : limit_(std::int64_t{groupSize} - 1) {}

    // Converts [from, end) into out, which has room for (end - from) + 1
    // bytes; returns the end of what was written.
    char* convert(const char* from, const char* end, char* out) {
        while (from < end) {
            // A stretch that ended where the last call stopped ends here.
            if (pending_ && !isBreak(*from)) {
                out = pairRule(out);
                pending_ = false;
            }
            if (!pending_) {
                const char* passed = convertShortStretches(from, end, out);
                if (passed != from) {
                    from = passed;
                    continue;
                }
            }
            // A chunk the short form does not fit, and the range's last ones.
            const char* stop = end - from > chunk ? from + chunk : end;
            out = convertByRules(from, stop, out);
            from = stop;
        }
        return out;
    }

    // The end of the input; returns the end of what was written.
    char* finish(char* out) { return pairRule(out); }

    std::int64_t written() const { return written_; }

private:
    static bool isBreak(char byte) { return byte == '\n' || byte == '\r'; }

    static constexpr std::ptrdiff_t chunk = 32;

    // After an ordinary byte, converts the chunks from `from` on whose
    // stretches of break bytes are one or two bytes long, each pair ending in
    // LF (the common texts), as long as a chunk more is readable after them.
    // Their ordinary bytes are copied and each pair gives its LF, the pieces
    // between dropped bytes each by a copy of a whole chunk's length that the
    // next piece overwrites (so out needs room for a chunk past what it
    // gets). A stretch reaching a chunk's end may go on past it: the next
    // chunk begins with it. Returns where it stopped, `from` when the first
    // chunk needs the byte rules.
    const char* convertShortStretches(const char* from, const char* end, char*& out) {
        char* to = out;
        std::size_t pairs = 0;  // counted here, so that the copies' stores cannot make it reread
        while (end - from >= 2 * chunk) {
            const platform::PairedHits hits = platform::pairedHits(from, '\n', '\r');
            std::uint32_t breaks = hits.either;
            if ((breaks & (breaks << 1) & (breaks << 2)) != 0) break;  // a stretch of three or more
            int length = chunk;
            if ((breaks >> (chunk - 1)) != 0 && isBreak(from[chunk])) {
                // A stretch at the chunk's end goes on in the next: left for it.
                length = (breaks >> (chunk - 2)) == 1 ? chunk - 1 : chunk - 2;
                breaks &= ~(~std::uint32_t{0} << length);
            }
            const std::uint32_t pairEnds = breaks & (breaks << 1);
            if ((pairEnds & hits.second) != 0) break;  // a pair ending in CR: its LF is not in the input
            const char* piece = from;
            for (std::uint32_t dropped = breaks & ~pairEnds; dropped != 0; dropped &= dropped - 1) {
                const char* drop = from + platform::lowestBit(dropped);
                std::memcpy(to, piece, chunk);
                to += drop - piece;
                piece = drop + 1;
            }
            std::memcpy(to, piece, chunk);
            to += from + length - piece;
            for (std::uint32_t pair = pairEnds; pair != 0; pair &= pair - 1) ++pairs;
            from += length;
        }
        written_ += static_cast<std::int64_t>(pairs);
        out = to;
        return from;
    }

    // Converts [from, end) by the byte rules, a stretch at a time.
    char* convertByRules(const char* from, const char* end, char* out) {
        platform::ByteCursor breakBytes('\n', '\r');
        breakBytes.reset(from, end);
        while (from < end) {
            const char* breakByte = breakBytes.next();
            if (breakByte > from) {
                out = pairRule(out);
                pending_ = false;
                std::memcpy(out, from, breakByte - from);
                out += breakByte - from;
                from = breakByte;
            }
            if (from == end) break;
            if (!pending_ && end - from > 2) {
                // After an ordinary byte, a stretch of one break byte writes
                // nothing and a stretch of two writes one LF (by the pair or,
                // for group size 2, the group rule), whatever the bytes.
                if (!isBreak(from[1])) {
                    from += 1;
                    continue;
                }
                if (!isBreak(from[2])) {
                    *out++ = '\n';
                    ++written_;
                    from += 2;
                    breakBytes.skipTo(from);
                    continue;
                }
            }
            // Any other stretch, byte by byte.
            const char* run = from;
            for (; from < end && isBreak(*from); ++from) {
                if (!pending_) {
                    pending_ = true;
                } else if (++extra_ == limit_ && *from == '\n') {  // group rule
                    *out++ = '\n';
                    ++written_;
                    pending_ = false;
                    extra_ = 0;
                }
            }
            if (from - run > 1) breakBytes.skipTo(from);
        }
        return out;
    }

    // A stretch of exactly two break bytes ends in one LF.
    char* pairRule(char* out) {
        if (extra_ == 1) {
            *out++ = '\n';
            ++written_;
        }
        extra_ = 0;
        return out;
    }

    const std::int64_t limit_;
    bool pending_ = false;
    std::int64_t extra_ = 0;
    std::int64_t written_ = 0;
};

