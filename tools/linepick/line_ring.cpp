/*
 * Implements LineRing's circular queue: read_ and write_ index slots_, equal indices mean empty,
 * and nextSlot wraps at slotCount. pushLine and dropOldest move the two ends, and clearRing,
 * fillRing and the destructor empty it through dropOldest. Each block comes from allocate_ and is
 * released with free, and showRing gathers the entries into one block for a single write.
 */
#include "line_ring.h"

#include "platform.h"

#include <cstring>

LineRing::LineRing(std::FILE* output, std::FILE* errors, Allocator allocate)
    : output_(output), errors_(errors), allocate_(allocate) {}

LineRing::~LineRing() { clearRing(); }

bool LineRing::ringEmpty() const { return read_ == write_; }

int LineRing::ringCount() const {
    // When write_ has wrapped past the end, the count spans the seam: read_ 120 and write_ 3 give
    // 3 + 128 - 120 = 11 entries.
    if (read_ < write_) return write_ - read_;
    if (read_ == write_) return 0;
    return write_ + slotCount - read_;
}

LineRing::Result LineRing::dropOldest() {
    if (ringEmpty()) return wasEmpty;
    std::free(slots_[read_]);
    slots_[read_] = nullptr;
    read_ = nextSlot(read_);
    return dropped;
}

LineRing::Result LineRing::pushLine(const char* text, std::int32_t size) {
    // Advancing write_ onto read_ would make a full ring look empty, so that push is refused.
    if (nextSlot(write_) == read_) return wasFull;
    char* block = size > 0 ? static_cast<char*>(allocate_(static_cast<std::size_t>(size))) : nullptr;
    if (block == nullptr) return noMemory;
    std::memcpy(block, text, std::strlen(text) + 1);
    slots_[write_] = block;
    write_ = nextSlot(write_);
    return pushed;
}

void LineRing::clearRing() {
    // The count is taken once because each dropOldest call lowers ringCount.
    for (int count = ringCount(); count > 0; --count) dropOldest();
}

int LineRing::fillRing(int n, std::int32_t size) {
    clearRing();
    for (int i = 0; i < n && i < slotCount; ++i) pushLine(" ", size);
    return ringCount();
}

void LineRing::showRing(int repetition, std::int32_t size) {
    if (ringCount() < repetition) repetition = ringCount();
    // Room for repetition lines of size bytes each and the terminator.
    const std::size_t lineRoom = size > 0 ? static_cast<std::size_t>(size) : 0;
    char* text = nullptr;
    // Checks that lineRoom * repetition + 1 cannot overflow size_t before allocating.
    if (repetition > 0 && lineRoom > 0 && lineRoom <= (SIZE_MAX - 1) / static_cast<std::size_t>(repetition))
        text = static_cast<char*>(allocate_(lineRoom * static_cast<std::size_t>(repetition) + 1));
    if (text == nullptr) {
        std::fprintf(errors_, "showRing(): buffer_size = %d ( repetition = %d )\n", size, repetition);
        return;
    }
    std::size_t used = 0;
    for (int slot = read_, i = 0; i < repetition; ++i, slot = nextSlot(slot)) {
        std::size_t length = std::strlen(slots_[slot]);
        std::memcpy(text + used, slots_[slot], length);
        used += length;
        text[used++] = '\n';
    }
    platform::writeBytes(output_, text, used);
    std::free(text);
}
