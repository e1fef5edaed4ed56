// The file calls of a ReplacementFile on Windows. The temporary file is
// given the target's access list (DACL) and attributes through its handle
// before a byte is written (a target of another owner is written in place), and is put in place by MoveFileExW,
// which, unlike ReplaceFileW, leaves nothing behind when it fails and never
// leaves the target missing. Names reach the system in UTF-16, as full
// "\\?\" paths where a temporary name passes MAX_PATH.
#include "error_win32.h"
#include "platform_internal.h"
#include "replacement_calls.h"
#include "wide_win32.h"

#include <cerrno>
#include <windows.h>

// The system's native security calls, in ntdll, which every process has loaded.
extern "C" {
LONG NTAPI NtQuerySecurityObject(HANDLE object, SECURITY_INFORMATION parts, PSECURITY_DESCRIPTOR descriptor,
                                 ULONG length, PULONG needed);
LONG NTAPI NtSetSecurityObject(HANDLE object, SECURITY_INFORMATION parts, PSECURITY_DESCRIPTOR descriptor);
LONG NTAPI RtlGetOwnerSecurityDescriptor(PSECURITY_DESCRIPTOR descriptor, PSID* owner, PBOOLEAN defaulted);
BOOLEAN NTAPI RtlEqualSid(PSID one, PSID other);
}

namespace platform {

namespace {

// Attributes that a file written anew keeps from the one it replaces.
// ARCHIVE is set on every file written anew: its content changed.
constexpr DWORD keptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

// Opens name with CreateFileW. Returns 0 or an errno value.
int openWide(const char* name, DWORD access, DWORD sharing, DWORD disposition, DWORD flags, HANDLE& file) {
    WideText path;
    if (!utf8ToSystemPath(name, path)) return EILSEQ;
    file = CreateFileW(path.c_str(), access, sharing, nullptr, disposition, flags, nullptr);
    return file == INVALID_HANDLE_VALUE ? lastWindowsError() : 0;
}

bool isDisk(FileHandle file) { return GetFileType(handleOf(file)) == FILE_TYPE_DISK; }

// Sets attributes (and, when not zero, the creation time) through the handle.
bool setBasicInformation(HANDLE file, DWORD attributes, LARGE_INTEGER creationTime) {
    FILE_BASIC_INFO basic = {};
    basic.CreationTime = creationTime;  // zero: left as it is, as are the other times
    basic.FileAttributes = attributes;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != 0;
}

// Whether a file, open for writing, can also be replaced: some program may
// hold it sharing writing but not deletion, or its access list may forbid
// deleting it.
bool canBeReplaced(const char* name) {
    HANDLE probe;
    if (openWide(name, DELETE, shareAll, OPEN_EXISTING, 0, probe) != 0) return false;
    CloseHandle(probe);
    return true;
}

// A security descriptor read through a handle: room for any ordinary one,
// and a larger block where a long access list needs it.
class Security {
public:
    // Reads what parts names from file. False when it cannot be read.
    bool read(HANDLE file, SECURITY_INFORMATION parts) {
        ULONG needed = 0;
        LONG status = NtQuerySecurityObject(file, parts, local_, sizeof local_, &needed);
        if (status == bufferTooSmall) {
            large_.resize(needed);
            descriptor_ = large_.data();
            status = NtQuerySecurityObject(file, parts, descriptor_, needed, &needed);
        }
        return status >= 0;
    }
    PSECURITY_DESCRIPTOR descriptor() const { return descriptor_; }
    PSID owner() const {
        PSID owner = nullptr;
        BOOLEAN defaulted;
        return RtlGetOwnerSecurityDescriptor(descriptor_, &owner, &defaulted) >= 0 ? owner : nullptr;
    }

private:
    static constexpr LONG bufferTooSmall = static_cast<LONG>(0xC0000023);
    alignas(8) char local_[4096];
    Text large_;
    PSECURITY_DESCRIPTOR descriptor_ = local_;
};

// Gives file the access list and the attributes target has; target's owner
// must be file's. The system's native calls read and write the security
// through the handles (always loaded: no library is loaded at start for
// them), so the access list is copied as the target has it, protection and
// inherited entries included. Returns 0, EPERM where it cannot be given, or
// an errno value.
int giveWhatTargetHas(HANDLE file, HANDLE target) {
    Security old, mine;
    if (!old.read(target, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION) ||
        !mine.read(file, OWNER_SECURITY_INFORMATION))
        return EPERM;
    // A file of another owner keeps its owner only if written in place.
    if (old.owner() == nullptr || mine.owner() == nullptr || !RtlEqualSid(old.owner(), mine.owner())) return EPERM;
    if (NtSetSecurityObject(file, DACL_SECURITY_INFORMATION, old.descriptor()) < 0) return EPERM;
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(target, &information)) return lastWindowsError();
    LARGE_INTEGER created;
    created.LowPart = information.ftCreationTime.dwLowDateTime;
    created.HighPart = static_cast<LONG>(information.ftCreationTime.dwHighDateTime);
    return setBasicInformation(file, (information.dwFileAttributes & keptAttributes) | FILE_ATTRIBUTE_ARCHIVE, created)
               ? 0
               : lastWindowsError();
}

class Win32ReplacementCalls final : public ReplacementCalls {
public:
    int openTarget(const char* name, WriteTarget& target) override {
        target.replaced = name;
        // Opened once: a pipe server may take one client only.
        HANDLE file;
        int error = openWide(name, GENERIC_WRITE | FILE_READ_ATTRIBUTES, shareAll, OPEN_EXISTING, 0, file);
        if (error == ENOENT) {
            target.kind = WriteTarget::absent;  // a missing folder is named when the new file cannot be made
            return 0;
        }
        if (error != 0) return error;
        target.file = reinterpret_cast<FileHandle>(file);
        BY_HANDLE_FILE_INFORMATION information;
        if (!isDisk(target.file))
            target.kind = WriteTarget::device;  // NUL, CON, a pipe
        else if (GetFileInformationByHandle(file, &information) && information.nNumberOfLinks > 1)
            target.kind = WriteTarget::inPlace;  // a new file would leave the other names the old content
        else if (!canBeReplaced(name))
            target.kind = WriteTarget::inPlace;
        else
            target.kind = WriteTarget::replaceable;
        return 0;
    }

