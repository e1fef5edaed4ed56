// The Win32 services the launcher calls, behind one small interface: the
// real desktop passes them to Windows, a recording fake in the tests returns
// scripted values. The Win32 constants come from the one list in
// sdk_constants.h, under their Win32 names. A file that includes the SDK's
// headers includes them after this one: their macros of the same names
// would stand for these constants' names.
#pragma once

#include "launcher_state.h"
#include "sdk_constants.h"

#include <string>
#include <vector>

namespace win {
#define WIN_CONSTANT(type, name, value) constexpr type name = value;
SDK_CONSTANTS(WIN_CONSTANT)
#undef WIN_CONSTANT

// The insert-after values of SetWindowPos: the SDK defines them as the
// window handles 0 and 1, which the desktop passes on as they are.
constexpr WindowHandle HWND_TOP = 0;
constexpr WindowHandle HWND_BOTTOM = 1;
}  // namespace win

// The fields of a SHELLEXECUTEINFOA that the launcher fills; every other
// field is zero. The desktop adds the record's size.
struct ShellRequest {
    unsigned fMask = 0;
    std::string lpVerb;
    std::string lpFile;
    std::string lpParameters;
    int nShow = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

struct WindowRectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class Desktop;

// Work a timer runs each time it fires, inside the message loop.
using TimerWork = void (*)(Desktop& desktop, WindowHandle window);

class Desktop {
public:
    virtual ~Desktop() = default;

    // A system measure (SM_...), in pixels.
    virtual int GetSystemMetrics(int index) = 0;
    // The window's outer rectangle, in screen coordinates.
    virtual WindowRectangle GetWindowRect(WindowHandle window) = 0;
    // The cursor's position on the screen.
    virtual Point GetCursorPos() = 0;
    // Moves and sizes the window (outer rectangle), repainting it when asked.
    virtual void MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) = 0;
    // Shows, restores or minimises the window (SW_...).
    virtual void ShowWindow(WindowHandle window, int command) = 0;
    // Moves and sizes the window and puts it after insertAfter (HWND_TOP or HWND_BOTTOM) in the z-order.
    virtual void SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                              unsigned flags) = 0;
    // Every top-level window whose class is one of classNames, in the order Windows reports them (EnumWindows).
    virtual std::vector<WindowHandle> topLevelWindowsOf(const std::vector<std::string>& classNames) = 0;
    // Waits, doing nothing else.
    virtual void Sleep(unsigned milliseconds) = 0;
    // Asks the shell to open a file or start a program, the request's texts in the ANSI code page; false
    // when the shell reports a failure or a text is not text in the code page (never a look-alike).
    virtual bool ShellExecuteExA(const ShellRequest& request) = 0;
    // Deletes a file (an ASCII name); false when it cannot be deleted.
    virtual bool DeleteFileA(const char* name) = 0;
    // Ends the message loop with exitCode.
    virtual void PostQuitMessage(int exitCode) = 0;
    // Sets the window's title, or a control's text.
    virtual void SetWindowTextA(WindowHandle window, const std::string& title) = 0;
    // Runs work(desktop, window) every `milliseconds` until KillTimer(window, id).
    virtual void SetTimer(WindowHandle window, unsigned id, unsigned milliseconds, TimerWork work) = 0;
    // Stops the timer.
    virtual void KillTimer(WindowHandle window, unsigned id) = 0;
    // The window's client rectangle (left and top 0).
    virtual WindowRectangle GetClientRect(WindowHandle window) = 0;
    // Posts the message with wParam and lParam 0.
    virtual void PostMessageA(WindowHandle window, unsigned message) = 0;
    // Has the whole client area repainted, erased first.
    virtual void InvalidateRect(WindowHandle window) = 0;
    // Creates the text strip: a STATIC child (launcherWindow::textStripId), as
    // wide as the window and textStripHeight high, under the button picture.
    virtual WindowHandle createTextStrip(WindowHandle parent) = 0;
    // Paints the bitmap "startDepressed" when pressed, else "start", loaded afresh.
    virtual void paintButton(WindowHandle window, bool pressed) = 0;

    // The window road of the start-up:
    // Registers the window class "pressGo"; false when that fails.
    virtual bool registerLauncherClass() = 0;
    // Creates the launcher window, whose messages then go to
    // handleLauncherMessage with state and this desktop; 0 when that fails.
    virtual WindowHandle createLauncherWindow(LauncherState& state) = 0;
    // The module instance the resources come from.
    virtual void* moduleInstance() = 0;
    // Loads the accelerator table "pressGoMenu" for the message loop.
    virtual void loadAccelerators() = 0;
    // Paints the window now.
    virtual void UpdateWindow(WindowHandle window) = 0;
    // Runs the message loop until the quit message; gives its exit code.
    virtual int runMessageLoop(WindowHandle window) = 0;
};
