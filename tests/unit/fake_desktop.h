// A desktop for tests: returns scripted screen measures and outcomes, and
// records every action the launcher asks of it, with its arguments.
#pragma once

#include "desktop.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// A top-level window as the fake desktop lists it.
struct ListedWindow {
    // handle is returned by topLevelWindowsOf when className is among the classes asked for.
    WindowHandle handle;
    std::string className;
};

class FakeDesktop : public Desktop {
public:
    // The screen: full-screen client area, menu and caption heights.
    int cxFullScreen = 1024;
    int cyFullScreen = 705;
    int cyMenu = 19;
    int cyCaption = 23;
    // The top-level windows at each listing of them: entry k is what the
    // (k+1)-th listing sees, and every listing past the end sees the last
    // entry. By default no window before the start (the first listing), then
    // the new console window 77.
    std::vector<std::vector<ListedWindow>> windowsAtListing = {{}, {{77, "ConsoleWindowClass"}}};
    // The value ShellExecuteExA reports; set it to false to script a failed launch.
    bool shellSucceeds = true;
    // cyFrame answers SM_CYFRAME; every metric index not handled in GetSystemMetrics gives 0.
    int cyFrame = 4;
    // Where the launcher window lies, its client size, and the cursor.
    WindowRectangle windowRectangle{100, 200, 389, 403};
    WindowRectangle clientRectangle{0, 0, 281, 153};
    Point cursor{0, 0};
    // Set to false to make registerLauncherClass fail; creationSucceeds likewise makes
    // createLauncherWindow return 0 instead of launcherWindow.
    bool registrationSucceeds = true;
    bool creationSucceeds = true;
    WindowHandle launcherWindow = 5;
    // textStrip is the handle createTextStrip hands back.
    WindowHandle textStrip = 9;

    // Each call as text: for example, MoveWindow(5, 10, 20, 300, 400, true) is recorded as
    // "MoveWindow(5, 10, 20, 300, 400, 1)".
    std::vector<std::string> calls;
    std::map<unsigned, TimerWork> timerWork;  // the work each timer was set with
    // Full copies of each request, for checks beyond the file and parameters that calls holds.
    std::vector<ShellRequest> shellRequests;
    // The number of listings so far, which picks the windowsAtListing entry that the next listing
    // sees.
    int listings = 0;

    int GetSystemMetrics(int index) override {
        switch (index) {
        case win::SM_CXFULLSCREEN: return cxFullScreen;
        case win::SM_CYFULLSCREEN: return cyFullScreen;
        case win::SM_CYMENU: return cyMenu;
        case win::SM_CYCAPTION: return cyCaption;
        case win::SM_CYFRAME: return cyFrame;
        default: return 0;
        }
    }
    WindowRectangle GetWindowRect(WindowHandle) override { return windowRectangle; }
    Point GetCursorPos() override { return cursor; }
    void MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) override {
        record("MoveWindow", window, x, y, width, height, repaint);
    }
    void ShowWindow(WindowHandle window, int command) override { record("ShowWindow", window, command); }
    void SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                      unsigned flags) override {
        record("SetWindowPos", window, insertAfter, x, y, width, height, flags);
    }
    std::vector<WindowHandle> topLevelWindowsOf(const std::vector<std::string>& classNames) override {
        std::string call = "topLevelWindowsOf(";
        // The class names are joined by ", " with nothing before the first: {"A", "B"} is recorded
        // as "topLevelWindowsOf(A, B)".
        for (const std::string& name : classNames) call += (&name == &classNames[0] ? "" : ", ") + name;
        calls.push_back(call + ")");
        // With the default two entries, the first listing takes entry 0 (no window) and every
        // later one takes entry 1. windowsAtListing must hold at least one entry.
        const std::size_t entry = std::min<std::size_t>(listings++, windowsAtListing.size() - 1);
        std::vector<WindowHandle> found;
        // Only windows whose class is among those asked for are returned, in their listed order.
        for (const ListedWindow& window : windowsAtListing[entry])
            if (std::find(classNames.begin(), classNames.end(), window.className) != classNames.end())
                found.push_back(window.handle);
        return found;
    }
    void Sleep(unsigned milliseconds) override { record("Sleep", milliseconds); }
    bool ShellExecuteExA(const ShellRequest& request) override {
        // Recorded by hand because the file and parameters are strings, which record's conversion
        // to long long cannot take.
        calls.push_back("ShellExecuteExA(" + request.lpFile + ", " + request.lpParameters + ")");
        shellRequests.push_back(request);
        return shellSucceeds;
    }
    bool DeleteFileA(const char* name) override {
        calls.push_back(std::string("DeleteFileA(") + name + ")");
        // Every delete reports failure, so code that deletes through this desktop sees each
        // attempt refused.
        return false;
    }
    void PostQuitMessage(int exitCode) override { record("PostQuitMessage", exitCode); }
    void SetWindowTextA(WindowHandle window, const std::string& title) override {
        calls.push_back("SetWindowTextA(" + std::to_string(window) + ", " + title + ")");
    }
    void SetTimer(WindowHandle window, unsigned id, unsigned milliseconds, TimerWork work) override {
        record("SetTimer", window, id, milliseconds);
        // The work is kept so a test can run it later by timer id; setting the same id again
        // replaces the earlier work.
        timerWork[id] = work;
    }
    void KillTimer(WindowHandle window, unsigned id) override { record("KillTimer", window, id); }
    WindowRectangle GetClientRect(WindowHandle) override { return clientRectangle; }
    void PostMessageA(WindowHandle window, unsigned message) override { record("PostMessageA", window, message); }
    void InvalidateRect(WindowHandle window) override { record("InvalidateRect", window); }
    WindowHandle createTextStrip(WindowHandle parent) override {
        record("createTextStrip", parent);
        return textStrip;
    }
    void paintButton(WindowHandle window, bool pressed) override { record("paintButton", window, pressed); }

    bool registerLauncherClass() override {
        calls.push_back("registerLauncherClass()");
        return registrationSucceeds;
    }
    WindowHandle createLauncherWindow(LauncherState& state) override {
        // Records the initial position and size taken from state; returns 0 instead of
        // launcherWindow when creationSucceeds is false.
        record("createLauncherWindow", state.initialX, state.initialY, state.windowWidth, state.windowHeight);
        return creationSucceeds ? launcherWindow : 0;
    }
    void* moduleInstance() override { return this; }
    void loadAccelerators() override { calls.push_back("loadAccelerators()"); }
    void UpdateWindow(WindowHandle window) override { record("UpdateWindow", window); }
    int runMessageLoop(WindowHandle window) override {
        record("runMessageLoop", window);
        // Returns 0 at once without handling any message, so the launcher's run ends right after
        // this call.
        return 0;
    }

    // The calls whose name begins with prefix.
    std::vector<std::string> callsOf(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
        return found;
    }

private:
    template <typename... Arguments>
    void record(const char* name, Arguments... arguments) {
        std::string call;
        ((call += (call.empty() ? "" : ", ") + std::to_string(static_cast<long long>(arguments))), ...);
        calls.push_back(std::string(name) + "(" + call + ")");
    }
};
