// platform::ReplacementFile on Windows: devices, attributes, files held by
// others; and the causes the system's errors are named by.
#include "error_win32.h"
#include "platform.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <windows.h>

namespace {

namespace fs = std::filesystem;

TEST(ReplacementFileWin32, NulIsWrittenInPlace) {
    platform::ReplacementFile file;
    ASSERT_EQ(file.open("NUL"), 0);
    EXPECT_TRUE(file.writeAll("gone", 4));
    EXPECT_EQ(file.commit(), 0);
    WIN32_FIND_DATAW data;
    EXPECT_EQ(FindFirstFileW(L"NUL*.tmp", &data), INVALID_HANDLE_VALUE);
}

TEST(ReplacementFileWin32, TheReplacedFileKeepsItsAttributes) {
    writeBytes("hidden.txt", "old");
    ASSERT_TRUE(SetFileAttributesW(L"hidden.txt", FILE_ATTRIBUTE_HIDDEN));
    platform::ReplacementFile file;
    ASSERT_EQ(file.open("hidden.txt"), 0);
    ASSERT_TRUE(file.writeAll("new", 3));
    EXPECT_EQ(file.commit(), 0);
    EXPECT_EQ(readBytes("hidden.txt"), "new");
    EXPECT_NE(GetFileAttributesW(L"hidden.txt") & FILE_ATTRIBUTE_HIDDEN, 0u);
    SetFileAttributesW(L"hidden.txt", FILE_ATTRIBUTE_NORMAL);
}

// (A read-only file is refused too; Wine run by root writes it all the same.)
TEST(ReplacementFileWin32, RefusesAFileHeldWithoutSharing) {
    writeBytes("locked.txt", "old");
    platform::ReplacementFile file;
    HANDLE held = CreateFileW(L"locked.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(file.open("locked.txt"), EACCES);
    CloseHandle(held);

    EXPECT_EQ(readBytes("locked.txt"), "old");
    EXPECT_EQ(file.open("locked.txt"), 0);  // free again
}

TEST(ErrorsOnWindows, AreNamedByTheCauseTheSystemGave) {
    struct Row {
        DWORD windows;
        int expected;
    };
    for (const Row& row : {Row{ERROR_DISK_FULL, ENOSPC}, Row{ERROR_HANDLE_DISK_FULL, ENOSPC},
                           Row{ERROR_ACCESS_DENIED, EACCES}, Row{ERROR_SHARING_VIOLATION, EACCES},
                           Row{ERROR_FILE_NOT_FOUND, ENOENT}, Row{ERROR_PATH_NOT_FOUND, ENOENT},
                           Row{ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG}, Row{ERROR_FILE_EXISTS, EEXIST},
                           Row{ERROR_GEN_FAILURE, EIO}}) {
        EXPECT_EQ(platform::errnoFromWindows(row.windows), row.expected) << "error " << row.windows;
    }
    EXPECT_STREQ(platform::errorText(ENOSPC), "No space left on device");
}

}  // namespace
