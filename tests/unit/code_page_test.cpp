// Names in the ANSI code page of the shared files (the removal list, pattern
// files): converted exactly or refused, never replaced by a look-alike or
// "?". Which code page a run has is named by the test's environment
// (SUITE_TEST_CODE_PAGE): "bytes" where names pass unchanged (POSIX), else
// the Windows code page the run was started under.
#include "platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A name in UTF-8 and its bytes in each code page; nullptr: the code page lacks a character.
struct CodePageCase {
    const char* label;
    const char* name;
    const char* in1252;
    const char* in1251;
    const char* in932;
};

const CodePageCase cases[] = {
    {"ASCII", "a.tmp", "a.tmp", "a.tmp", "a.tmp"},
    {"accented", "caf\xC3\xA9", "caf\xE9", nullptr, nullptr},
    {"fullwidth a, whose look-alike is a", "\xEF\xBD\x81", nullptr, nullptr, "\x82\x81"},
    {"Cyrillic", "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB", nullptr, "\xF4\xE0\xE9\xEB", "\x84\x86\x84p\x84z\x84|"},
    {"a character whose second byte is 0x5C", "\xE3\x82\xBD", nullptr, nullptr, "\x83\x5C"},
    {"a folder whose name's second byte is 0x5C", "\xE8\xA1\xA8\\a", nullptr, nullptr, "\x95\x5C\x5C" "a"},
    {"beyond the Basic Multilingual Plane", "x\xF0\x9F\x98\x80", nullptr, nullptr, nullptr},
};

std::string codePage() {
    const char* name = std::getenv("SUITE_TEST_CODE_PAGE");
    return name != nullptr ? name : "";
}

// The bytes the run's code page gives name, or nullptr when it is refused.
const char* expectedBytes(const CodePageCase& c, const std::string& page) {
    if (page == "bytes") return c.name;
    if (page == "1252") return c.in1252;
    if (page == "1251") return c.in1251;
    return c.in932;
}

TEST(AnsiCodePage, ConvertsEachNameExactlyOrRefusesIt) {
    const std::string page = codePage();
    ASSERT_TRUE(page == "bytes" || page == "1252" || page == "1251" || page == "932")
        << "SUITE_TEST_CODE_PAGE names no code page the table knows: \"" << page << "\"";
    for (const CodePageCase& c : cases) {
        const char* expected = expectedBytes(c, page);
        platform::Text ansi, back;
        EXPECT_EQ(platform::toAnsiCodePage(c.name, ansi), expected != nullptr) << c.label;
        if (expected == nullptr) continue;
        EXPECT_STREQ(ansi.c_str(), expected) << c.label;
        EXPECT_TRUE(platform::fromAnsiCodePage(ansi.c_str(), back)) << c.label;
        EXPECT_STREQ(back.c_str(), c.name) << c.label;
    }
}

// A lead byte without its second byte is no text in code page 932; names
// are bytes elsewhere and pass unchanged.
TEST(AnsiCodePage, RefusesBytesThatAreNotTextInADoubleByteCodePage) {
    const std::string page = codePage();
    const char* broken = "\x81.tmp";
    platform::Text name;
    if (page == "932") {
        EXPECT_FALSE(platform::fromAnsiCodePage(broken, name));
    } else if (page == "bytes") {
        EXPECT_TRUE(platform::fromAnsiCodePage(broken, name));
        EXPECT_STREQ(name.c_str(), broken);
    }
}

}  // namespace
