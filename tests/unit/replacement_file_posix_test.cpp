// platform::ReplacementFile on POSIX systems: devices, links, permissions
// and interrupts.
#include "platform.h"
#include "test_files.h"
#include "text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A character device node of the test's own (the tests run as root): a
// rename onto the machine's own device would replace the device itself.
void makeDevice(const char* name, unsigned minor) {
    fs::remove(name);
    ASSERT_EQ(::mknod(name, S_IFCHR | 0666, makedev(1, minor)), 0) << "mknod needs root";
}
constexpr unsigned nullDevice = 3, fullDevice = 7;

bool isCharacterDevice(const char* name) {
    struct stat status;
    return ::lstat(name, &status) == 0 && S_ISCHR(status.st_mode);
}

TEST(ReplacementFilePosix, ADeviceIsWrittenInPlace) {
    makeDevice("null-device", nullDevice);
    platform::ReplacementFile file;
    ASSERT_EQ(file.open("null-device"), 0);
    EXPECT_TRUE(file.writeAll("gone", 4));
    EXPECT_EQ(file.commit(), 0);
    EXPECT_TRUE(isCharacterDevice("null-device"));
    fs::remove("null-device");
}

TEST(ReplacementFilePosix, ADeviceThatTakesNoByteReportsAFullDisk) {
    makeDevice("full-device", fullDevice);
    text::TextWriter writer;
    ASSERT_EQ(writer.create("full-device"), 0);
    writer.write("lost\n");  // buffered: the failure shows when it is written out
    EXPECT_EQ(writer.close(), ENOSPC);
    EXPECT_TRUE(isCharacterDevice("full-device"));
    fs::remove("full-device");
}

TEST(ReplacementFilePosix, ASymbolicLinkStaysAndLeadsToTheNewContent) {
    fs::create_directories("linked");
    writeBytes("linked/real.txt", "old");
    fs::remove("link.txt");
    fs::create_symlink("linked/real.txt", "link.txt");
    platform::ReplacementFile file;
    ASSERT_EQ(file.open("link.txt"), 0);
    ASSERT_TRUE(file.writeAll("new", 3));
    EXPECT_EQ(file.commit(), 0);
    EXPECT_TRUE(fs::is_symlink("link.txt"));
    EXPECT_EQ(readBytes("linked/real.txt"), "new");
}

TEST(ReplacementFilePosix, TheReplacedFileKeepsItsPermissions) {
    writeBytes("private.txt", "old");
    fs::permissions("private.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    platform::ReplacementFile file;
    ASSERT_EQ(file.open("private.txt"), 0);
    ASSERT_TRUE(file.writeAll("new", 3));
    EXPECT_EQ(file.commit(), 0);
    EXPECT_EQ(fs::status("private.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A child writes the file anew and is interrupted half-way by each signal
// that ends a program: the temporary file goes, the target stays, and the
// child ends by that signal.
TEST(ReplacementFilePosix, AnInterruptRemovesTheTemporaryFile) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        writeBytes("interrupted.txt", "old");
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::ReplacementFile file;
            if (file.open("interrupted.txt") != 0 || !file.writeAll("half", 4)) ::_exit(2);
            ::raise(signal);
            ::_exit(3);  // not reached: the signal ends the program
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_EQ(readBytes("interrupted.txt"), "old");
        for (const auto& entry : fs::directory_iterator("."))
            EXPECT_EQ(entry.path().filename().string().rfind("interrupted.txt.", 0), std::string::npos)
                << entry.path();
    }
}

TEST(ReplacementFilePosix, ALinkThatLeadsNowhereWritableIsRefused) {
    fs::remove("loop.txt");
    fs::create_symlink("loop.txt", "loop.txt");
    platform::ReplacementFile file;
    EXPECT_EQ(file.open("loop.txt"), ELOOP);
    EXPECT_TRUE(fs::is_symlink("loop.txt"));
    fs::remove("loop.txt");
}

TEST(ReplacementFilePosix, ANewFileGetsTheModeAnyNewFileGets) {
    fs::remove("brand new.txt");
    const mode_t mask = ::umask(022);
    platform::ReplacementFile file;
    ASSERT_EQ(file.open("brand new.txt"), 0);
    EXPECT_EQ(file.commit(), 0);
    ::umask(mask);
    EXPECT_EQ(fs::status("brand new.txt").permissions(), static_cast<fs::perms>(0644));
}

// The tests run as root, who can give a file any owner.
TEST(ReplacementFilePosix, AnotherUsersFileKeepsItsOwnerAndGroup) {
    writeBytes("theirs.txt", "old");
    ASSERT_EQ(::chown("theirs.txt", 65534, 65534), 0) << "chown needs root";
    platform::ReplacementFile file;
    ASSERT_EQ(file.open("theirs.txt"), 0);
    ASSERT_TRUE(file.writeAll("new", 3));
    EXPECT_EQ(file.commit(), 0);
    struct stat status;
    ASSERT_EQ(::stat("theirs.txt", &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_nlink, 1u);
}

TEST(ReplacementFilePosix, OnlyTheTemporaryFileItselfIsTheOneBeingWritten) {
    writeBytes("searched.txt", "old");
    platform::ReplacementFile file;
    ASSERT_EQ(file.open("searched.txt"), 0);
    std::string temporary;
    for (const auto& entry : fs::directory_iterator("."))
        if (entry.path().filename().string().rfind("searched.txt.", 0) == 0) temporary = entry.path().filename();
    ASSERT_FALSE(temporary.empty());
    EXPECT_TRUE(file.isTemporaryFile(temporary.c_str()));
    // The same name in another folder is another file.
    fs::create_directories("elsewhere");
    writeBytes("elsewhere/" + temporary, "another");
    EXPECT_FALSE(file.isTemporaryFile(("elsewhere/" + temporary).c_str()));
    file.discard();
    fs::remove_all("elsewhere");
}

}  // namespace
