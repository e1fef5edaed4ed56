// purgeit: deletes every file named in the removal list remove_e.txt,
// optionally sparing one name, silently.
#include "platform.h"
#include "program_version.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t longestName = 255;
const char listName[] = "remove_e.txt";

const char usageText[] =
    "purgeit Version " PROGRAM_VERSION " \n"
    "\n"
    "purgeit \n"
    "purgeit -V \n"
    "purgeit -w- \n"
    "purgeit -w- who.txt \n";

struct Settings {
    bool usage = false;
    bool spare = false;
    const char* spareName = "who.txt";
};

Settings readArguments(int count, char** arguments) {
    Settings settings;
    if (count >= 3 || (count >= 1 && std::strcmp(arguments[0], "-V") == 0)) {
        settings.usage = true;
    } else if (count >= 1 && std::strcmp(arguments[0], "-w-") == 0) {
        settings.spare = true;
        if (count == 2) settings.spareName = arguments[1];
    }
    return settings;  // any other argument is passed over
}

int run(const Settings& settings) {
    if (settings.usage) {
        std::fputs(usageText, stderr);
        return 1;
    }
    platform::TextReader list;
    if (list.open(listName) != 0) {
        std::fprintf(stderr, "%s\n", listName);
        return 1;
    }
    char name[longestName + 1];
    // A line longer than a name may be names nothing: no piece of it is deleted.
    while (list.readShortLine(name, longestName) >= 0) {
        if (settings.spare && std::strcmp(name, settings.spareName) == 0) continue;
        // The list itself is never deleted, whatever name it goes by.
        if (list.isSameFileAs(name)) continue;
        platform::deleteFile(name);  // a failure is passed over silently
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return run(readArguments(argc - 1, argv + 1)); }
