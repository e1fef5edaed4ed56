// platform::ReplacementFile against a fake of its file calls: every call of
// a run fails in turn, and every time the target is its old content or the
// whole new one (written in place: old, new or empty, never cut short),
// nothing is left behind and the cause is reported. Then the waits for a
// file another program holds, and the order of the steps.
#include "fake_replacement_calls.h"
#include "platform.h"
#include "text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

constexpr char oldContent[] = "old content";
const std::string newContent = "new content, in three pieces";

struct Scenario {
    const char* label;
    bool targetExists;
    bool inPlace;            // the target is one a new file could not replace
    bool folderTakesNoFile;  // no new file can be made beside it
    int heldReplaces;        // the final step meets a holder this many times; -1: always
};

const Scenario scenarios[] = {
    {"a new name", false, false, false, 0},
    {"a file replaced", true, false, false, 0},
    {"a file with other names, written in place", true, true, false, 0},
    {"a folder that takes no new file", true, false, true, 0},
    {"a target held for a moment", true, false, false, 3},
    {"a target held throughout, copied in place", true, false, false, -1},
};

FakeReplacementCalls prepared(const Scenario& scenario) {
    FakeReplacementCalls calls;
    if (scenario.targetExists) calls.files["out.txt"] = std::make_shared<std::string>(oldContent);
    calls.targetWrittenInPlace = scenario.inPlace;
    calls.folderTakesNoNewFile = scenario.folderTakesNoFile;
    calls.heldReplaces = scenario.heldReplaces;
    return calls;
}

// One run as lintally makes it: open, write in pieces, commit; a failure
// drops what was written. Returns 0 or the error reported.
int writeAnew(FakeReplacementCalls& calls, std::string& message) {
    message.clear();
    platform::ReplacementFile file(calls);
    int error = file.open("out.txt");
    for (std::size_t start = 0; error == 0 && start < newContent.size(); start += 10)
        if (!file.writeAll(newContent.data() + start, std::min<std::size_t>(10, newContent.size() - start)))
            error = file.lastError();
    if (error == 0)
        error = file.commit();
    else
        file.discard();
    if (error != 0) message = file.failureText(error).c_str();
    return error;
}

TEST(ReplacementFileFaults, EveryCallThatFailsLeavesTheOldOrTheWholeNewContent) {
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.label);
        FakeReplacementCalls clean = prepared(scenario);
        std::string message;
        ASSERT_EQ(writeAnew(clean, message), 0);
        ASSERT_EQ(clean.content("out.txt"), newContent);
        ASSERT_EQ(clean.files.size(), 1u);

        for (int failing = 1; failing <= clean.callCount; ++failing) {
            FakeReplacementCalls calls = prepared(scenario);
            calls.failAt = failing;
            const int error = writeAnew(calls, message);
            const std::string call = calls.log[failing - 1];
            SCOPED_TRACE("call " + std::to_string(failing) + ", " + call + ": " + message);

            const std::string target = calls.content("out.txt");
            const std::string before = scenario.targetExists ? oldContent : "<missing>";
            EXPECT_TRUE(calls.open.empty()) << "a file left open";
            EXPECT_TRUE(calls.guardedRemoval.empty() && calls.guardedEmptying == platform::noFile)
                << "an interrupt still armed";
            if (error == 0) {
                EXPECT_EQ(target, newContent);
                // Only a failure that costs nothing may pass unreported.
                EXPECT_TRUE(call == "remove" || call == "close unwritten") << "a failure passed over";
            } else {
                EXPECT_EQ(error, EIO) << "reported another cause than the call's";
                EXPECT_EQ(message.rfind(platform::errorText(EIO), 0), 0u);
                if (target == newContent) {
                    // Flushed whole, then closing it failed: the cause is reported all the same.
                    EXPECT_EQ(call, "close");
                } else if (target != before) {
                    EXPECT_EQ(target, "") << "cut short";
                    const bool told = message.find("; it is left empty") != std::string::npos ||
                                      message.find("; the new content is in out.txt.") != std::string::npos;
                    EXPECT_TRUE(told) << "emptied without a word";
                }
            }
            // A file named as keeping the new content does keep it.
            const std::size_t kept = message.find("; the new content is in ");
            if (kept != std::string::npos) {
                EXPECT_EQ(calls.content(message.substr(kept + 24)), newContent) << "the only copy lost";
            }
            // Nothing left beside the target, but the one copy of the new
            // content or what a failed removal could not take.
            for (const auto& [name, content] : calls.files) {
                if (name == "out.txt") continue;
                const bool keptCopy = *content == newContent && message.find(name) != std::string::npos;
                EXPECT_TRUE(keptCopy || call == "remove") << name << " left behind";
            }
        }
    }
}

