// The Windows directory search and file deletion.
#include "platform.h"

#include <cstdio>
#include <cstring>
#include <windows.h>

namespace platform {

namespace {

void copyEntry(const WIN32_FIND_DATAA& data, DirectoryEntry& entry) {
    std::memcpy(entry.name, data.cFileName, sizeof entry.name);
    entry.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    entry.attributes = data.dwFileAttributes;
}

// What follows the pattern's last separator (a drive's colon counts as one).
const char* namePart(const char* pattern) {
    const char* name = pattern;
    for (const char* at = pattern; *at != '\0'; ++at)
        if (*at == '/' || *at == '\\' || *at == ':') name = at + 1;
    return name;
}

// Steps from data, an entry just found, past those found only through their
// short names. False when the search has no entry left.
bool skipShortNameMatches(HANDLE search, const char* namePattern, WIN32_FIND_DATAA& data) {
    while (matchedOnlyByShortName(namePattern, data.cFileName, data.cAlternateFileName))
        if (!FindNextFileA(search, &data)) return false;
    return true;
}

}  // namespace

struct DirectorySearch::State {
    HANDLE search = nullptr;  // the system's search
    char namePattern[DirectoryEntry::nameSize] = {};  // the pattern without its directory part
};

DirectorySearch::DirectorySearch() : state_(new State) {}

DirectorySearch::~DirectorySearch() { close(); }

bool DirectorySearch::first(const char* pattern, DirectoryEntry& entry) {
    close();
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern, &data);
    if (search == INVALID_HANDLE_VALUE) return false;
    state_->search = search;
    // FindFirstFileA refuses a pattern of MAX_PATH characters or more, so its name part fits.
    std::snprintf(state_->namePattern, sizeof state_->namePattern, "%s", namePart(pattern));
    if (!skipShortNameMatches(search, state_->namePattern, data)) return false;
    copyEntry(data, entry);
    return true;
}

bool DirectorySearch::next(DirectoryEntry& entry) {
    WIN32_FIND_DATAA data;
    HANDLE search = state_->search;
    if (search == nullptr) return false;
    if (!FindNextFileA(search, &data) || !skipShortNameMatches(search, state_->namePattern, data)) return false;
    copyEntry(data, entry);
    return true;
}

void DirectorySearch::close() {
    if (state_->search != nullptr) FindClose(state_->search);
    state_->search = nullptr;
}

bool deleteFile(const char* name) { return DeleteFileA(name) != 0; }

}  // namespace platform
