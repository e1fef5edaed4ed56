#include "line_pick.h"

#include "platform.h"
#include "text.h"

#include <cinttypes>
#include <cstdint>
#include <cstdlib>

namespace {

static_assert(LineRing::largestWindow <= text::TextReader::largestMeasuredWindow,
              "the measure takes every window the ring can hold");

// The file name, ": " and the system's text for a failed read.
void printReadError(const char* fileName, int error) {
    platform::writeText(stderr, {fileName, ": ", platform::errorText(error), "\n"});
}

// LF mode's first pass: reports the file's lines and its longest, and says
// where the display can begin and how large its line buffer must be so that
// every line fits. False when the file cannot be opened or read.
bool measureFile(const PickSettings& settings, std::int64_t target, std::FILE* output,
                 text::LineMeasure& measure, std::int32_t& bufferSize) {
    text::TextReader text;
    if (text.open(settings.fileName) != 0) {
        platform::writeText(stderr, {"fopen(file_name, \"rt\"): ", settings.fileName, "\n"});
        return false;
    }
    measure = text.measureLines(target, settings.window());
    if (text.failed()) {
        printReadError(settings.fileName, text.lastError());
        return false;
    }
    char lines[32];
    std::snprintf(lines, sizeof lines, ": %" PRId64 " lines\n", measure.lines);
    platform::writeText(output, {settings.fileName, lines});
    std::fprintf(output, "maximum LF-to-LF span of %lld bytes (line-%lld)\n", static_cast<long long>(measure.longest),
                 static_cast<long long>(measure.longestLine));
    // A file without LF has no line to measure and keeps the size it had.
    if (measure.lines > 0) bufferSize = static_cast<std::int32_t>(std::min<std::int64_t>(measure.longest + 1, INT32_MAX));
    return true;
}

}  // namespace

int pickLines(const PickSettings& settings, std::FILE* output) {
    // The target line, p + after, saturates at the largest 32-bit number.
    const std::int64_t target = std::min<std::int64_t>(std::int64_t{settings.line} + settings.after, INT32_MAX);
    std::int32_t bufferSize = settings.bufferSize;
    text::LineMeasure measure;
    if (settings.lfMode && !measureFile(settings, target, output, measure, bufferSize)) return 1;

    char* line = static_cast<char*>(std::malloc(static_cast<std::size_t>(bufferSize)));
    if (line == nullptr) {
        std::fprintf(stderr, "main(): buffer_size = %d\n", bufferSize);
        return 1;
    }
    LineRing ring(output);
    const int window = ring.fillRing(settings.window(), bufferSize);
    text::TextReader text;
    if (text.open(settings.fileName) != 0) {
        std::free(line);
        platform::writeText(stderr, {settings.fileName, "\n"});
        return 1;
    }
    // Measured lines each fit the buffer: the display begins at the window.
    std::int64_t lineNumber = 0;
    if (measure.firstLine > 1 && text.seekTo(measure.firstOffset) == 0) lineNumber = measure.firstLine - 1;

    // Lines before the window are passed over unread. A target before line 1
    // is never reached: then only the last lines can be shown.
    const std::int64_t lastPassed = target >= 1 ? target - window : INT64_MAX;
    bool reached = false;
    while (!reached) {
        lineNumber += text.skipLines(lastPassed - lineNumber, static_cast<std::size_t>(bufferSize), window);
        std::size_t length = text.readLine(line, static_cast<std::size_t>(bufferSize));
        if (length == 0) break;
        if (line[length - 1] == '\n') line[length - 1] = '\0';
        ring.dropOldest();
        ring.pushLine(line, bufferSize);
        if (++lineNumber == target) {
            ring.showRing(window, bufferSize);
            reached = true;
        }
    }
    // A file is not read past the target; a pipe is read to its end, so that
    // what writes into it is never cut off.
    if (reached && !text.canSeek()) text.readToEnd();
    std::free(line);

    if (text.failed()) {
        printReadError(settings.fileName, text.lastError());
        return 1;
    }
    if (!reached) ring.showRing(window, bufferSize);
    ring.clearRing();
    return reached ? 0 : 1;
}
