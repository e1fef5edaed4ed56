// The Windows directory search and file deletion, through the wide calls:
// the names the search gives are the entries' own, and a name to delete
// reaches the system as it was read.
#include "platform.h"
#include "platform_internal.h"
#include "wide_win32.h"

#include <windows.h>

namespace platform {

namespace {

// A name the system gives, in UTF-8; exact is false when it holds a lone
// surrogate, which shows as U+FFFD.
Text utf8Name(const wchar_t* systemName, bool& exact) {
    Text name;
    exact = wideToUtf8(systemName, name);
    return exact ? name : utf8ForDisplay(systemName);
}

void copyEntry(const WIN32_FIND_DATAW& data, DirectoryEntry& entry) {
    entry.name = utf8Name(data.cFileName, entry.exactName);
    entry.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    entry.attributes = data.dwFileAttributes;
}

// What follows the pattern's folder part.
const char* namePart(const char* pattern) { return pattern + folderPartLength(pattern); }

// Whether the search delivered data only through its short name.
bool foundOnlyByShortName(const char* namePattern, const WIN32_FIND_DATAW& data) {
    if (data.cAlternateFileName[0] == L'\0') return false;  // no short name to be found by
    bool exact;
    Text name = utf8Name(data.cFileName, exact), shortName = utf8Name(data.cAlternateFileName, exact);
    return matchedOnlyByShortName(namePattern, name.c_str(), shortName.c_str());
}

// Steps from data, an entry just found, past those found only through their
// short names. False when the search has no entry left.
bool skipShortNameMatches(HANDLE search, const char* namePattern, WIN32_FIND_DATAW& data) {
    while (foundOnlyByShortName(namePattern, data))
        if (!FindNextFileW(search, &data)) return false;
    return true;
}

}  // namespace

struct DirectorySearch::State {
    HANDLE search = nullptr;  // the system's search
    Text namePattern;         // the pattern without its directory part
};

DirectorySearch::DirectorySearch() : state_(new State) {}

DirectorySearch::~DirectorySearch() { close(); }

bool DirectorySearch::first(const char* pattern, DirectoryEntry& entry) {
    close();
    WideText widePattern;
    if (!utf8ToWide(pattern, widePattern)) return false;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(widePattern.data(), &data);
    if (search == INVALID_HANDLE_VALUE) return false;
    state_->search = search;
    state_->namePattern = namePart(pattern);
    if (!skipShortNameMatches(search, state_->namePattern.c_str(), data)) return false;
    copyEntry(data, entry);
    return true;
}

bool DirectorySearch::next(DirectoryEntry& entry) {
    WIN32_FIND_DATAW data;
    HANDLE search = state_->search;
    if (search == nullptr) return false;
    if (!FindNextFileW(search, &data) || !skipShortNameMatches(search, state_->namePattern.c_str(), data))
        return false;
    copyEntry(data, entry);
    return true;
}

void DirectorySearch::close() {
    if (state_->search != nullptr) FindClose(state_->search);
    state_->search = nullptr;
}

bool deleteFile(const char* name) {
    WideText wide;
    return utf8ToWide(name, wide) && DeleteFileW(wide.data()) != 0;
}

}  // namespace platform
