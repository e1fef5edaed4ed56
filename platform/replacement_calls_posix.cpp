// The file calls of a ReplacementFile on POSIX systems. Nothing here that
// changes a file goes by a name that could lead elsewhere: the temporary
// file is made where no name is (O_EXCL), private (0600), and given the
// target's owner, group and mode through its descriptor.
#include "platform_internal.h"
#include "replacement_calls.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {

namespace {

// As the system resolves a name, a chain of links ends after 40.
constexpr int longestLinkChain = 40;

int descriptor(FileHandle file) { return static_cast<int>(file); }

bool isRegular(FileHandle file) {
    struct stat status;
    return ::fstat(descriptor(file), &status) == 0 && S_ISREG(status.st_mode);
}

Text folderOf(const char* name) {
    std::size_t length = folderPartLength(name);
    return length == 0 ? Text(".") : Text().append(name, length);
}

// A name in /proc (/proc/self/fd/1, which /dev/stdout leads to) stands for
// a file some program has open: a file put under it would replace the
// file's name, not what the program writes to.
bool isInProcessFolder(const char* name) {
    struct statfs folder;
    return ::statfs(folderOf(name).c_str(), &folder) == 0 && folder.f_type == PROC_SUPER_MAGIC;
}

// The name the chain of symbolic links from name ends at, in final, and
// whether the chain passes through /proc. Returns 0 or an errno value (a
// missing file is no error: a new one is made under the final name).
int followLinks(const char* name, Text& final, bool& throughProcess) {
    final = name;
    throughProcess = false;
    for (int step = 0; step <= longestLinkChain; ++step) {
        if (isInProcessFolder(final.c_str())) {
            throughProcess = true;
            return 0;
        }
        struct stat status;
        if (::lstat(final.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(status.st_mode)) return 0;
        char link[PATH_MAX];
        ssize_t length = ::readlink(final.c_str(), link, sizeof link - 1);
        if (length < 0) return errno;
        link[length] = '\0';
        final = link[0] == '/' ? Text(link) : (Text().append(final.c_str(), folderPartLength(final.c_str())) += link);
    }
    return ELOOP;
}

// Opens name for writing, without emptying it; a directory is refused with
// EACCES, as Windows refuses it. Returns 0 or an errno value.
int openForWriting(const char* name, int flags, FileHandle& file) {
    int handle = ::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC | flags);
    if (handle < 0) return errno == EISDIR ? EACCES : errno;
    file = handle;
    return 0;
}

// Gives the new file what the target has. Returns 0, EPERM where the owner
// or group cannot be given, or an errno value.
int giveWhatTargetHas(int file, int target) {
    struct stat old, mine;
    if (::fstat(target, &old) != 0 || ::fstat(file, &mine) != 0) return errno;
    if ((old.st_uid != mine.st_uid || old.st_gid != mine.st_gid) && ::fchown(file, old.st_uid, old.st_gid) != 0)
        return EPERM;
    // After the owner: giving an owner clears the set-user and set-group bits.
    return ::fchmod(file, old.st_mode & 07777) == 0 ? 0 : errno;
}

class PosixReplacementCalls final : public ReplacementCalls {
public:
    int openTarget(const char* name, WriteTarget& target) override {
        bool throughProcess;
        if (int error = followLinks(name, target.replaced, throughProcess)) return error;
        if (throughProcess) {
            target.replaced = name;
            if (int error = openForWriting(name, 0, target.file)) return error;
            target.kind = isRegular(target.file) ? WriteTarget::inPlace : WriteTarget::device;
            return 0;
        }
        int error = openForWriting(target.replaced.c_str(), O_NOFOLLOW, target.file);
        if (error == ENOENT) {
            target.kind = WriteTarget::absent;  // a missing folder is named when the new file cannot be made
            return 0;
        }
        if (error != 0) return error;
        struct stat status;
        if (::fstat(descriptor(target.file), &status) != 0) error = errno;
        if (error != 0) {
            ::close(descriptor(target.file));
            return error;
        }
        if (!S_ISREG(status.st_mode))
            target.kind = WriteTarget::device;
        else if (status.st_nlink > 1)
            target.kind = WriteTarget::inPlace;  // a new file would leave the other names the old content
        else
            target.kind = WriteTarget::replaceable;
        return 0;
    }

    int createTemporary(const char* temporary, FileHandle target, FileHandle& file) override {
        // With no target, the mode any new file gets; else private until it has the target's.
        mode_t mode = target == noFile ? 0666 : 0600;
        int handle = ::open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (handle < 0) return errno;
        int error = target == noFile ? 0 : giveWhatTargetHas(handle, descriptor(target));
        if (error != 0) {
            ::close(handle);
            ::unlink(temporary);
            return error;
        }
        file = handle;
        return 0;
    }

    int openExisting(const char* name, FileHandle& file) override { return openForWriting(name, 0, file); }

    int openForReading(const char* name, FileHandle& file) override {
        int handle = ::open(name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (handle < 0) return errno;
        file = handle;
        return 0;
    }

    int empty(FileHandle file) override {
        if (!isRegular(file)) return 0;
        if (::ftruncate(descriptor(file), 0) != 0) return errno;
        return ::lseek(descriptor(file), 0, SEEK_SET) < 0 ? errno : 0;
    }

    int write(FileHandle file, const void* data, std::size_t size) override {
        const char* next = static_cast<const char*>(data);
        while (size > 0) {
            ssize_t count = ::write(descriptor(file), next, size);
            if (count < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            next += count;
            size -= static_cast<std::size_t>(count);
        }
        return 0;
    }

    int read(FileHandle file, void* buffer, std::size_t size, std::size_t& count) override {
        for (;;) {
            ssize_t result = ::read(descriptor(file), buffer, size);
            if (result >= 0) {
                count = static_cast<std::size_t>(result);
                return 0;
            }
            if (errno != EINTR) return errno;
        }
    }

    int flush(FileHandle file) override {
        if (!isRegular(file)) return 0;
        return ::fsync(descriptor(file)) == 0 ? 0 : errno;
    }

    int close(FileHandle file) override { return ::close(descriptor(file)) == 0 ? 0 : errno; }

    bool isSameFile(FileHandle one, FileHandle other) override {
        struct stat first, second;
        return ::fstat(descriptor(one), &first) == 0 && ::fstat(descriptor(other), &second) == 0 &&
               first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }

    int checkName(const char* name, FileHandle file) override {
        struct stat mine, theirs;
        if (::fstat(descriptor(file), &mine) != 0 || ::lstat(name, &theirs) != 0) return errno;
        return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino ? 0 : EEXIST;
    }

    int replace(const char* temporary, const char* target) override {
        return ::rename(temporary, target) == 0 ? 0 : errno;
    }

    int remove(const char* name) override { return ::unlink(name) == 0 ? 0 : errno; }

    // No program holds a file here in a way that a wait would end.
    bool isBriefHold(int) const override { return false; }

    void pause(unsigned milliseconds) override {
        struct timespec interval = {static_cast<time_t>(milliseconds / 1000),
                                    static_cast<long>(milliseconds % 1000) * 1000000L};
        while (::nanosleep(&interval, &interval) != 0 && errno == EINTR) {
        }
    }

    void onInterrupt(const char* removed, FileHandle emptied) override { guardOnInterrupt(removed, emptied); }
};

}  // namespace

ReplacementCalls& systemReplacementCalls() {
    static PosixReplacementCalls calls;
    return calls;
}

}  // namespace platform
