// The text reader's line operations against reading line by line: passing
// over lines never passes more than asked or one of the last lines kept, and
// reading goes on at the right line; the measure counts the lines and finds
// the longest and the window's first line.
#include "platform.h"
#include "text.h"
#include "reference_models.h"
#include "test_files.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    static const std::size_t bufferSizes[] = {2, 3, 8, 32, 33, 64, 100, 4224};
    const std::size_t bufferSize = bufferSizes[data[0] % 8];
    const std::int64_t count = data[1];
    const int keep = data[2] % 128;
    const std::string raw(reinterpret_cast<const char*>(data) + 3, size - 3);
    writeBytes("fuzz-lines.txt", raw);
    const std::vector<std::string> lines = reference::linesOf(raw, bufferSize - 1);
    const std::int64_t total = static_cast<std::int64_t>(lines.size());

    text::TextReader reader;
    if (reader.open("fuzz-lines.txt") != 0) __builtin_trap();
    const std::int64_t passed = reader.skipLines(count, bufferSize, keep);
    if (passed < 0 || passed > count || passed > std::max<std::int64_t>(0, total - keep)) __builtin_trap();
    std::string buffer(bufferSize, '\0');
    for (std::int64_t next = passed; next < total; ++next) {
        std::size_t length = reader.readLine(&buffer[0], bufferSize);
        if (std::string(buffer, 0, length) != lines[static_cast<std::size_t>(next)]) __builtin_trap();
    }
    if (reader.readLine(&buffer[0], bufferSize) != 0) __builtin_trap();

    // The measure, and the window of `keep + 1` lines that ends at line
    // `count`: every window the measure takes, 1 to its largest.
    const int window = std::min(keep + 1, text::TextReader::largestMeasuredWindow);
    if (reader.open("fuzz-lines.txt") != 0) __builtin_trap();
    const text::LineMeasure measure = reader.measureLines(count, window);
    const reference::Measure expected = reference::measureOf(raw);
    if (measure.lines != expected.lines || measure.longest != expected.maxSpan ||
        measure.longestLine != expected.maxSpanLine)
        __builtin_trap();
    const std::int64_t wanted = count >= 1 ? count - window + 1 : INT64_MAX;
    if (measure.firstLine != std::max<std::int64_t>(1, std::min(wanted, expected.lines - window + 1))) __builtin_trap();
    if (reader.seekTo(measure.firstOffset) != 0) __builtin_trap();
    const std::vector<std::string> measured = reference::linesOf(raw, static_cast<std::size_t>(expected.maxSpan) + 4);
    std::string line(expected.maxSpan + 5, '\0');
    std::size_t length = reader.readLine(&line[0], line.size());
    const std::size_t first = static_cast<std::size_t>(measure.firstLine - 1);
    if (std::string(line, 0, length) != (first < measured.size() ? measured[first] : "")) __builtin_trap();
    return 0;
}
