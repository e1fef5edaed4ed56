// trashlist: writes the removal list remove_e.txt, the names of the entries
// of the current directory that match the built-in wildcard patterns or
// those of a pattern file, optionally only entries smaller than a limit.
#include "platform.h"
#include "text.h"
#include "program_version.h"
#include "removal_list.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::int32_t defaultLimit = 64;
constexpr std::size_t tableSize = 30;
constexpr std::size_t longestPattern = 255;

const char* const builtInPatterns[] = {"CCC*.txt", "DIR*.bat", "LS_*.bat", "FNL*.txt", "*.tmp"};

// The -x example names the default limit, 64.
const char usageText[] =
    "trashlist Version " PROGRAM_VERSION "\n"
    "\n"
    "trashlist -V\n"
    "trashlist -x64\n"
    "trashlist  \n"
    "trashlist trashlist.txt\n";

struct Settings {
    bool usage = false;
    const char* patternFile = nullptr;  // none: the built-in patterns
    bool sizeFilter = false;
    std::int32_t limit = defaultLimit;
};

Settings readArguments(int count, char** arguments) {
    Settings settings;
    if (count != 1) return settings;  // only a single argument is examined
    const char* argument = arguments[0];
    if (std::strcmp(argument, "-V") == 0) {
        settings.usage = true;
    } else if (std::strncmp(argument, "-x", 2) == 0) {
        settings.sizeFilter = true;
        std::int32_t limit = text::readDecimal(argument + 2).value;
        settings.limit = limit > 0 ? limit : defaultLimit;
    } else {
        settings.patternFile = argument;
    }
    return settings;
}

// The pattern table: up to 30 patterns; it ends at its first empty entry.
struct Patterns {
    char text[tableSize][longestPattern + 1];
    std::size_t count = 0;
};

Patterns builtIn() {
    Patterns patterns;
    for (const char* pattern : builtInPatterns) std::strcpy(patterns.text[patterns.count++], pattern);
    return patterns;
}

// Reads up to 30 patterns, one per line, as text. A line longer than a
// pattern may be is passed over whole, so that no piece of it becomes one.
Patterns readPatterns(text::TextReader& file) {
    Patterns patterns;
    while (patterns.count < tableSize && file.readShortLine(patterns.text[patterns.count], longestPattern) > 0)
        ++patterns.count;
    return patterns;
}

// The length of the pattern's directory part, kept in front of each name it
// matches so that the list names the entry that matched.
std::size_t directoryPartLength(const char* pattern) {
    std::size_t length = 0;
    for (std::size_t i = 0; pattern[i] != '\0'; ++i)
        if (pattern[i] == '/' || pattern[i] == '\\') length = i + 1;
    return length;
}

// Entries that report none of these attributes are passed over.
constexpr std::uint32_t listedAttributes = platform::readOnlyAttribute | platform::hiddenAttribute |
                                           platform::systemAttribute | platform::directoryAttribute |
                                           platform::archiveAttribute;

void listMatches(const char* pattern, const Settings& settings, text::TextWriter& list) {
    const std::size_t prefixLength = directoryPartLength(pattern);
    platform::DirectorySearch search;
    platform::DirectoryEntry entry;
    for (bool found = search.first(pattern, entry); found; found = search.next(entry)) {
        if ((entry.attributes & listedAttributes) == 0) continue;
        if (settings.sizeFilter && entry.size >= static_cast<std::uint64_t>(settings.limit)) continue;
        removalList::writeName(list, pattern, prefixLength, entry.name);
    }
}

int run(const Settings& settings) {
    if (settings.usage) {
        std::fputs(usageText, stderr);
        return 1;
    }
    Patterns patterns = builtIn();
    if (settings.patternFile != nullptr) {
        text::TextReader file;
        if (file.open(settings.patternFile) != 0) {
            std::fprintf(stderr, "%s\n", settings.patternFile);
            return 1;
        }
        patterns = readPatterns(file);
    }
    text::TextWriter list;
    int error = list.create(removalList::fileName);
    if (error == 0) {
        for (std::size_t i = 0; i < patterns.count; ++i) listMatches(patterns.text[i], settings, list);
        error = list.close();
    }
    if (error != 0) {
        std::fprintf(stderr, "%s: %s\n", removalList::fileName, platform::errorText(error));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return platform::finishProgram("trashlist", run(readArguments(argc - 1, argv + 1))); }
