// trashlist: writes the removal list remove_e.txt, the names of the entries
// of the current directory that match the built-in wildcard patterns or
// those of a pattern file, optionally only entries smaller than a limit. A
// name that the list's code page cannot hold is left out and named on
// standard error.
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

// A pattern as names are kept; one that is not text in the code page of
// the pattern file (as the removal list, the ANSI code page) matches nothing.
struct Pattern {
    platform::Text text;
    bool readable = true;
};

// The pattern table: up to 30 patterns; it ends at its first empty entry.
struct Patterns {
    Pattern entries[tableSize];
    std::size_t count = 0;
};

Patterns builtIn() {
    Patterns patterns;
    for (const char* pattern : builtInPatterns) patterns.entries[patterns.count++].text = pattern;
    return patterns;
}

// Reads up to 30 patterns, one per line, as text. A line longer than a
// pattern may be is passed over whole, so that no piece of it becomes one.
Patterns readPatterns(text::TextReader& file) {
    Patterns patterns;
    char line[longestPattern + 1];
    while (patterns.count < tableSize && file.readShortLine(line, longestPattern) > 0) {
        Pattern& pattern = patterns.entries[patterns.count++];
        pattern.readable = platform::fromAnsiCodePage(line, pattern.text);
    }
    return patterns;
}

// The length of the pattern's directory part, kept in front of each name it
// matches so that the list names the entry that matched. In UTF-8 no byte of
// a character beyond ASCII is a separator.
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
    const std::size_t directoryLength = directoryPartLength(pattern);
    platform::DirectorySearch search;
    platform::DirectoryEntry entry;
    for (bool found = search.first(pattern, entry); found; found = search.next(entry)) {
        if ((entry.attributes & listedAttributes) == 0) continue;
        if (settings.sizeFilter && entry.size >= static_cast<std::uint64_t>(settings.limit)) continue;
        platform::Text name = platform::Text().append(pattern, directoryLength) += entry.name.c_str();
        // The list itself, being written under a temporary name, is no entry to remove.
        if (list.isBeingWritten(name.c_str())) continue;
        if (!entry.exactName || !removalList::writeName(list, name.c_str()))
            platform::writeText(stderr, {name.c_str(), ": not listed: the system code page cannot hold this name\n"});
    }
}

// Creates the list empty, or empties it. Returns 0 or an errno value.
int emptyList() {
    platform::ByteFile list;
    int error = list.createForWriting(removalList::fileName);
    int closeError = list.close();
    return error != 0 ? error : closeError;
}

// Reports why no list was made, and leaves none that names a file: the
// list is removed, or emptied where it cannot be.
int failed(const char* why) {
    if (!platform::deleteFile(removalList::fileName)) emptyList();
    platform::writeText(stderr, {removalList::fileName, ": ", why, "\n"});
    return 1;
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
            platform::writeText(stderr, {settings.patternFile, "\n"});
            return 1;
        }
        patterns = readPatterns(file);
    }
    // Emptied first, as any run past its command line does: a run that
    // stops before its end (a failure, an interrupt, a kill) then leaves no
    // list that names what these patterns may not.
    if (int error = emptyList()) return failed(platform::errorText(error));
    text::TextWriter list;
    int error = list.create(removalList::fileName);
    if (error == 0) {
        for (std::size_t i = 0; i < patterns.count; ++i)
            if (patterns.entries[i].readable) listMatches(patterns.entries[i].text.c_str(), settings, list);
        error = list.close();
    }
    if (error != 0) return failed(list.failureText(error).c_str());
    return 0;
}

}  // namespace

int programMain(int argc, char** argv) { return platform::finishProgram("trashlist", run(readArguments(argc - 1, argv + 1))); }
