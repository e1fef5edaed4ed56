// Untranslated file access and the local time on POSIX systems.
#include "platform.h"
#include "platform_internal.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(sizeof(off_t) == 8, "file sizes and offsets need 64 bits (_FILE_OFFSET_BITS=64)");

namespace platform {

namespace {
int descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

// Opens name with flags; gives the handle, or -1 with error set.
std::intptr_t openFile(const char* name, int flags, int& error) {
    int handle = ::open(name, flags | O_CLOEXEC, 0666);
    error = handle < 0 ? errno : 0;
    return handle;
}
}  // namespace

int ByteFile::openForReading(const char* name) {
    close();
    handle_ = openFile(name, O_RDONLY, lastError_);
    if (handle_ == closed) return lastError_;
    // Windows refuses to open a directory as a file; so do we.
    struct stat status;
    if (::fstat(descriptor(handle_), &status) == 0 && S_ISDIR(status.st_mode)) {
        close();
        return lastError_ = EACCES;
    }
    return 0;
}

int ByteFile::createForWriting(const char* name) {
    close();
    handle_ = openFile(name, O_WRONLY | O_CREAT | O_TRUNC, lastError_);
    // A directory cannot be written as a file; Windows calls that EACCES too.
    if (lastError_ == EISDIR) lastError_ = EACCES;
    return lastError_;
}

std::ptrdiff_t ByteFile::read(void* buffer, std::size_t size) {
    for (;;) {
        ssize_t count = ::read(descriptor(handle_), buffer, size);
        if (count >= 0) return count;
        if (errno != EINTR) {
            lastError_ = errno;
            return -1;
        }
    }
}

int ByteFile::seekTo(std::uint64_t offset) {
    if (offset > static_cast<std::uint64_t>(INT64_MAX)) return EINVAL;
    return ::lseek(descriptor(handle_), static_cast<off_t>(offset), SEEK_SET) < 0 ? errno : 0;
}

bool ByteFile::canSeek() const {
    struct stat status;
    return ::fstat(descriptor(handle_), &status) == 0 && S_ISREG(status.st_mode);
}

bool ByteFile::isSameFileAs(const char* name) const {
    struct stat mine, theirs;
    if (::fstat(descriptor(handle_), &mine) != 0 || ::stat(name, &theirs) != 0) return false;
    return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

int ByteFile::close() {
    if (handle_ == closed) return 0;
    int result = ::close(descriptor(handle_)) == 0 ? 0 : errno;
    handle_ = closed;
    return result;
}

std::size_t folderPartLength(const char* name) {
    const char* slash = std::strrchr(name, '/');
    return slash != nullptr ? static_cast<std::size_t>(slash - name) + 1 : 0;
}

std::uint32_t processNumber() { return static_cast<std::uint32_t>(::getpid()); }

// Standard output is never translated here.
const char* untranslatedStandardOutput() { return "\n"; }

void toLocalFields(std::time_t when, std::tm& fields) { localtime_r(&when, &fields); }

}  // namespace platform
