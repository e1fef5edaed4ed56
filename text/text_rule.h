// What the text reader's two files share: the bytes the text rule treats
// specially, and the size of the block the reader reads at a time.
#pragma once

#include <cstddef>

namespace text {

constexpr char carriageReturn = '\r';
constexpr char endOfText = 0x1A;
// The text reader's block: large enough that a read costs little next to
// the work on it, small enough to stay in the processor's cache.
constexpr std::size_t textBlockSize = 64 * 1024;

}  // namespace text
