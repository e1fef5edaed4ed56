/*
 * Tests for startProgram, shellOpen and openManual run against a FakeDesktop that records each
 * desktop call as a line of text in calls, so a test either compares the whole recorded sequence
 * or picks calls by name with callsOf. windowsAtListing scripts what each listing of top-level
 * windows returns; its first entry is the listing taken before the program is started, and
 * listings counts how many were taken. shellSucceeds decides whether the shell start fails.
 * startProgram's result says whether the launcher ends, and the tests tie a true result to
 * PostQuitMessage(0) being recorded.
 */
#include "fake_desktop.h"
#include "start_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The console size of 276 x 300 gives the placement coordinates that the tests below expect.
LauncherState configured(int type) {
    LauncherState state;
    state.program = "java.exe";
    state.argument = "Orvex";
    state.consoleType = type;
    state.consoleWidth = 276;
    state.consoleHeight = 300;
    return state;
}

TEST(ShellOpen, FillsTheRequestAsTheShellExpectsIt) {
    FakeDesktop desktop;
    desktop.shellSucceeds = false;
    // shellOpen returns false when the shell start fails, but the request is still recorded.
    EXPECT_FALSE(shellOpen(desktop, "java.exe", "Orvex"));
    ASSERT_EQ(desktop.shellRequests.size(), 1u);
    const ShellRequest& request = desktop.shellRequests[0];
    EXPECT_EQ(request.fMask, 0x40u);
    EXPECT_EQ(request.lpVerb, "open");
    EXPECT_EQ(request.lpFile, "java.exe");
    EXPECT_EQ(request.lpParameters, "Orvex");
    EXPECT_EQ(request.nShow, 10);
}

TEST(ShellOpen, PassesLongTextsWhole) {
    FakeDesktop desktop;
    // The parameters are 40 characters long and end in a distinct 'Q', so text cut even by one
    // character would fail the comparison.
    const std::string file(300, 'f'), parameters = std::string(39, 'p') + "Q";
    shellOpen(desktop, file, parameters);
    EXPECT_EQ(desktop.shellRequests.at(0).lpFile, file);
    EXPECT_EQ(desktop.shellRequests.at(0).lpParameters, parameters);
}

TEST(OpenManual, OpensSeekDocsWithoutParameters) {
    FakeDesktop desktop;
    openManual(desktop);
    // The empty text after the comma shows that no parameters were passed.
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"ShellExecuteExA(SeekDocs.pdf, )"}));
}

// The recorded call text of one listing of both console window classes.
const std::string listing = "topLevelWindowsOf(ConsoleWindowClass, CASCADIA_HOSTING_WINDOW_CLASS)";

// placement holds the calls expected after the search finds window 77; ends is the expected result
// of startProgram.
struct TypeCase {
    int type;
    std::vector<std::string> placement;
    bool ends;
};

// Console 276 x 300 on the fake screen: x = 512 - 138, y = 747 / 2 - 150.
TEST(StartProgram, PlacesTheConsoleByItsType) {
    // Types 0 to 2 end the launcher and type 3 does not. Type 0 passes 0 as SetWindowPos's second
    // argument and the others pass 1, only type 1 adds ShowWindow(77, 6), and only type 3 passes
    // flags of 128. The 223 comes from 747 / 2, which is 373 in integer division, less 150.
    const TypeCase cases[] = {
        {0, {"ShowWindow(77, 9)", "SetWindowPos(77, 0, 374, 223, 276, 300, 0)"}, true},
        {1, {"ShowWindow(77, 9)", "SetWindowPos(77, 1, 374, 223, 276, 300, 0)", "ShowWindow(77, 6)"}, true},
        {2, {"ShowWindow(77, 9)", "SetWindowPos(77, 1, 374, 223, 276, 300, 0)"}, true},
        {3, {"ShowWindow(77, 9)", "SetWindowPos(77, 1, 374, 223, 276, 300, 128)"}, false},
    };
    for (const TypeCase& c : cases) {
        LauncherState state = configured(c.type);
        FakeDesktop desktop;
        EXPECT_EQ(startProgram(state, desktop), c.ends) << "type " << c.type;
        // The console windows are listed before the start, then searched for.
        std::vector<std::string> expected = {listing, "ShellExecuteExA(java.exe, Orvex)", listing};
        expected.insert(expected.end(), c.placement.begin(), c.placement.end());
        // A launcher that ends posts its quit message after the placement.
        if (c.ends) expected.push_back("PostQuitMessage(0)");
        EXPECT_EQ(desktop.calls, expected) << "type " << c.type;
    }
}

