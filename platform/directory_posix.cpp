// The Windows directory search and file deletion, emulated on POSIX systems.
#include "platform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

static_assert(sizeof(off_t) == 8, "file sizes and offsets need 64 bits (_FILE_OFFSET_BITS=64)");

namespace platform {

namespace {

std::string upperCased(const std::string& name) {
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Windows takes "\\" as a directory separator as well as "/"; so do the
// search and the deletion here, so that a list written from "sub\\*.tmp"
// names files that can be deleted.
std::string withPosixSeparators(const char* windowsName) {
    std::string name = windowsName;
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

bool isDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// Windows delivers "." and ".." first, then the names as NTFS orders them:
// by their upper-case form.
bool deliveredBefore(const DirectoryEntry& a, const DirectoryEntry& b) {
    if (isDotEntry(a.name.c_str()) || isDotEntry(b.name.c_str()))
        return isDotEntry(a.name.c_str()) && (!isDotEntry(b.name.c_str()) || a.name.size() < b.name.size());
    std::string upperA = upperCased(a.name.c_str()), upperB = upperCased(b.name.c_str());
    return upperA != upperB ? upperA < upperB : std::strcmp(a.name.c_str(), b.name.c_str()) < 0;
}

// The attributes and size Windows would report for the entry at path.
void describe(const std::string& path, const std::string& name, DirectoryEntry& entry) {
    struct stat status;
    entry.attributes = 0;
    entry.size = 0;
    if (::stat(path.c_str(), &status) != 0) return;  // a dangling link: no kind Windows knows
    if (S_ISDIR(status.st_mode)) {
        entry.attributes = directoryAttribute;
    } else if (S_ISREG(status.st_mode)) {
        entry.attributes = archiveAttribute;
        if ((status.st_mode & S_IWUSR) == 0) entry.attributes |= readOnlyAttribute;
        entry.size = static_cast<std::uint64_t>(status.st_size);
    } else {
        return;  // devices, pipes and sockets report none of the attributes
    }
    if (name[0] == '.' && !isDotEntry(name.c_str())) entry.attributes |= hiddenAttribute;
}

}  // namespace

struct DirectorySearch::State {
    std::vector<DirectoryEntry> found;  // the matches, in the order they are delivered
    std::size_t next = 0;
};

DirectorySearch::DirectorySearch() : state_(new State) {}

DirectorySearch::~DirectorySearch() = default;

bool DirectorySearch::first(const char* pattern, DirectoryEntry& entry) {
    close();
    // The directory part ends at the last separator.
    std::string text = withPosixSeparators(pattern);
    std::size_t separator = text.rfind('/');
    std::string directory = separator == std::string::npos ? "." : separator == 0 ? "/" : text.substr(0, separator);
    std::string namePattern = separator == std::string::npos ? text : text.substr(separator + 1);
    if (namePattern.empty()) return false;

    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) return false;
    while (const dirent* item = ::readdir(listing)) {
        if (!matchesWildcard(namePattern.c_str(), item->d_name)) continue;
        DirectoryEntry found;
        found.name = item->d_name;
        describe(directory + "/" + found.name.c_str(), found.name.c_str(), found);
        state_->found.push_back(std::move(found));
    }
    ::closedir(listing);

    std::sort(state_->found.begin(), state_->found.end(), deliveredBefore);
    return next(entry);
}

bool DirectorySearch::next(DirectoryEntry& entry) {
    if (state_->next >= state_->found.size()) return false;
    entry = state_->found[state_->next++];
    return true;
}

void DirectorySearch::close() {
    state_->found.clear();
    state_->next = 0;
}

bool deleteFile(const char* windowsName) {
    std::string name = withPosixSeparators(windowsName);
    struct stat status;
    if (::lstat(name.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return false;
    if (S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) == 0) return false;  // read-only
    return ::unlink(name.c_str()) == 0;
}

}  // namespace platform