TEST(ReplacementFileFaults, AHeldTargetIsWaitedForWithGrowingPauses) {
    struct Row {
        const char* label;
        int heldReplaces;
        unsigned waitedAtLeast, waitedAtMost;
    };
    for (const Row& row : {Row{"let go after three attempts", 3, 7, 7}, Row{"never let go", -1, 2000, 2300}}) {
        SCOPED_TRACE(row.label);
        FakeReplacementCalls calls = prepared({"", true, false, false, row.heldReplaces});
        std::string message;
        EXPECT_EQ(writeAnew(calls, message), 0);
        EXPECT_GE(calls.waited, row.waitedAtLeast);
        EXPECT_LE(calls.waited, row.waitedAtMost);
        EXPECT_EQ(calls.content("out.txt"), newContent);
        EXPECT_EQ(calls.files.size(), 1u);
    }
}

TEST(ReplacementFileFaults, OnlyABriefHoldIsWaitedFor) {
    FakeReplacementCalls calls = prepared(scenarios[1]);
    calls.failWith = EXDEV;
    platform::ReplacementFile file(calls);
    ASSERT_EQ(file.open("out.txt"), 0);
    ASSERT_TRUE(file.writeAll(newContent.data(), newContent.size()));
    calls.failAt = calls.callCount + 4;  // flush, checkName, close, replace
    EXPECT_EQ(file.commit(), EXDEV);
    EXPECT_EQ(calls.log[calls.failAt - 1], "replace");
    EXPECT_EQ(calls.waited, 0u);
    EXPECT_EQ(calls.content("out.txt"), oldContent);
    EXPECT_EQ(calls.files.size(), 1u);
}

TEST(ReplacementFileFaults, TheNewContentIsFlushedAndCheckedBeforeItTakesThePlace) {
    FakeReplacementCalls calls = prepared(scenarios[1]);
    std::string message;
    ASSERT_EQ(writeAnew(calls, message), 0);
    const std::vector<std::string> last(calls.log.end() - 4, calls.log.end());
    EXPECT_EQ(last, (std::vector<std::string>{"flush", "checkName", "close", "replace"}));
    // An interrupt in the final step must not remove what may already be the target.
    EXPECT_FALSE(calls.replacedWhileGuarded());
}

TEST(ReplacementFileFaults, AnotherFileUnderTheTemporaryNameNeverTakesThePlace) {
    FakeReplacementCalls calls = prepared(scenarios[1]);
    platform::ReplacementFile file(calls);
    ASSERT_EQ(file.open("out.txt"), 0);
    ASSERT_TRUE(file.writeAll("new", 3));
    // Someone swaps the temporary file for one of their own.
    for (auto& [name, content] : calls.files)
        if (name != "out.txt") content = std::make_shared<std::string>("someone else's");
    EXPECT_EQ(file.commit(), EEXIST);
    EXPECT_EQ(calls.content("out.txt"), oldContent);
}

TEST(ReplacementFileFaults, ATextWriterReportsWhatThePlacingGave) {
    FakeReplacementCalls calls = prepared(scenarios[1]);
    calls.failWith = EXDEV;
    text::TextWriter writer(calls);
    ASSERT_EQ(writer.create("out.txt"), 0);
    writer.write("line\n");
    calls.failAt = calls.callCount + 5;  // write, flush, checkName, close, replace
    EXPECT_EQ(writer.close(), EXDEV);
    EXPECT_EQ(calls.log[calls.failAt - 1], "replace");
    EXPECT_EQ(calls.content("out.txt"), oldContent);
}

}  // namespace
