// purgeit: deletes every file named in the removal list remove_e.txt,
// optionally sparing one name, silently.
#include "platform.h"
#include "text.h"
#include "program_version.h"
#include "removal_list.h"

#include <cstdio>
#include <cstring>

namespace {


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

// -V, and the ways a user asks a tool for help: a request for help must
// never be taken for the command to delete.
bool asksForUsage(const char* argument) {
    for (const char* request : {"-V", "/?", "-?", "--help"})
        if (std::strcmp(argument, request) == 0) return true;
    return false;
}

Settings readArguments(int count, char** arguments) {
    Settings settings;
    if (count >= 3 || (count >= 1 && asksForUsage(arguments[0]))) {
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
    text::TextReader list;
    if (list.open(removalList::fileName) != 0) {
        std::fprintf(stderr, "%s\n", removalList::fileName);
        return 1;
    }
    platform::Text name;
    bool readable;
    // A line longer than a name may be names nothing: no piece of it is
    // deleted; nor does a line that is not text in the list's code page.
    while (removalList::readName(list, name, readable)) {
        if (!readable || (settings.spare && std::strcmp(name.c_str(), settings.spareName) == 0)) continue;
        // The list itself is never deleted, whatever name it goes by.
        if (list.isSameFileAs(name.c_str())) continue;
        platform::deleteFile(name.c_str());  // a failure is passed over silently
    }
    return 0;
}

}  // namespace

int programMain(int argc, char** argv) { return platform::finishProgram("purgeit", run(readArguments(argc - 1, argv + 1))); }
