// The desktop of a real Windows session.
#pragma once

#include "desktop.h"

#include <cstdint>
#include <map>

// Passes each Desktop call to the matching Win32 function, converting WindowHandle to HWND and
// back. createLauncherWindow records the LauncherState and gives this object to the window as its
// creation parameter; the window procedure keeps it in the window's user data and sends each
// message through handleMessage. SetTimer stores each timer's work in a map by id, and the shared
// timer procedure finds that work through runTimerWork.
class Win32Desktop : public Desktop {
public:
    // The module handle the icon, bitmaps, accelerators and child windows are loaded or created
    // from; it is only kept here, never released.
    explicit Win32Desktop(void* instance) : instance_(instance) {}

    int GetSystemMetrics(int index) override;
    WindowRectangle GetWindowRect(WindowHandle window) override;
    Point GetCursorPos() override;
    void MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) override;
    void ShowWindow(WindowHandle window, int command) override;
    void SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                      unsigned flags) override;
    std::vector<WindowHandle> topLevelWindowsOf(const std::vector<std::string>& classNames) override;
    void Sleep(unsigned milliseconds) override;
    bool ShellExecuteExA(const ShellRequest& request) override;
    bool DeleteFileA(const char* name) override;
    void PostQuitMessage(int exitCode) override;
    void SetWindowTextA(WindowHandle window, const std::string& title) override;
    void SetTimer(WindowHandle window, unsigned id, unsigned milliseconds, TimerWork work) override;
    void KillTimer(WindowHandle window, unsigned id) override;
    WindowRectangle GetClientRect(WindowHandle window) override;
    void PostMessageA(WindowHandle window, unsigned message) override;
    void InvalidateRect(WindowHandle window) override;
    WindowHandle createTextStrip(WindowHandle parent) override;
    void paintButton(WindowHandle window, bool pressed) override;

    bool registerLauncherClass() override;
    WindowHandle createLauncherWindow(LauncherState& state) override;
    void* moduleInstance() override { return instance_; }
    void loadAccelerators() override;
    void UpdateWindow(WindowHandle window) override;
    int runMessageLoop(WindowHandle window) override;

    // What the launcher window's procedure and timers hand over.
    bool handleMessage(WindowHandle window, unsigned message, std::uintptr_t wParam);
    // Runs nothing when the id has no recorded work, as after KillTimer has erased it.
    void runTimerWork(WindowHandle window, std::uintptr_t id);

private:
    void* instance_;
    void* accelerators_ = nullptr;
    LauncherState* windowState_ = nullptr;  // the launcher window's, given to createLauncherWindow
    std::map<std::uintptr_t, TimerWork> timerWork_;  // each timer's work, by its id
};
