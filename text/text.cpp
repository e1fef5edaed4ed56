// Text files by the suite's own rule, the same on every platform: reading
// drops every CR byte and stops at a 0x1A byte; writing sends LF as CR LF.
// The reader's line operations are in text_lines.cpp and text_short_lines.cpp.
#include "byte_scan.h"
#include "text.h"
#include "text_rule.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace text {

// The block begins one byte into its storage: the byte before it may be
// read (see measureLines) and is never a CR.
TextReader::TextReader() : storage_(static_cast<char*>(std::malloc(textBlockSize + 1))) {
    if (storage_ != nullptr) {
        storage_[0] = '\0';
        block_ = storage_ + 1;
    }
}

TextReader::~TextReader() { std::free(storage_); }

int TextReader::open(const char* name) {
    if (storage_ == nullptr) return ENOMEM;
    forgetBlock(0);
    return file_.openForReading(name);
}

int TextReader::seekTo(std::uint64_t offset) {
    forgetBlock(offset);
    return file_.seekTo(offset);
}

int TextReader::close() {
    forgetBlock(0);
    return file_.close();
}

// Drops what was read; reading goes on at offset.
void TextReader::forgetBlock(std::uint64_t offset) {
    start_ = end_ = blockRead_ = 0;
    blockOffset_ = offset;
    ended_ = false;
    readError_ = 0;
    passableKeep_ = -1;
}

// Reads the next block of the file; the text ends at its first 0x1A byte.
bool TextReader::refill() {
    blockOffset_ += blockRead_;
    start_ = end_ = blockRead_ = 0;
    passableKeep_ = -1;
    if (ended_) return false;
    std::ptrdiff_t count = file_.read(block_, textBlockSize);
    if (count <= 0) {
        if (count < 0) readError_ = file_.lastError();
        ended_ = true;
        return false;
    }
    blockRead_ = end_ = static_cast<std::size_t>(count);
    if (const char* stop = platform::findByte(block_, block_ + end_, endOfText)) {
        end_ = stop - block_;
        ended_ = true;
    }
    return end_ > 0;
}

int TextReader::get() {
    for (;;) {
        if (start_ == end_ && !refill()) return -1;
        char c = block_[start_++];
        if (c != carriageReturn) return static_cast<unsigned char>(c);
    }
}

void TextReader::readToEnd() {
    while (refill()) {}
}

namespace {
constexpr std::size_t writerBlockSize = 64 * 1024;
}  // namespace

TextWriter::TextWriter() : block_(static_cast<char*>(std::malloc(writerBlockSize))) {}

TextWriter::TextWriter(platform::ReplacementCalls& calls)
    : file_(calls), block_(static_cast<char*>(std::malloc(writerBlockSize))) {}

TextWriter::~TextWriter() { std::free(block_); }

int TextWriter::create(const char* name) {
    used_ = 0;
    firstError_ = 0;
    if (block_ == nullptr) return ENOMEM;
    return file_.open(name);
}

bool TextWriter::flush() {
    if (firstError_ == 0 && used_ > 0 && !file_.writeAll(block_, used_)) firstError_ = file_.lastError();
    used_ = 0;
    return firstError_ == 0;
}

bool TextWriter::write(const char* text, std::size_t size) {
    const char* end = text + size;
    while (text < end) {
        const char* lineFeed = platform::findByte(text, end, '\n');
        const char* stop = lineFeed != nullptr ? lineFeed : end;
        while (text < stop) {
            if (used_ == writerBlockSize && !flush()) return false;
            std::size_t piece = writerBlockSize - used_;
            if (piece > static_cast<std::size_t>(stop - text)) piece = stop - text;
            std::memcpy(block_ + used_, text, piece);
            used_ += piece;
            text += piece;
        }
        if (lineFeed != nullptr) {
            if (used_ + 2 > writerBlockSize && !flush()) return false;
            block_[used_++] = '\r';
            block_[used_++] = '\n';
            ++text;
        }
    }
    return firstError_ == 0;
}

bool TextWriter::write(const char* text) { return write(text, std::strlen(text)); }

int TextWriter::close() {
    if (!file_.isOpen()) return firstError_;
    if (flush()) firstError_ = file_.commit();
    file_.discard();
    return firstError_;
}

}  // namespace text
