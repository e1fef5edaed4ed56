// Finding given byte values in memory, sixteen bytes at a time where the
// processor offers SSE2, a byte at a time elsewhere. The tools' inner loops
// look for line-break bytes in text whose lines are a few dozen bytes long,
// where a library call per line would cost more than the search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// The first byte in [from, end) equal to wanted, or nullptr.
inline const char* findByte(const char* from, const char* end, char wanted) {
#if defined(_WIN32) && defined(__SSE2__)
    // The Windows C runtime's memchr may search a byte at a time (Wine's
    // does), so the search is done here, sixty-four bytes a step with one
    // test of their hits together, then sixteen at a time.
    const __m128i pattern = _mm_set1_epi8(wanted);
    while (end - from >= 64) {
        const __m128i* bytes = reinterpret_cast<const __m128i*>(from);
        __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(_mm_loadu_si128(bytes), pattern),
                                                 _mm_cmpeq_epi8(_mm_loadu_si128(bytes + 1), pattern)),
                                    _mm_or_si128(_mm_cmpeq_epi8(_mm_loadu_si128(bytes + 2), pattern),
                                                 _mm_cmpeq_epi8(_mm_loadu_si128(bytes + 3), pattern)));
        if (_mm_movemask_epi8(hits) != 0) break;
        from += 64;
    }
    while (end - from >= 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        if (int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern))) return from + __builtin_ctz(mask);
        from += 16;
    }
    for (; from < end; ++from)
        if (*from == wanted) return from;
    return nullptr;
#else
    // Elsewhere the C library's own search is vectorised as far as the processor goes.
    return static_cast<const char*>(std::memchr(from, wanted, static_cast<std::size_t>(end - from)));
#endif
}

// The last byte in [from, end) equal to wanted, or nullptr.
inline const char* findLastByte(const char* from, const char* end, char wanted) {
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(wanted);
    while (end - from >= 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
        if (int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)))
            return end - 16 + (31 - __builtin_clz(static_cast<unsigned>(mask)));
        end -= 16;
    }
#endif
    while (end > from)
        if (*--end == wanted) return end;
    return nullptr;
}

// Counts the bytes equal to wanted in [from, end). With a window size (a
// multiple of 64, at most 2048) it also tells whether every whole window of
// that size, laid from `from` on, holds at least one of them: then no two
// neighbouring hits lie 2 * window bytes or more apart.
struct ByteCount {
    std::size_t hits = 0;
    bool everyWindowHit = true;
};

inline ByteCount countByte(const char* from, const char* end, char wanted, std::size_t window) {
    ByteCount count;
    // Without a window, pieces small enough that a byte lane cannot overflow.
    const std::size_t piece = window != 0 ? window : 127 * 64;
    while (static_cast<std::size_t>(end - from) >= piece) {
        std::size_t hits = 0;
#if defined(__SSE2__)
        const __m128i pattern = _mm_set1_epi8(wanted);
        // Two sets of lanes, so that the additions do not wait on each other.
        __m128i lanes = _mm_setzero_si128();
        __m128i others = _mm_setzero_si128();
        for (std::size_t i = 0; i < piece; i += 64) {
            const __m128i* bytes = reinterpret_cast<const __m128i*>(from + i);
            // A hit is -1: two of them are subtracted from each lane at a time.
            lanes = _mm_sub_epi8(lanes, _mm_add_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(bytes), pattern),
                                                     _mm_cmpeq_epi8(_mm_loadu_si128(bytes + 1), pattern)));
            others = _mm_sub_epi8(others, _mm_add_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(bytes + 2), pattern),
                                                       _mm_cmpeq_epi8(_mm_loadu_si128(bytes + 3), pattern)));
        }
        __m128i sums = _mm_add_epi64(_mm_sad_epu8(lanes, _mm_setzero_si128()), _mm_sad_epu8(others, _mm_setzero_si128()));
        hits = static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
#else
        for (std::size_t i = 0; i < piece; ++i) hits += from[i] == wanted;
#endif
        if (hits == 0 && window != 0) count.everyWindowHit = false;
        count.hits += hits;
        from += piece;
    }
    for (; from < end; ++from) count.hits += *from == wanted;
    return count;
}

// A chunk's hits, one bit per byte: as wide as the processor's word (a
// chunk is 32 bytes on a 32-bit processor, 64 on a 64-bit one), so that
// every operation on it is a single instruction.
using ChunkMask = std::uintptr_t;
constexpr int chunkSize = 8 * sizeof(ChunkMask);

