// Untranslated file access and the local time on Windows, through the system's own file calls (so no byte is
// translated, and each failure is named by the cause the call gave). Names
// reach the system in UTF-16.
#include "error_win32.h"
#include "platform.h"
#include "platform_internal.h"
#include "wide_win32.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace platform {

namespace {
// ReadFile and WriteFile take a 32-bit count.
constexpr std::size_t largestTransfer = 1u << 30;
// Others may read and write a file we have open, as the C runtime lets them.
constexpr DWORD sharedForReadingAndWriting = FILE_SHARE_READ | FILE_SHARE_WRITE;

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Opens name (UTF-8) with CreateFileW. Gives the handle, or -1 with error set.
std::intptr_t openWide(const char* name, DWORD access, DWORD sharing, DWORD disposition, int& error) {
    WideText wide;
    if (!utf8ToWide(name, wide)) {
        error = EILSEQ;
        return -1;
    }
    HANDLE file = CreateFileW(wide.data(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    error = file == INVALID_HANDLE_VALUE ? lastWindowsError() : 0;
    return reinterpret_cast<std::intptr_t>(file);
}

}  // namespace

int ByteFile::openForReading(const char* name) {
    close();
    handle_ = openWide(name, GENERIC_READ, sharedForReadingAndWriting, OPEN_EXISTING, lastError_);
    return lastError_;
}

int ByteFile::createForWriting(const char* name) {
    close();
    handle_ = openWide(name, GENERIC_WRITE, sharedForReadingAndWriting, CREATE_ALWAYS, lastError_);
    return lastError_;
}

std::ptrdiff_t ByteFile::read(void* buffer, std::size_t size) {
    if (size > largestTransfer) size = largestTransfer;
    DWORD count;
    if (ReadFile(handleOf(handle_), buffer, static_cast<DWORD>(size), &count, nullptr)) return count;
    if (GetLastError() == ERROR_BROKEN_PIPE) return 0;  // the writing end of a pipe closed: its end
    lastError_ = lastWindowsError();
    return -1;
}

int ByteFile::seekTo(std::uint64_t offset) {
    if (offset > static_cast<std::uint64_t>(INT64_MAX)) return EINVAL;
    LARGE_INTEGER distance;
    distance.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(handleOf(handle_), distance, nullptr, FILE_BEGIN) ? 0 : lastWindowsError();
}

bool ByteFile::canSeek() const { return isOpen() && GetFileType(handleOf(handle_)) == FILE_TYPE_DISK; }

namespace {
// The volume and file index that identify a file whatever its name.
bool fileIdentity(HANDLE file, BY_HANDLE_FILE_INFORMATION& identity) {
    return file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &identity) != 0;
}
}  // namespace

bool ByteFile::isSameFileAs(const char* name) const {
    BY_HANDLE_FILE_INFORMATION mine, theirs;
    WideText wide;
    if (!fileIdentity(handleOf(handle_), mine) || !utf8ToWide(name, wide)) return false;
    // Asking for no access opens even a file that others hold open.
    HANDLE other = CreateFileW(wide.data(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    bool found = fileIdentity(other, theirs);
    if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
    return found && mine.dwVolumeSerialNumber == theirs.dwVolumeSerialNumber &&
           mine.nFileIndexHigh == theirs.nFileIndexHigh && mine.nFileIndexLow == theirs.nFileIndexLow;
}

int ByteFile::close() {
    if (handle_ == closed) return 0;
    int result = CloseHandle(handleOf(handle_)) ? 0 : lastWindowsError();
    handle_ = closed;
    return result;
}

// A drive's colon ends a folder part too. In UTF-8 no byte of a character
// beyond ASCII is a separator.
std::size_t folderPartLength(const char* name) {
    std::size_t length = 0;
    for (std::size_t i = 0; name[i] != '\0'; ++i)
        if (name[i] == '\\' || name[i] == '/' || name[i] == ':') length = i + 1;
    return length;
}

std::uint32_t processNumber() { return GetCurrentProcessId(); }

const char* untranslatedStandardOutput() {
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
    return "\r\n";
}

void toLocalFields(std::time_t when, std::tm& fields) { localtime_s(&fields, &when); }

}  // namespace platform
