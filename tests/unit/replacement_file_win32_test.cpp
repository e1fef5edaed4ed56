// platform::ReplacementFile on Windows: devices, attributes, files held by
// others; and the causes the system's errors are named by.
#include "error_win32.h"
#include "platform.h"
#include "test_files.h"
#include "wide_win32.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

namespace {

namespace fs = std::filesystem;

TEST(ReplacementFileWin32, NulIsWrittenInPlace) {
    platform::ReplacementFile file;
    // NUL is a device, not a file that could be replaced.
    ASSERT_EQ(file.open("NUL"), 0);
    EXPECT_TRUE(file.writeAll("gone", 4));
    EXPECT_EQ(file.commit(), 0);
    WIN32_FIND_DATAW data;
    // No pending file named after the device is left in the folder.
    EXPECT_EQ(FindFirstFileW(L"NUL*.tmp", &data), INVALID_HANDLE_VALUE);
}

TEST(ReplacementFileWin32, TheReplacedFileKeepsItsAttributes) {
    writeBytes("hidden.txt", "old");
    // Setting only FILE_ATTRIBUTE_HIDDEN replaces all the file's other attributes.
    ASSERT_TRUE(SetFileAttributesW(L"hidden.txt", FILE_ATTRIBUTE_HIDDEN));
    platform::ReplacementFile file;
    ASSERT_EQ(file.open("hidden.txt"), 0);
    ASSERT_TRUE(file.writeAll("new", 3));
    EXPECT_EQ(file.commit(), 0);
    EXPECT_EQ(readBytes("hidden.txt"), "new");
    // The hidden attribute must survive commit(), which shows the attributes were carried over to
    // the new content.
    EXPECT_NE(GetFileAttributesW(L"hidden.txt") & FILE_ATTRIBUTE_HIDDEN, 0u);
    SetFileAttributesW(L"hidden.txt", FILE_ATTRIBUTE_NORMAL);
}

// (A read-only file is refused too; Wine run by root writes it all the same.)
TEST(ReplacementFileWin32, RefusesAFileHeldWithoutSharing) {
    writeBytes("locked.txt", "old");
    platform::ReplacementFile file;
    // A share mode of 0 lets no other handle read, write or delete the file while held stays open.
    HANDLE held = CreateFileW(L"locked.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // open() fails while the file is held and reports the sharing refusal as EACCES.
    EXPECT_EQ(file.open("locked.txt"), EACCES);
    CloseHandle(held);

    // The failed open leaves the target's content untouched.
    EXPECT_EQ(readBytes("locked.txt"), "old");
    // Once the handle is closed, the same object opens the file successfully, so a failed open
    // leaves it usable.
    EXPECT_EQ(file.open("locked.txt"), 0);  // free again
}

TEST(ErrorsOnWindows, AreNamedByTheCauseTheSystemGave) {
    struct Row {
        DWORD windows;
        int expected;
    };
    // Both disk-full codes map to ENOSPC, and access denied and sharing violation both map to
    // EACCES; each row is one system code with the errno it must give.
    for (const Row& row : {Row{ERROR_DISK_FULL, ENOSPC}, Row{ERROR_HANDLE_DISK_FULL, ENOSPC},
                           Row{ERROR_ACCESS_DENIED, EACCES}, Row{ERROR_SHARING_VIOLATION, EACCES},
                           Row{ERROR_FILE_NOT_FOUND, ENOENT}, Row{ERROR_PATH_NOT_FOUND, ENOENT},
                           Row{ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG}, Row{ERROR_FILE_EXISTS, EEXIST},
                           Row{ERROR_GEN_FAILURE, EIO}}) {
        EXPECT_EQ(platform::errnoFromWindows(row.windows), row.expected) << "error " << row.windows;
    }
    // errorText turns an errno value into its message text.
    EXPECT_STREQ(platform::errorText(ENOSPC), "No space left on device");
}

}  // namespace

namespace {

// The access list of a file, as security descriptor text.
std::wstring accessListOf(const wchar_t* name) {
    PSECURITY_DESCRIPTOR security = nullptr;
    PACL list = nullptr;
    // The list pointer points into the descriptor returned in security, so freeing security alone
    // releases both.
    if (GetNamedSecurityInfoW(name, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list, nullptr,
                              &security) != ERROR_SUCCESS)
        return L"<none>";
    wchar_t* text = nullptr;
    std::wstring result = L"<unreadable>";
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(security, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                             &text, nullptr)) {
        result = text;
        // The SDDL text is allocated by the conversion call and must be released with LocalFree.
        LocalFree(text);
    }
    LocalFree(security);
    return result;
}

TEST(ReplacementFileWin32, TheNewFileHasTheTargetsAccessListAndIsMarkedForBackup) {
    writeBytes("guarded.txt", "old");
    // A list of its own, not inherited: everyone may do all, the users only read.
    PSECURITY_DESCRIPTOR wanted = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;WD)(A;;FR;;;BU)", SDDL_REVISION_1,
                                                                     &wanted, nullptr));
    ASSERT_TRUE(SetFileSecurityW(L"guarded.txt", DACL_SECURITY_INFORMATION, wanted));
    LocalFree(wanted);
    // Clearing the archive attribute first means the check at the end proves that commit() set it.
    ASSERT_TRUE(SetFileAttributesW(L"guarded.txt", FILE_ATTRIBUTE_NORMAL));  // as a backup leaves it
    // The list is kept as text so that it can be compared with the pending file's and, later, the
    // replaced file's list.
    const std::wstring before = accessListOf(L"guarded.txt");
    platform::ReplacementFile file;
    ASSERT_EQ(file.open("guarded.txt"), 0);
    ASSERT_TRUE(file.writeAll("new", 3));
    // Before the content is in place, the file that holds it is as guarded as the target.
    WIN32_FIND_DATAW data;
    // data keeps the first match's name after the search handle is closed, and cFileName is used
    // after FindClose.
    HANDLE search = FindFirstFileW(L"guarded.txt.*.tmp", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    // The pending file already carries the target's list before commit(), not only the file left
    // afterwards.
    EXPECT_EQ(accessListOf(data.cFileName), before);
    EXPECT_EQ(file.commit(), 0);
    EXPECT_EQ(readBytes("guarded.txt"), "new");
    EXPECT_EQ(accessListOf(L"guarded.txt"), before);
    // After commit() the file is marked for backup with the archive attribute.
    EXPECT_NE(GetFileAttributesW(L"guarded.txt") & FILE_ATTRIBUTE_ARCHIVE, 0u);
}

}  // namespace