TEST(StartProgram, SearchesUpTo50TimesWith49Pauses) {
    LauncherState state = configured(2);
    FakeDesktop desktop;
    // The listing before the start and searches 1 and 2 find nothing, and search 3 finds window
    // 77: 3 searches with 2 pauses of 600 between them.
    desktop.windowsAtListing = {{}, {}, {}, {{77, "ConsoleWindowClass"}}};
    startProgram(state, desktop);
    EXPECT_EQ(desktop.listings, 1 + 3);  // the listing before the start, then three searches
    EXPECT_EQ(desktop.callsOf("Sleep"), (std::vector<std::string>{"Sleep(600)", "Sleep(600)"}));
    EXPECT_EQ(desktop.callsOf("SetWindowPos").size(), 1u);

    // With no console window ever found, both types search 50 times with 49 pauses and show or
    // move nothing; type 1 still ends and type 3 stays open.
    for (int type : {1, 3}) {
        LauncherState lonely = configured(type);
        FakeDesktop empty;
        empty.windowsAtListing = {{}};
        EXPECT_EQ(startProgram(lonely, empty), type != 3);
        EXPECT_EQ(empty.listings, 1 + 50);
        EXPECT_EQ(empty.callsOf("Sleep").size(), 49u);
        EXPECT_TRUE(empty.callsOf("ShowWindow").empty());
        EXPECT_TRUE(empty.callsOf("SetWindowPos").empty());
        EXPECT_EQ(empty.callsOf("PostQuitMessage").size(), type != 3 ? 1u : 0u);
    }
}

const std::string classic = "ConsoleWindowClass";
const std::string terminal = "CASCADIA_HOSTING_WINDOW_CLASS";

// A case scripts the listings, the window expected to be placed, and the number of searches after
// the listing taken before the start.
struct SearchCase {
    const char* name;
    std::vector<std::vector<ListedWindow>> windowsAtListing;  // the first listing is taken before the start
    WindowHandle placed;                                      // 0: none
    int searches;
};

// 400 old windows with handles 1000 to 1399, odd ones classic and even ones terminal, followed by
// last, so a new window comes after all of them.
std::vector<ListedWindow> manyOldWindows(std::vector<ListedWindow> last) {
    std::vector<ListedWindow> windows;
    for (WindowHandle handle = 1000; handle < 1400; ++handle)
        windows.push_back({handle, handle % 2 ? classic : terminal});
    windows.insert(windows.end(), last.begin(), last.end());
    return windows;
}