    int createTemporary(const char* temporary, FileHandle target, FileHandle& file) override {
        // Shared for deletion, so that an interrupt can remove it while it is open.
        HANDLE created;
        int error = openWide(temporary, GENERIC_WRITE | FILE_READ_ATTRIBUTES | WRITE_DAC | READ_CONTROL,
                             FILE_SHARE_READ | FILE_SHARE_DELETE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, created);
        if (error != 0) return error;
        if (target != noFile)
            error = giveWhatTargetHas(created, handleOf(target));
        else if (!setBasicInformation(created, FILE_ATTRIBUTE_ARCHIVE, LARGE_INTEGER{}))
            error = lastWindowsError();
        if (error != 0) {
            CloseHandle(created);
            remove(temporary);
            return error;
        }
        file = reinterpret_cast<FileHandle>(created);
        return 0;
    }

    int openExisting(const char* name, FileHandle& file) override {
        HANDLE opened;
        int error = openWide(name, GENERIC_WRITE | FILE_READ_ATTRIBUTES, shareAll, OPEN_EXISTING, 0, opened);
        if (error == 0) file = reinterpret_cast<FileHandle>(opened);
        return error;
    }

    int openForReading(const char* name, FileHandle& file) override {
        HANDLE opened;
        int error = openWide(name, GENERIC_READ, shareAll, OPEN_EXISTING, 0, opened);
        if (error == 0) file = reinterpret_cast<FileHandle>(opened);
        return error;
    }

    int empty(FileHandle file) override {
        if (!isDisk(file)) return 0;
        LARGE_INTEGER start = {};
        if (!SetFilePointerEx(handleOf(file), start, nullptr, FILE_BEGIN) || !SetEndOfFile(handleOf(file)))
            return lastWindowsError();
        // Written anew: marked for the next backup.
        BY_HANDLE_FILE_INFORMATION information;
        if (GetFileInformationByHandle(handleOf(file), &information))
            setBasicInformation(handleOf(file), information.dwFileAttributes | FILE_ATTRIBUTE_ARCHIVE, LARGE_INTEGER{});
        return 0;
    }

    int write(FileHandle file, const void* data, std::size_t size) override {
        const char* next = static_cast<const char*>(data);
        while (size > 0) {
            DWORD piece = static_cast<DWORD>(size < largestTransfer ? size : largestTransfer);
            DWORD count;
            if (!WriteFile(handleOf(file), next, piece, &count, nullptr)) return lastWindowsError();
            if (count == 0) return ENOSPC;  // no progress and no cause: a disk that takes no more
            next += count;
            size -= count;
        }
        return 0;
    }

    int read(FileHandle file, void* buffer, std::size_t size, std::size_t& count) override {
        DWORD piece = static_cast<DWORD>(size < largestTransfer ? size : largestTransfer);
        DWORD got;
        if (!ReadFile(handleOf(file), buffer, piece, &got, nullptr)) return lastWindowsError();
        count = got;
        return 0;
    }

    int flush(FileHandle file) override {
        if (!isDisk(file)) return 0;
        return FlushFileBuffers(handleOf(file)) ? 0 : lastWindowsError();
    }

    int close(FileHandle file) override { return CloseHandle(handleOf(file)) ? 0 : lastWindowsError(); }

    bool isSameFile(FileHandle one, FileHandle other) override {
        BY_HANDLE_FILE_INFORMATION first, second;
        return isDisk(one) && isDisk(other) && GetFileInformationByHandle(handleOf(one), &first) &&
               GetFileInformationByHandle(handleOf(other), &second) &&
               first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
               first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
    }

    int checkName(const char* name, FileHandle file) override {
        // No access asked: opens even a file others hold; a link is looked at, not followed.
        HANDLE other;
        int error = openWide(name, 0, shareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                             other);
        if (error != 0) return error;
        bool same = isSameFile(file, reinterpret_cast<FileHandle>(other));
        CloseHandle(other);
        return same ? 0 : EEXIST;
    }

    int replace(const char* temporary, const char* target) override {
        WideText from, to;
        if (!utf8ToSystemPath(temporary, from) || !utf8ToSystemPath(target, to)) return EILSEQ;
        return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? 0
                   : lastWindowsError();
    }

    int remove(const char* name) override {
        WideText path;
        if (!utf8ToSystemPath(name, path)) return EILSEQ;
        return DeleteFileW(path.c_str()) ? 0 : lastWindowsError();
    }

    // A sharing violation or a denied access (which a file held for deletion
    // gives too), as a scanner or indexer that opens a file for a moment causes.
    bool isBriefHold(int error) const override { return error == EACCES; }

    void pause(unsigned milliseconds) override { Sleep(milliseconds); }

    void onInterrupt(const char* removed, FileHandle emptied) override { guardOnInterrupt(removed, emptied); }

private:
    // ReadFile and WriteFile take a 32-bit count.
    static constexpr std::size_t largestTransfer = 1u << 30;
};

}  // namespace

ReplacementCalls& systemReplacementCalls() {
    static Win32ReplacementCalls calls;
    return calls;
}

}  // namespace platform
