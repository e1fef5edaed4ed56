// The parts of the portability layer that are the same on every platform.
#include "platform.h"
#include "platform_internal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {

ByteFile::~ByteFile() { close(); }

// The source is left holding -1, so only one object holds the handle.
ByteFile::ByteFile(ByteFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), lastError_(other.lastError_) {}

ByteFile& ByteFile::operator=(ByteFile&& other) noexcept {
    if (this != &other) {
        // The handle held now is closed before the other's is taken. The self check keeps a
        // self-move from closing the handle it keeps.
        close();
        handle_ = std::exchange(other.handle_, -1);
        lastError_ = other.lastError_;
    }
    return *this;
}

const char* errorText(int error) { return std::strerror(error); }

namespace {
int firstOutputError = 0;  // of a write to standard output; 0: none failed
}  // namespace

bool writeBytes(std::FILE* stream, const void* data, std::size_t size) {
    // errno is cleared so a short write that sets none is recorded as EIO. Only the first failure
    // on stdout is kept.
    errno = 0;
    if (std::fwrite(data, 1, size, stream) == size) return true;
    if (stream == stdout && firstOutputError == 0) firstOutputError = errno != 0 ? errno : EIO;
    return false;
}

int finishProgram(const char* program, int status) {
    errno = 0;
    // A failed flush, or an earlier failed write to stdout, turns any status into 1 after one line
    // on stderr. The first write's error is named before the flush's.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    const int error = firstOutputError != 0 ? firstOutputError : errno != 0 ? errno : EIO;
    std::fprintf(stderr, "%s: %s\n", program, errorText(error));
    return 1;
}

LocalTime localTimeNow() {
    std::tm fields{};
    toLocalFields(std::time(nullptr), fields);
    LocalTime local;
    // std::tm counts years from 1900 and months from 0.
    local.year = fields.tm_year + 1900;
    local.month = fields.tm_mon + 1;
    local.day = fields.tm_mday;
    local.hour = fields.tm_hour;
    local.minute = fields.tm_min;
    local.second = fields.tm_sec;
    return local;
}

}  // namespace platform