// The place of the lowest bit set in a mask that is not 0.
inline std::size_t lowestBit(ChunkMask mask) {
    if constexpr (sizeof(ChunkMask) == sizeof(unsigned long long))
        return static_cast<unsigned>(__builtin_ctzll(mask));
    else
        return static_cast<unsigned>(__builtin_ctz(mask));
}

// One bit for each of the chunkSize bytes from chunk that equals first or
// second (bit 0 for chunk[0]); never reads at or past end.
inline ChunkMask byteMask(const char* chunk, const char* end, char first, char second) {
    ChunkMask mask = 0;
    if (end - chunk < chunkSize) {
        for (std::ptrdiff_t i = 0; i < end - chunk; ++i)
            if (chunk[i] == first || chunk[i] == second) mask |= ChunkMask{1} << i;
        return mask;
    }
#if defined(__SSE2__)
    const __m128i firstPattern = _mm_set1_epi8(first);
    const __m128i secondPattern = _mm_set1_epi8(second);
    for (int i = 0; i < chunkSize / 16; ++i) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * i));
        __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, firstPattern), _mm_cmpeq_epi8(bytes, secondPattern));
        mask |= ChunkMask{static_cast<unsigned>(_mm_movemask_epi8(hits))} << (16 * i);
    }
#else
    for (int i = 0; i < chunkSize; ++i)
        if (chunk[i] == first || chunk[i] == second) mask |= ChunkMask{1} << i;
#endif
    return mask;
}

// Where two byte values lie among the 32 bytes from `from`, all of which
// must be readable: one bit per byte (bit 0 for from[0]), for the bytes equal
// to either value and for those equal to the second. Thirty-two bits on every
// processor, so that 32-bit and 64-bit programs do the same work.
struct PairedHits {
    std::uint32_t either = 0;
    std::uint32_t second = 0;
};

inline PairedHits pairedHits(const char* from, char first, char second) {
    PairedHits hits;
#if defined(__SSE2__)
    const __m128i firstPattern = _mm_set1_epi8(first);
    const __m128i secondPattern = _mm_set1_epi8(second);
    for (int half = 0; half < 2; ++half) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * half));
        const __m128i seconds = _mm_cmpeq_epi8(bytes, secondPattern);
        const __m128i either = _mm_or_si128(_mm_cmpeq_epi8(bytes, firstPattern), seconds);
        hits.either |= static_cast<std::uint32_t>(_mm_movemask_epi8(either)) << (16 * half);
        hits.second |= static_cast<std::uint32_t>(_mm_movemask_epi8(seconds)) << (16 * half);
    }
#else
    for (int i = 0; i < 32; ++i) {
        hits.either |= std::uint32_t{from[i] == first || from[i] == second} << i;
        hits.second |= std::uint32_t{from[i] == second} << i;
    }
#endif
    return hits;
}

inline ChunkMask byteMask(const char* chunk, const char* end, char wanted) {
    return byteMask(chunk, end, wanted, wanted);
}

// Walks the places of one or two byte values in a range, in order. It looks
// at a chunk at a time and hands out its hits one by one, so that a text of
// short lines costs a few instructions per line, not a search per line.
class ByteCursor {
public:
    explicit ByteCursor(char first, char second) : first_(first), second_(second) {}
    explicit ByteCursor(char wanted) : ByteCursor(wanted, wanted) {}

    // The next call of next() gives the first hit at or after from.
    void reset(const char* from, const char* end) {
        chunk_ = from;
        end_ = end;
        hits_ = byteMask(chunk_, end_, first_, second_);
    }

    // The next hit, or the end of the range when there is none.
    const char* next() {
        while (hits_ == 0) {
            if (end_ - chunk_ <= chunkSize) return end_;
            chunk_ += chunkSize;
            hits_ = byteMask(chunk_, end_, first_, second_);
        }
        const char* hit = chunk_ + lowestBit(hits_);
        hits_ &= hits_ - 1;
        return hit;
    }

    // Passes over the hits before at, which lies at or after the last hit given.
    void skipTo(const char* at) {
        if (at - chunk_ >= chunkSize) {
            reset(at, end_);
        } else {
            hits_ &= ~ChunkMask{0} << (at - chunk_);
        }
    }

private:
    char first_;
    char second_;
    const char* chunk_ = nullptr;
    const char* end_ = nullptr;
    ChunkMask hits_ = 0;
};

}  // namespace platform
