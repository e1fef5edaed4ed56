/*
 * Tests platform::ByteFile and errorText. Bytes written through a ReplacementFile and committed
 * must read back unchanged through a ByteFile. Failed opens report errno values and leave no file
 * open. Moving a ByteFile carries its open file to the new object, and errorText gives the C
 * library's messages.
 */
#include "platform.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace {

TEST(ByteFile, CopiesEveryByteUntranslated) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // After all 256 byte values come line breaks and a 0x1A byte, which a text-mode file would
    // alter; reading in binary must keep them.
    bytes += "\r\n\n\r\x1A\r";

    platform::ReplacementFile out;
    ASSERT_EQ(out.open("bytes.bin"), 0);
    ASSERT_TRUE(out.writeAll(bytes.data(), bytes.size()));
    ASSERT_EQ(out.commit(), 0);

    platform::ByteFile in;
    ASSERT_EQ(in.openForReading("bytes.bin"), 0);
    std::string back;
    char piece[100];
    // read returns the count it gave, and the loop ends at zero or a negative count, which
    // lastError then tells apart.
    for (std::ptrdiff_t count; (count = in.read(piece, sizeof piece)) > 0;) back.append(piece, count);
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(in.lastError(), 0);
}

TEST(ByteFile, ReportsWhyAFileCannotBeOpened) {
    platform::ByteFile file;
    EXPECT_EQ(file.openForReading("missing.bin"), ENOENT);
    EXPECT_FALSE(file.isOpen());
    // An empty name counts as missing, while a folder opened as a file gives EACCES.
    EXPECT_EQ(file.openForReading(""), ENOENT);
    EXPECT_EQ(file.openForReading("."), EACCES);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.createForWriting("missing folder/x.bin"), ENOENT);
}

TEST(ByteFile, MovingHandsOverTheOpenFile) {
    writeBytes("move.bin", "abc");
    platform::ByteFile first;
    ASSERT_EQ(first.openForReading("move.bin"), 0);
    platform::ByteFile second(std::move(first));
    // The moved-from object no longer reports an open file, yet the moved-to one still reads all
    // three bytes.
    EXPECT_FALSE(first.isOpen());
    char piece[4];
    EXPECT_EQ(second.read(piece, sizeof piece), 3);
}

TEST(ErrorText, IsTheCLibraryText) {
    EXPECT_STREQ(platform::errorText(ENOENT), "No such file or directory");
    EXPECT_STREQ(platform::errorText(EACCES), "Permission denied");
}

}  // namespace