namespace {

TEST(ReplacementFileWin32, FilesANewFileCouldNotReplaceAreWrittenInPlace) {
    struct Row {
        const char* label;
        // The viewer opens with read and write sharing but without FILE_SHARE_DELETE.
        bool secondName;  // else held by a viewer that shares all but deletion
    };
    for (const Row& row : {Row{"a file with a second name", true}, Row{"a file a viewer holds", false}}) {
        SCOPED_TRACE(row.label);
        writeBytes("shared.txt", "old");
        HANDLE viewer = INVALID_HANDLE_VALUE;
        if (row.secondName)
            ASSERT_TRUE(CreateHardLinkW(L"second.txt", L"shared.txt", nullptr));
        else
            viewer = CreateFileW(L"shared.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
        platform::ReplacementFile file;
        ASSERT_EQ(file.open("shared.txt"), 0);
        ASSERT_TRUE(file.writeAll("new", 3));
        EXPECT_EQ(file.commit(), 0);
        // The viewer is closed only after commit(), so the whole replacement happens while it
        // holds the file.
        if (viewer != INVALID_HANDLE_VALUE) CloseHandle(viewer);
        EXPECT_EQ(readBytes("shared.txt"), "new");
        if (row.secondName) {
            // The second name reads the new content too, which holds only when the existing file
            // itself is rewritten instead of being swapped for a new file.
            EXPECT_EQ(readBytes("second.txt"), "new");
        }
        WIN32_FIND_DATAW data;
        // Neither row leaves a pending file behind.
        EXPECT_EQ(FindFirstFileW(L"shared.txt.*.tmp", &data), INVALID_HANDLE_VALUE);
        // Both names are deleted so that the next row starts from a single plain file.
        DeleteFileW(L"second.txt");
        DeleteFileW(L"shared.txt");
    }
}

TEST(SystemPaths, AreFullLongFormsOnlyBeyondTheLimit) {
    platform::WideText path;
    ASSERT_TRUE(platform::utf8ToSystemPath("out.txt", path));
    // A short relative name is passed through unchanged.
    EXPECT_EQ(std::wstring(path.c_str()), L"out.txt");

    const std::string name(300, 'n');
    ASSERT_TRUE(platform::utf8ToSystemPath(name.c_str(), path));
    const std::wstring local = path.c_str();
    EXPECT_EQ(local.rfind(L"\\\\?\\", 0), 0u) << "not a \\\\?\\ path";
    // The last 301 characters are the separator followed by the whole 300-character name, so the
    // name is not shortened.
    EXPECT_EQ(local.substr(local.size() - 301), L"\\" + std::wstring(300, L'n'));

    ASSERT_TRUE(platform::utf8ToSystemPath(("\\\\server\\share\\" + name).c_str(), path));
    EXPECT_EQ(std::wstring(path.c_str()), L"\\\\?\\UNC\\server\\share\\" + std::wstring(300, L'n'));
}

}  // namespace
