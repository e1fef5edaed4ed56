/*
 * Tests the platform directory helpers against Windows behaviour. matchesWildcard follows the
 * long-name wildcard rules, and matchedOnlyByShortName flags entries that only an 8.3 short name
 * matched. DirectorySearch reports names, sizes, attributes and order, and deleteFile refuses
 * folders, missing and read-only files. Each test builds real folders and files in the current
 * folder with makeFolder, writeBytes and makeReadOnly. It lists them through search and restores
 * write permission so later runs can remove them.
 */
#include "platform.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An existing folder is no failure: the error code is taken and ignored, so a test can run where
// the folder is already left from an earlier run.
void makeFolder(const char* name) {
    std::error_code ignored;
    fs::create_directory(name, ignored);
}

// Without the owner's write permission: read-only, on Windows as well.
void makeReadOnly(const char* name) {
    // Every write bit is removed, not just the owner's, so no class of user can write;
    // makeWritable later adds back only what deletion needs.
    fs::permissions(name, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// Only the owner's write bit comes back, which is enough for deleteFile and for writeBytes to
// overwrite the file.
void makeWritable(const char* name) { fs::permissions(name, fs::perms::owner_write, fs::perm_options::add); }

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(MatchesWildcard, FollowsTheWindowsRulesForLongNames) {
    // Matching ignores case, and a trailing "." or ".*" also accepts a name with no extension:
    // "abc." matches "abc" and "ab.*" matches "ab", but "ab.*x" does not.
    const WildcardCase cases[] = {
        {"CCC*.txt", "CCC1.txt", true},    {"CCC*.txt", "ccc1.TXT", true},   {"CCC*.txt", "CCC.txt", true},
        {"CCC*.txt", "xCCC.txt", false},   {"CCC*.txt", "CCC1.txt.bak", false},
        {"*.tmp", "a.tmp", true},          {"*.tmp", "tmp", false},          {"*.tmp", ".tmp", true},
        {"*", "anything", true},           {"*", ".", true},                 {"*.*", "noext", true},
        {"*.*", "..", true},               {"a?c", "abc", true},             {"a?c", "ac", false},
        {"a?c", "abbc", false},            {"*a*b*", "xxaxxbxx", true},      {"*a*b", "ab", true},
        {"*a*b", "aba", false},            {"*.", "noext", true},            {"*.", "a.b", false},
        {"abc.", "abc", true},             {"abc.", "abcd", false},          {"", "", true},
        {"", "a", false},                  {"a", "", false},                 {"with space*", "with space.txt", true},
        {"ab.*", "ab", true},              {"ab.*", "ab.c.d", true},         {"a*.*", "abc", true},
        {"ab.*", "abc", false},            {"ab.*x", "ab", false},           {"ab.**", "ab", true},
    };
    for (const WildcardCase& c : cases)
        EXPECT_EQ(platform::matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

// passedOver is true when the pattern matches the short name but not the long name; an empty
// shortName means the entry has none of its own.
struct ShortNameCase {
    const char* pattern;
    const char* name;
    const char* shortName;
    bool passedOver;
};

TEST(MatchedOnlyByShortName, PassesOverOnlyWhatTheShortNameAloneMatched) {
    const ShortNameCase cases[] = {
        {"*.tmp", "x.tmp", "", false},                        // no short name of its own
        {"*.tmp", "long name.tmp", "LONGNA~1.TMP", false},    // the long name matches too
        {"*.tmp", "keep.tmpl", "KEEP~1.TMP", true},           // the extension cut to three letters
        {"*.tmp", "c.tmpx", "C~1.TMP", true},
        {"CCC*.txt", "CCCnotes.txt2", "CCCNOT~1.TXT", true},
        {"*.tmp", "b.tmp_old", "BTMP_O~1.TMP", true},
        {"*~1.*", "keep.tmpl", "KEEP~1.TMP", true},           // a pattern only short names can match
        {"*~1.*", "a~1.b", "", false},
        {"*.tmp", "keep.tmpl", "", false},                    // not ours to judge without a short name
        {"*", "anything at all", "ANYTHI~1", false},
        {"?.tmp", "ab.tmpl", "AB~1.TMP", false},              // neither matches: kept as delivered
        {"?.tmp", "\xEF\xBD\x81.tmp", "A~1.TMP", false},        // "?" is one UTF-16 character, three UTF-8 bytes here
        {"?*.tmp", "\xEF\xBD\x81.tmpl", "A~1.TMP", false},      // any "?" against a name beyond ASCII: kept
        {"*.tmp", "\xEF\xBD\x81.tmpl", "A~1.TMP", true},        // without "?" the bytes judge as well as characters
    };
    for (const ShortNameCase& c : cases)
        EXPECT_EQ(platform::matchedOnlyByShortName(c.pattern, c.name, c.shortName), c.passedOver)
            << c.pattern << " / " << c.name << " / " << c.shortName;
}

// Gathers every entry that first and then each next report, stopping at the first false; a pattern
// that matches nothing, or names a missing folder, yields an empty vector.
std::vector<platform::DirectoryEntry> search(const char* pattern) {
    std::vector<platform::DirectoryEntry> entries;
    platform::DirectorySearch search;
    platform::DirectoryEntry entry;
    for (bool found = search.first(pattern, entry); found; found = search.next(entry)) entries.push_back(entry);
    return entries;
}

// Returns a pointer into entries, or nullptr when no entry has the name; the pointer stays valid
// only while entries is unchanged.
const platform::DirectoryEntry* find(const std::vector<platform::DirectoryEntry>& entries, const std::string& name) {
    for (const platform::DirectoryEntry& entry : entries)
        if (entry.name == name.c_str()) return &entry;
    return nullptr;
}

TEST(DirectorySearch, ReportsNamesSizesAndAttributes) {
    makeFolder("search");
    makeFolder("search/folder.dat");
    writeBytes("search/b.dat", "12345");
    writeBytes("search/A.dat", "");
    writeBytes("search/.hidden.dat", "h");
    writeBytes("search/ro.dat", "r");
    writeBytes("search/other.txt", "o");
    makeReadOnly("search/ro.dat");

    // "*.dat" takes the folder folder.dat and the hidden file too but not other.txt, hence five
    // entries.
    std::vector<platform::DirectoryEntry> entries = search("search/*.dat");
    // Write permission comes back before any assertion, so a failing check still leaves ro.dat
    // removable.
    makeWritable("search/ro.dat");
    ASSERT_EQ(entries.size(), 5u);
    ASSERT_NE(find(entries, "b.dat"), nullptr);
    EXPECT_EQ(find(entries, "b.dat")->size, 5u);
    // A newly written file carries the archive attribute, while a folder reports the directory
    // attribute and size 0.
    EXPECT_EQ(find(entries, "b.dat")->attributes & platform::archiveAttribute, platform::archiveAttribute);
    EXPECT_EQ(find(entries, "folder.dat")->attributes & platform::directoryAttribute, platform::directoryAttribute);
    EXPECT_EQ(find(entries, "folder.dat")->size, 0u);
    EXPECT_NE(find(entries, ".hidden.dat")->attributes & platform::hiddenAttribute, 0u);
    EXPECT_NE(find(entries, "ro.dat")->attributes & platform::readOnlyAttribute, 0u);
    EXPECT_EQ(find(entries, "b.dat")->attributes & (platform::readOnlyAttribute | platform::hiddenAttribute), 0u);
#ifndef _WIN32
    // The emulation delivers names sorted by their upper-case form, as NTFS does.
    std::vector<std::string> names;
    // ".hidden.dat" comes first because '.' sorts below letters, and "A.dat" precedes "b.dat"
    // because the upper-case forms are compared.
    for (const platform::DirectoryEntry& entry : entries) names.push_back(entry.name.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{".hidden.dat", "A.dat", "b.dat", "folder.dat", "ro.dat"}));
#endif
}

TEST(DirectorySearch, FindsDotEntriesFirstAndNothingWhereNothingMatches) {
    makeFolder("dots");
    writeBytes("dots/!first by name", "");  // "!" sorts before "."
    writeBytes("dots/-dash", "");
    std::vector<platform::DirectoryEntry> entries = search("dots/*");
    // Four entries: "." and ".." plus the two files, with the dot entries first even though '!'
    // and '-' have lower byte values than '.'.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_STREQ(entries[0].name.c_str(), ".");
    EXPECT_STREQ(entries[1].name.c_str(), "..");
    // "." begins with a dot yet is not marked hidden, unlike ".hidden.dat" in the search above.
    EXPECT_EQ(find(entries, ".")->attributes & platform::hiddenAttribute, 0u);
    EXPECT_TRUE(search("dots/*.none").empty());
    EXPECT_TRUE(search("no such folder/*").empty());
}

TEST(DeleteFile, DeletesFilesOnlyAndRefusesWhatWindowsRefuses) {
    writeBytes("doomed.txt", "x");
    EXPECT_TRUE(platform::deleteFile("doomed.txt"));
    // A second delete of the same name fails because the file is gone; an empty name and a folder
    // are refused as well.
    EXPECT_FALSE(platform::deleteFile("doomed.txt"));  // already gone
    EXPECT_FALSE(platform::deleteFile(""));
    makeFolder("kept folder");
    EXPECT_FALSE(platform::deleteFile("kept folder"));
    writeBytes("read only.txt", "r");
    makeReadOnly("read only.txt");
    // The refused file stays intact, as the content check after restoring write permission
    // confirms.
    EXPECT_FALSE(platform::deleteFile("read only.txt"));
    makeWritable("read only.txt");
    EXPECT_EQ(readBytes("read only.txt"), "r");
    EXPECT_TRUE(platform::deleteFile("read only.txt"));
}

TEST(DeleteFile, TakesBackslashAsADirectorySeparator) {
    makeFolder("removal");
    writeBytes("removal/x.tmp", "x");
    // A backslash works as a separator in the search pattern, and the delete path is built from
    // the found name with a backslash too.
    std::vector<platform::DirectoryEntry> entries = search("removal\\*.tmp");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(platform::deleteFile((std::string("removal\\") + entries[0].name.c_str()).c_str()));
    EXPECT_TRUE(search("removal/*.tmp").empty());
}

}  // namespace
