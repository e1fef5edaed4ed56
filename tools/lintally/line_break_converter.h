// The line-break conversion of lintally, fed block by block: each stretch of
// CR and LF bytes is counted, and LF bytes are written only where the pair
// rule or the group rule selects them.
#pragma once

#include "byte_scan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Counts are 64-bit so that no input, however long its stretches of break
// bytes, can make them wrap.
class LineBreakConverter {
public:
    explicit LineBreakConverter(std::int32_t groupSize)
        : limit_(std::int64_t{groupSize} - 1), lineFeedsOfPairs_(countLineFeedsOfPairs()) {}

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
    // LF (the common texts), or runs of CR LF pairs (blank lines), as long as
    // a chunk more is readable after them. Their ordinary bytes are copied;
    // each pair gives its LF, and each run of pairs as many of its LF bytes as
    // the rules write for it; the pieces between dropped bytes are each copied
    // by a copy of a whole chunk's length that the next piece overwrites (so
    // out needs room for a chunk past what it gets). A stretch reaching a
    // chunk's end may go on past it: the next chunk begins with it. Returns
    // where it stopped, `from` when the first chunk needs the byte rules.
    const char* convertShortStretches(const char* from, const char* end, char*& out) {
        char* to = out;
        std::size_t lineFeeds = 0;  // counted here, so that the copies' stores cannot make it reread
        while (end - from >= 2 * chunk) {
            const platform::PairedHits hits = platform::pairedHits(from, '\n', '\r');
            std::uint32_t breaks = hits.either;
            if (breaks == ~std::uint32_t{0}) break;  // a chunk of break bytes alone
            int length = chunk;
            if ((breaks >> (chunk - 1)) != 0 && isBreak(from[chunk])) {
                // A stretch at the chunk's end goes on in the next: left for it.
                length = chunk - __builtin_clz(~breaks);
                breaks &= ~(~std::uint32_t{0} << length);
            }
            std::uint32_t kept;  // the break bytes written, each an LF
            if ((breaks & (breaks << 1) & (breaks << 2)) == 0) {
                kept = breaks & (breaks << 1);  // each pair's second byte
                if ((kept & hits.second) != 0) break;  // a pair ending in CR: its LF is not in the input
                to = copyAroundBytes(from, length, breaks & ~kept, to);
            } else {
                if (!keptOfPairRuns(breaks, hits.second, kept)) break;
                to = copyAroundRuns(from, length, breaks & ~kept, to);
            }
            for (; kept != 0; kept &= kept - 1) ++lineFeeds;  // no call: the processors targeted have no popcount
            from += length;
        }
        written_ += static_cast<std::int64_t>(lineFeeds);
        out = to;
        return from;
    }

    // Copies the chunk's first length bytes to `to` but the dropped ones,
    // a copy for each dropped byte; returns the end of what was copied.
    static char* copyAroundBytes(const char* from, int length, std::uint32_t dropped, char* to) {
        const char* piece = from;
        for (; dropped != 0; dropped &= dropped - 1) {
            const char* drop = from + platform::lowestBit(dropped);
            std::memcpy(to, piece, chunk);
            to += drop - piece;
            piece = drop + 1;
        }
        std::memcpy(to, piece, chunk);
        return to + (from + length - piece);
    }

    // The same, a copy for each run of dropped bytes.
    static char* copyAroundRuns(const char* from, int length, std::uint32_t dropped, char* to) {
        const char* piece = from;
        for (std::uint32_t runs = dropped & ~(dropped << 1); runs != 0; runs &= runs - 1) {
            const std::size_t at = platform::lowestBit(runs);
            std::memcpy(to, piece, chunk);
            to += from + at - piece;
            piece = from + at + platform::lowestBit(~(dropped >> at));
        }
        std::memcpy(to, piece, chunk);
        return to + (from + length - piece);
    }

    // For each stretch of breaks (a chunk's, not all of them break bytes):
    // the bytes the rules write, in kept. A pair writes its second byte, which
    // must be LF; a longer stretch must be a run of CR LF pairs, which
    // writes the last of its LF bytes, as many as the rules give for its
    // count of pairs. False for any other stretch.
    bool keptOfPairRuns(std::uint32_t breaks, std::uint32_t returns, std::uint32_t& kept) const {
        kept = 0;
        for (std::uint32_t starts = breaks & ~(breaks << 1); starts != 0; starts &= starts - 1) {
            const std::size_t start = platform::lowestBit(starts);
            const std::size_t length = platform::lowestBit(static_cast<std::uint32_t>(~(breaks >> start)));
            if (length == 1) continue;  // writes nothing
            const std::uint32_t stretch = ((std::uint32_t{1} << length) - 1) << start;
            const std::uint32_t lineFeeds = stretch & ~returns;
            const std::uint32_t last = std::uint32_t{1} << (start + length - 1);
            if (length == 2) {
                if ((lineFeeds & last) == 0) return false;
                kept |= last;
                continue;
            }
            if (length % 2 != 0 || (returns & stretch) != ((0x55555555u << start) & stretch)) return false;
            std::uint32_t written = lineFeeds;
            for (int unwritten = static_cast<int>(length / 2) - lineFeedsOfPairs_[length / 2]; unwritten > 0; --unwritten)
                written &= written - 1;  // the lowest LF bytes are the ones dropped
            kept |= written;
        }
        return true;
    }

    // How many LF bytes a run of `pairs` CR LF pairs after an ordinary byte
    // writes, by the byte rules, for every count a chunk can hold.
    static constexpr int mostPairs = chunk / 2;
    std::array<int, mostPairs + 1> countLineFeedsOfPairs() const {
        std::array<int, mostPairs + 1> counts{};
        for (int pairs = 0; pairs <= mostPairs; ++pairs) {
            bool pending = false;
            std::int64_t extra = 0;
            for (int byte = 0; byte < 2 * pairs; ++byte) {
                if (!pending) {
                    pending = true;
                } else if (++extra == limit_ && byte % 2 == 1) {  // an LF: the group rule
                    ++counts[pairs];
                    pending = false;
                    extra = 0;
                }
            }
            counts[pairs] += extra == 1;  // the pair rule
        }
        return counts;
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
    const std::array<int, mostPairs + 1> lineFeedsOfPairs_;
    bool pending_ = false;
    std::int64_t extra_ = 0;
    std::int64_t written_ = 0;
};