// Only a window of a console class that was not open before the start is
// taken, whatever Windows lists before it; a start that brings none moves nothing.
TEST(StartProgram, PlacesOnlyAConsoleWindowThatAppearedAfterTheStart) {
    // In the tab case, terminal window 6 was already listed before the start, so it does not count
    // as new and the search runs all 50 times.
    const SearchCase cases[] = {
        {"a new console window at the first search, an old one listed first",
         {{{5, classic}}, {{5, classic}, {77, classic}}}, 77, 1},
        {"a new console window at the fourth search",
         {{{5, classic}}, {{5, classic}}, {{5, classic}}, {{5, classic}}, {{5, classic}, {77, classic}}}, 77, 4},
        {"a new terminal window", {{}, {{88, terminal}}}, 88, 1},
        {"an old console window and a new terminal window", {{{5, classic}}, {{5, classic}, {88, terminal}}}, 88, 1},
        {"an old terminal window and a new console window", {{{6, terminal}}, {{6, terminal}, {77, classic}}}, 77, 1},
        {"an old window closes and a new one appears", {{{5, classic}, {6, terminal}}, {{6, terminal}, {77, classic}}},
         77, 1},
        {"hundreds of old windows, the new one last", {manyOldWindows({}), manyOldWindows({{77, classic}})}, 77, 1},
        {"only the old windows", {{{5, classic}, {6, terminal}}}, 0, 50},
        {"the terminal opens the program as a tab of its old window", {{{6, terminal}}, {{6, terminal}}}, 0, 50},
        {"a new window of another class", {{}, {{40, "WineConsoleClass"}}}, 0, 50},
    };
    for (const SearchCase& c : cases) {
        for (int type : {0, 1, 2, 3}) {
            LauncherState state = configured(type);
            FakeDesktop desktop;
            desktop.windowsAtListing = c.windowsAtListing;
            // Every type is run for every case, because finding and placing the window does not
            // depend on the type, while ending does.
            EXPECT_EQ(startProgram(state, desktop), type != 3) << c.name << ", type " << type;
            EXPECT_EQ(desktop.listings - 1, c.searches) << c.name;
            // There is one pause fewer than there are searches, because no pause follows the last
            // search.
            EXPECT_EQ(desktop.callsOf("Sleep").size(), static_cast<std::size_t>(c.searches - 1)) << c.name;
            std::vector<std::string> moves = desktop.callsOf("SetWindowPos");
            if (c.placed == 0) {
                EXPECT_TRUE(moves.empty()) << c.name;
                EXPECT_TRUE(desktop.callsOf("ShowWindow").empty()) << c.name;
            } else {
                ASSERT_EQ(moves.size(), 1u) << c.name;
                // rfind with position 0 is a prefix test: the placed window's handle must be the
                // first argument of the move.
                EXPECT_EQ(moves[0].rfind("SetWindowPos(" + std::to_string(c.placed) + ", ", 0), 0u) << c.name;
                for (const std::string& show : desktop.callsOf("ShowWindow"))
                    EXPECT_EQ(show.rfind("ShowWindow(" + std::to_string(c.placed) + ", ", 0), 0u) << c.name;
            }
            EXPECT_EQ(desktop.callsOf("PostQuitMessage").size(), type != 3 ? 1u : 0u) << c.name;
        }
    }
}

// Nothing was started: no window is looked for or moved, and the launcher
// ends as when no console window is found (type 3 stays open).
TEST(StartProgram, AFailedStartLooksForNoConsoleWindow) {
    for (int type : {0, 1, 2, 3}) {
        LauncherState state = configured(type);
        FakeDesktop desktop;
        desktop.shellSucceeds = false;
        // Even a failed start ends the launcher unless the type is 3.
        EXPECT_EQ(startProgram(state, desktop), type != 3) << "type " << type;
        // The listing before the start is still taken, but no search follows the failed shell
        // call.
        std::vector<std::string> expected = {listing, "ShellExecuteExA(java.exe, Orvex)"};
        if (type != 3) expected.push_back("PostQuitMessage(0)");
        EXPECT_EQ(desktop.calls, expected) << "type " << type;
    }
}

TEST(StartProgram, LeavesTheConsoleAloneInACornerMode) {
    for (bool showCursor : {false, true}) {
        LauncherState state = configured(1);
        // Placement mode 3 skips even the listing before the start; only the shell call is
        // recorded.
        state.placementMode = 3;
        state.showCursor = showCursor;
        FakeDesktop desktop;
        // In this mode the result follows showCursor and not the console type: the launcher ends
        // only when the cursor is not shown.
        EXPECT_EQ(startProgram(state, desktop), !showCursor);
        std::vector<std::string> expected = {"ShellExecuteExA(java.exe, Orvex)"};
        if (!showCursor) expected.push_back("PostQuitMessage(0)");
        EXPECT_EQ(desktop.calls, expected);
    }
}

}  // namespace
