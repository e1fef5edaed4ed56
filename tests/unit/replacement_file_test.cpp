// platform::ReplacementFile: a file written anew appears whole or not at all.
#include "platform.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The names a search of the current folder finds for pattern, "." and ".." aside.
std::vector<std::string> found(const char* pattern) {
    // Matches are collected in search order, with no sorting.
    std::vector<std::string> names;
    platform::DirectorySearch search;
    platform::DirectoryEntry entry;
    // first() fills entry with the first match and next() with each following one; the loop stops
    // as soon as either returns false, so no match gives an empty list.
    for (bool more = search.first(pattern, entry); more; more = search.next(entry))
        if (std::string(entry.name.c_str()) != "." && std::string(entry.name.c_str()) != "..")
            names.push_back(entry.name.c_str());
    return names;
}

TEST(ReplacementFile, TheTargetKeepsItsContentUntilCommitted) {
    writeBytes("kept.txt", "old content");
    platform::ReplacementFile file;
    ASSERT_EQ(file.open("kept.txt"), 0);
    ASSERT_TRUE(file.writeAll("new", 3));

    // The new content waits beside the target, under a name a user recognises.
    std::vector<std::string> waiting = found("kept.txt.*.tmp");
    // Exactly one pending file exists right after writing, so open() has already created it beside
    // the target.
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(readBytes(waiting[0]), "new");
    // isTemporaryFile recognises the pending file's name and not the target's own name.
    EXPECT_TRUE(file.isTemporaryFile(waiting[0].c_str()));
    EXPECT_FALSE(file.isTemporaryFile("kept.txt"));
    EXPECT_EQ(readBytes("kept.txt"), "old content");

    // commit() returns 0 on success; afterwards the target holds the new bytes and the pending
    // file is gone.
    EXPECT_EQ(file.commit(), 0);
    EXPECT_EQ(readBytes("kept.txt"), "new");
    EXPECT_TRUE(found("kept.txt.*.tmp").empty());
}

TEST(ReplacementFile, ANewNameAppearsOnlyWhenCommitted) {
    // The target name must be absent so the test can show that open() and writeAll() create
    // nothing under it.
    fs::remove("fresh.txt");
    platform::ReplacementFile file;
    ASSERT_EQ(file.open("fresh.txt"), 0);
    ASSERT_TRUE(file.writeAll("whole", 5));
    // Before commit() the new content lives only in the pending file.
    EXPECT_FALSE(fs::exists("fresh.txt"));
    EXPECT_EQ(file.commit(), 0);
    EXPECT_EQ(readBytes("fresh.txt"), "whole");
}

TEST(ReplacementFile, WhatIsNotCommittedLeavesNoTrace) {
    struct Row {
        const char* label;
        bool earlier;  // the target exists before
        bool destroy;  // destroyed without commit(), rather than discard()
    };
    // The two flags give four rows: an existing or absent target, each ended by discard() or by
    // the destructor alone.
    for (const Row& row : {Row{"discarded, earlier file", true, false}, Row{"destroyed, earlier file", true, true},
                           Row{"discarded, new name", false, false}, Row{"destroyed, new name", false, true}}) {
        SCOPED_TRACE(row.label);
        // Each row starts from no target, so one row's leftovers cannot satisfy the next.
        fs::remove("trace.txt");
        if (row.earlier) writeBytes("trace.txt", "earlier");
        {
            platform::ReplacementFile file;
            ASSERT_EQ(file.open("trace.txt"), 0);
            ASSERT_TRUE(file.writeAll("lost", 4));
            if (!row.destroy) file.discard();
        }
        EXPECT_EQ(fs::exists("trace.txt"), row.earlier);
        // For a target that never existed, the test expects readBytes to give empty text.
        EXPECT_EQ(readBytes("trace.txt"), row.earlier ? "earlier" : "");
        EXPECT_TRUE(found("trace.txt.*.tmp").empty());
    }
}

TEST(ReplacementFile, RefusesWhatCreatingTheFileWouldRefuse) {
    fs::create_directory("a folder");
    platform::ReplacementFile file;
    // A folder cannot be opened as a file, and the error is reported as EACCES; a path under a
    // missing folder gives ENOENT.
    EXPECT_EQ(file.open("a folder"), EACCES);
    EXPECT_EQ(file.open("no such folder/out.txt"), ENOENT);
    // Failed opens leave the object closed.
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(found("a folder.*.tmp").empty());
}

TEST(ReplacementFile, ALongNameGetsATemporaryNameWithinTheLimit) {
    // 250 characters: with ".<number>.tmp" added whole, the temporary name would pass 255.
    const std::string name = std::string(246, 'n') + ".txt";
    // 246 'n' characters plus ".txt" make the 250-character name the comment above reckons with.
    writeBytes(name, "old");
    platform::ReplacementFile file;
    ASSERT_EQ(file.open(name.c_str()), 0);
    ASSERT_TRUE(file.writeAll("new", 3));
    EXPECT_EQ(file.commit(), 0);
    EXPECT_EQ(readBytes(name), "new");
    // The long file is removed so that the next run starts without it.
    fs::remove(name);
}

TEST(ReplacementFile, AFileThatHasTheTemporaryNameAlreadyIsLeftAlone) {
    // Learn the name this process tries first, then have a file of the user's take it.
    std::string first;
    {
        // The probe is destroyed without commit(), which removes its pending file and frees the
        // name for the user's file written below.
        platform::ReplacementFile probe;
        ASSERT_EQ(probe.open("busy.txt"), 0);
        ASSERT_EQ(found("busy.txt.*.tmp").size(), 1u);
        first = found("busy.txt.*.tmp")[0];
    }
    writeBytes(first, "the user's");
    platform::ReplacementFile file;
    ASSERT_EQ(file.open("busy.txt"), 0);
    ASSERT_TRUE(file.writeAll("new", 3));
    // The second open must choose some other pending name, because the first one is taken.
    EXPECT_FALSE(file.isTemporaryFile(first.c_str()));
    EXPECT_EQ(file.commit(), 0);
    EXPECT_EQ(readBytes("busy.txt"), "new");
    // The user's file under the taken name keeps its content through the whole replacement.
    EXPECT_EQ(readBytes(first), "the user's");
    fs::remove(first);
}

}  // namespace
