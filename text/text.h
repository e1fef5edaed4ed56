// Text as the suite reads and writes it, the same on every operating system:
// the text reader, which alone applies the text rule (a CR byte is dropped
// and 0x1A ends the input) and reads, passes over and measures lines; the
// text writer (LF goes out as CR LF); and decimal number reading. Files are
// reached through the portability layer.
#pragma once

#include "platform.h"

#include <cstddef>
#include <cstdint>

namespace text {

// What one pass over a text tells of its lines. A line ends at an LF; text
// after the last LF forms no line.
struct LineMeasure {
    std::int64_t lines = 0;        // LF bytes
    std::int64_t longest = 0;      // bytes of text of the longest line, its LF included
    std::int64_t longestLine = 0;  // 1-based number of the first longest line; 0 when there is none
    std::int64_t firstLine = 1;    // the first line asked for by measureLines() ...
    std::uint64_t firstOffset = 0;  // ... and where it begins in the file
};

// A file read as text: every CR byte is dropped (the byte after it is taken
// in its place, so CR LF reads as LF) and a 0x1A byte ends the input. This is
// the one place that rule is applied: everything the reader hands out, counts
// or measures follows it.
class TextReader {
public:
    TextReader();
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Returns 0 or an errno value.
    int open(const char* name);
    // The next byte of text (0 to 255), or -1 at the end of the text or on a failure.
    int get();
    // The next line, without its LF, among those of at most `longest`
    // characters, into line (room for longest + 1 bytes), ended by a NUL: a
    // longer line is passed over whole, so that no piece of it is taken for a
    // line. A last line without LF counts. Returns its length, -1 at the end.
    std::ptrdiff_t readShortLine(char* line, std::size_t longest);
    // Reads the next line as a line buffer of size bytes (at least 2) holds
    // it: at most size - 1 bytes of text, up to and including its LF, then a
    // NUL; a longer line comes in pieces. Returns the bytes of text, 0 at the end.
    std::size_t readLine(char* buffer, std::size_t size);
    // Passes over up to count lines as readLine(buffer, size) would read
    // them, but never over one of the last `keep` lines of the text. Returns
    // how many it passed over.
    std::int64_t skipLines(std::int64_t count, std::size_t size, int keep);
    // The largest window measureLines() takes.
    static constexpr int largestMeasuredWindow = 127;
    // Reads the text to its end and measures its lines; notes where the
    // `window` lines (1 to largestMeasuredWindow; any other number ends the
    // program) that end at line `target` begin, or, when the text has fewer
    // lines or the target is before line 1, where its last `window` lines begin.
    LineMeasure measureLines(std::int64_t target, int window);
    // Reads the rest of the file without looking at it.
    void readToEnd();
    // Whether the file is one that can be gone back in (a regular file); a
    // pipe cannot, and what writes into it expects it read to its end.
    bool canSeek() const { return file_.canSeek(); }
    // Goes on reading from offset bytes into the file. Returns 0 or an errno value.
    int seekTo(std::uint64_t offset);
    // Whether reading the text failed, and the errno value that tells why.
    bool failed() const { return readError_ != 0; }
    int lastError() const { return readError_; }
    int close();
    bool isSameFileAs(const char* name) const { return file_.isSameFileAs(name); }

private:
    void forgetBlock(std::uint64_t offset);
    bool refill();
    const char* endOfPassableLines(int keep);
    std::int64_t passLines(const char* limit, std::int64_t count, std::size_t longest);

    platform::ByteFile file_;
    char* storage_;           // one byte, then block_
    char* block_ = nullptr;   // the file's bytes as read, CR bytes still among them
    std::size_t start_ = 0;   // next unread byte of block_
    std::size_t end_ = 0;     // one past the last byte of text in block_
    std::size_t blockRead_ = 0;      // bytes read into block_
    std::uint64_t blockOffset_ = 0;  // where block_ begins in the file
    bool ended_ = false;      // 0x1A met, end of file reached or a read failed
    int readError_ = 0;
    const char* passable_ = nullptr;  // endOfPassableLines() for this block ...
    int passableKeep_ = -1;            // ... and the keep it was found for
};

// A file written as text: every LF goes out as CR LF, on every platform. It
// appears whole or not at all (see platform::ReplacementFile): an existing
// file keeps its content until close() puts the new one in its place.
class TextWriter {
public:
    TextWriter();
    // Writing through other file calls than the system's: a test's fake.
    explicit TextWriter(platform::ReplacementCalls& calls);
    ~TextWriter();  // without close(), the new content is dropped
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Begins the file anew. Returns 0 or an errno value.
    int create(const char* name);
    // Returns false once any write has failed.
    bool write(const char* text, std::size_t size);
    bool write(const char* text);
    // Writes what is buffered and puts the file in place. Returns 0, or the
    // errno value of the first failure of any write or of putting it in
    // place; then the file named keeps its old content.
    int close();
    // The system's text for error, a failure of close(), with what it left
    // where the old content is gone (see platform::ReplacementFile).
    platform::Text failureText(int error) const { return file_.failureText(error); }
    // Whether name, found by a search, is the file being written.
    bool isBeingWritten(const char* name) const { return file_.isTemporaryFile(name); }

private:
    bool flush();

    platform::ReplacementFile file_;
    char* block_;  // what waits to be written
    std::size_t used_ = 0;
    int firstError_ = 0;
};

// A decimal number read from text: leading white space is skipped, an
// optional sign taken, then digits up to the first other character. The value
// is clamped to the signed 32-bit range; each program decides what no digits
// or an out-of-range value means for it.
struct DecimalReading {
    std::int32_t value = 0;   // 0 when there are no digits
    bool hasDigits = false;
    bool outOfRange = false;  // the digits named a value beyond the 32-bit range
};
DecimalReading readDecimal(const char* text);

}  // namespace text
