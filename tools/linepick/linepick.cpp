// linepick: prints a chosen line of a text file with a number of lines
// before and after it, and with -LF measures the file's longest line first.
#include "line_pick.h"
#include "platform.h"
#include "text.h"
#include "program_version.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char plainUsageText[] =
    "linepick " PROGRAM_VERSION "\n"
    "\n"
    "linepick -a2 -p567 file_name \n"
    "linepick -b3 -p567 file_name \n"
    "linepick -c4 -p567 file_name \n"
    "linepick -LF -p567 file_name \n"
    "linepick -p567 file_name \n"
    "linepick -s10240 -p567 file_name \n"
    "linepick -V \n"
    "linepick -VC \n";

const char commentedUsageText[] =
    "linepick " PROGRAM_VERSION "\n"
    "\n"
    "linepick -a2 -p567 file_name # 2 lines after line-567 \n"
    "linepick -b3 -p567 file_name # 3 lines before line-567 \n"
    "linepick -c4 -p567 file_name # 4 lines before line-567 and 4 lines after line-567 \n"
    "linepick -LF -p567 file_name # Count lines. Record the maximum span from LF to LF. \n"
    "linepick -p567 file_name # line-567 \n"
    "linepick -s10240 -p567 file_name # large buffer size of 10240 bytes \n"
    "linepick -V # version \n"
    "linepick -VC # version with comments \n";

enum class Request { pick, plainUsage, commentedUsage };

struct Settings {
    Request request = Request::pick;
    bool hasLine = false;
    PickSettings pick;
};

// The length of argument without the run of decimal digits at its end.
std::size_t splitTrailingNumber(const char* argument) {
    std::size_t length = std::strlen(argument);
    while (length > 0 && argument[length - 1] >= '0' && argument[length - 1] <= '9') --length;
    return length;
}

Settings readArguments(int count, char** arguments) {
    Settings settings;
    PickSettings& pick = settings.pick;
    for (int i = 0; i < count; ++i) {
        const char* argument = arguments[i];
        if (std::strcmp(argument, "-LF") == 0) {
            pick.lfMode = true;
            continue;
        }
        if (std::strcmp(argument, "-V") == 0 || std::strcmp(argument, "-VC") == 0) {
            settings.request = argument[2] == 'C' ? Request::commentedUsage : Request::plainUsage;
            return settings;
        }
        // An option is a hyphen, a letter and the digits after it.
        bool isOption = std::strlen(argument) > 2 && argument[0] == '-' && splitTrailingNumber(argument) == 2;
        // The digits alone: an empty run is 0, a value beyond 32 bits the largest.
        std::int32_t n = isOption ? text::readDecimal(argument + 2).value : 0;
        switch (isOption ? argument[1] : '\0') {
        case 'a':
            pick.after = n;
            break;
        case 'b':
            pick.before = n;
            break;
        case 'c':
            pick.after = pick.before = n;
            break;
        case 's':
            pick.bufferSize = std::max(n, defaultBufferSize);
            break;
        case 'p':
            pick.line = n;
            settings.hasLine = true;
            break;
        default:
            pick.fileName = argument;
        }
    }
    return settings;
}

int run(const Settings& settings) {
    if (settings.request == Request::commentedUsage) {
        std::fputs(commentedUsageText, stderr);
        return 1;
    }
    // Without a line to pick or a file to pick it from there is nothing to do.
    if (settings.request == Request::plainUsage || !settings.hasLine || settings.pick.fileName == nullptr) {
        std::fputs(plainUsageText, stderr);
        return 1;
    }
    return pickLines(settings.pick, stdout);
}

}  // namespace

int programMain(int argc, char** argv) {
    return platform::finishProgram("linepick", run(readArguments(argc - 1, argv + 1)));
}
