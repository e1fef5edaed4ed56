// The Windows directory search and file deletion.
#include "platform.h"

#include <windows.h>

namespace platform {

namespace {

void copyEntry(const WIN32_FIND_DATAA& data, DirectoryEntry& entry) {
    entry.name = data.cFileName;
    entry.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    entry.attributes = data.dwFileAttributes;
}

// What follows the pattern's last separator (a drive's colon counts as one).
std::string namePart(const char* pattern) {
    std::string text = pattern;
    std::size_t separator = text.find_last_of("/\\:");
    return separator == std::string::npos ? text : text.substr(separator + 1);
}

// Steps from data, an entry just found, past those found only through their
// short names. False when the search has no entry left.
bool skipShortNameMatches(HANDLE search, const std::string& namePattern, WIN32_FIND_DATAA& data) {
    while (matchedOnlyByShortName(namePattern.c_str(), data.cFileName, data.cAlternateFileName))
        if (!FindNextFileA(search, &data)) return false;
    return true;
}

}  // namespace

bool DirectorySearch::first(const char* pattern, DirectoryEntry& entry) {
    close();
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern, &data);
    if (search == INVALID_HANDLE_VALUE) return false;
    handle_ = search;
    namePattern_ = namePart(pattern);
    if (!skipShortNameMatches(search, namePattern_, data)) return false;
    copyEntry(data, entry);
    return true;
}

bool DirectorySearch::next(DirectoryEntry& entry) {
    WIN32_FIND_DATAA data;
    if (handle_ == nullptr) return false;
    HANDLE search = static_cast<HANDLE>(handle_);
    if (!FindNextFileA(search, &data) || !skipShortNameMatches(search, namePattern_, data)) return false;
    copyEntry(data, entry);
    return true;
}

void DirectorySearch::close() {
    if (handle_ != nullptr) FindClose(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
}

bool deleteFile(const char* name) { return DeleteFileA(name) != 0; }

}  // namespace platform
