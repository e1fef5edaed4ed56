// hexpeek: prints the beginning of a file as hexadecimal bytes, twenty to a
// line, stopping right after a given number of LF bytes (five by default).
#include "byte_scan.h"
#include "platform.h"
#include "text.h"
#include "program_version.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int defaultLineLimit = 5;
constexpr int entriesPerLine = 20;

const char plainUsageText[] =
    "hexpeek Version " PROGRAM_VERSION "\n"
    "\n"
    "hexpeek -m3 file_name \n"
    "hexpeek -V            \n"
    "hexpeek -VC           \n"
    "hexpeek file_name     \n";

const char commentedUsageText[] =
    "hexpeek Version " PROGRAM_VERSION "\n"
    "\n"
    "hexpeek -m3 file_name # Express 3 lines in hexadecimal notation. \n"
    "hexpeek -V            # version \n"
    "hexpeek -VC           # version with comments \n"
    "hexpeek file_name     # Express the first part of file as hexadecimal. \n";

enum class Request { dump, plainUsage, commentedUsage };

struct Settings {
    Request request = Request::plainUsage;
    const char* fileName = nullptr;
    int lineLimit = defaultLineLimit;
};

// "-V" and "-VC" alone ask for the usage; a lone other argument is the file;
// "-m<number>" and a file dump that many lines (a negative number: the default).
Settings readArguments(int count, char** arguments) {
    Settings settings;
    if (count == 1 && std::strcmp(arguments[0], "-VC") == 0) {
        settings.request = Request::commentedUsage;
    } else if (count == 1 && std::strcmp(arguments[0], "-V") == 0) {
        settings.request = Request::plainUsage;
    } else if (count == 1) {
        settings.request = Request::dump;
        settings.fileName = arguments[0];
    } else if (count == 2 && std::strncmp(arguments[0], "-m", 2) == 0) {
        const int lineLimit = text::readDecimal(arguments[0] + 2).value;
        settings.request = Request::dump;
        settings.fileName = arguments[1];
        settings.lineLimit = lineLimit < 0 ? defaultLineLimit : lineLimit;
    }
    return settings;
}

// The file name, ": " and the system's text; only the text for an empty name.
void printFileError(const char* fileName, int error) {
    if (fileName[0] == '\0')
        platform::writeText(stderr, {platform::errorText(error), "\n"});
    else
        platform::writeText(stderr, {fileName, ": ", platform::errorText(error), "\n"});
}

// Collects dump text and hands it to standard output in large pieces, with
// the platform's console line ends written here, untranslated.
class DumpOutput {
public:
    DumpOutput() : lineEnd_(platform::untranslatedStandardOutput()), lineEndSize_(std::strlen(lineEnd_)) {}
    ~DumpOutput() { flush(); }
    void entry(unsigned char byte) {
        static const char digits[] = "0123456789ABCDEF";
        if (used_ + 3 + lineEndSize_ > sizeof text_) flush();
        text_[used_++] = digits[byte >> 4];
        text_[used_++] = digits[byte & 0x0F];
        text_[used_++] = ' ';
        if (++column_ == entriesPerLine) {
            std::memcpy(text_ + used_, lineEnd_, lineEndSize_);
            used_ += lineEndSize_;
            column_ = 0;
        }
    }
    void flush() {
        platform::writeBytes(stdout, text_, used_);
        used_ = 0;
    }

private:
    const char* lineEnd_;
    std::size_t lineEndSize_;
    char text_[64 * 1024];
    std::size_t used_ = 0;
    int column_ = 0;
};

// The end of the part of [from, end) that the dump prints: right after the
// LF that completes the lineLimit-th line, or end when the part holds fewer
// LF bytes. lines counts the LF bytes passed, across blocks.
const char* dumpEnd(const char* from, const char* end, int lineLimit, int& lines) {
    platform::ByteCursor lineFeeds('\n');
    lineFeeds.reset(from, end);
    while (lines < lineLimit) {
        const char* lineFeed = lineFeeds.next();
        if (lineFeed == end) break;
        if (++lines == lineLimit) return lineFeed + 1;
    }
    return end;
}

// Dumps the file until lineLimit LF bytes have been printed or the file ends.
// Only as much of the file is read as the dump walks.
int dumpFile(const char* fileName, int lineLimit) {
    platform::ByteFile file;
    if (int error = file.openForReading(fileName)) {
        printFileError(fileName, error);
        return 1;
    }
    static char block[64 * 1024];
    DumpOutput output;
    int lines = 0;
    while (lines < lineLimit) {
        std::ptrdiff_t count = file.read(block, sizeof block);
        if (count < 0) {
            output.flush();
            printFileError(fileName, file.lastError());
            return 1;
        }
        if (count == 0) break;
        const char* end = dumpEnd(block, block + count, lineLimit, lines);
        for (const char* byte = block; byte < end; ++byte) output.entry(static_cast<unsigned char>(*byte));
    }
    return 0;
}

int run(const Settings& settings) {
    if (settings.request == Request::dump) return dumpFile(settings.fileName, settings.lineLimit);
    std::fputs(settings.request == Request::commentedUsage ? commentedUsageText : plainUsageText, stderr);
    return 1;
}

}  // namespace

int programMain(int argc, char** argv) { return platform::finishProgram("hexpeek", run(readArguments(argc - 1, argv + 1))); }
