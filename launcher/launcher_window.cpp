/*
 * Turns the launcher window's messages into actions on a LauncherState through the Desktop
 * interface, so the same logic runs against Windows or a recording fake. Creation makes the text
 * strip, titles it with program and argument, and arms the one-shot auto-start timer and,
 * optionally, the 50 ms cursor-title timer. A release on the start button, the '-' character, the
 * start command and the startNowMessage posted by the auto-start timer all lead to startProgram.
 * Page Down, the close command and WM_DESTROY end the message loop.
 */
#include "launcher_window.h"

#include "program_version.h"
#include "start_action.h"

#include <cstdio>

namespace {

const char title[] = "pressGo";
const char versionTitle[] = "pressGo " PROGRAM_VERSION;

void onCreate(LauncherState& state, Desktop& desktop, WindowHandle window) {
    state.textWindow = desktop.createTextStrip(window);
    desktop.SetWindowTextA(state.textWindow, state.program + state.separator + state.argument);
    fitTextStrip(state, desktop, window);
    state.buttonDown = false;
    // The delay becomes the timer period in milliseconds; readLaunchConfig keeps it between 21 and
    // 2100000000, and fireAutoStart kills the timer at its first firing.
    if (state.autoStart)
        desktop.SetTimer(window, launcherWindow::autoStartTimer, static_cast<unsigned>(state.autoStartDelay),
                         fireAutoStart);
    if (state.showCursor)
        desktop.SetTimer(window, launcherWindow::cursorTimer, launcherWindow::cursorPeriod, showCursorPosition);
}

// key is the low byte of wParam. Shift puts back the plain title, undoing F11's version title or a
// cursor title, which the cursor timer rewrites within 50 ms.
void onKeyDown(Desktop& desktop, WindowHandle window, unsigned key) {
    if (key == win::VK_SHIFT)
        desktop.SetWindowTextA(window, title);
    else if (key == win::VK_NEXT)
        desktop.PostQuitMessage(0);  // quits without a start
    else if (key == win::VK_F11)
        desktop.SetWindowTextA(window, versionTitle);
}

void onCommand(LauncherState& state, Desktop& desktop, unsigned command) {
    if (command == launcherWindow::closeCommand)
        desktop.PostQuitMessage(0);
    else if (command == launcherWindow::helpCommand)
        openManual(desktop);
    else if (command == launcherWindow::startCommand)
        startProgram(state, desktop);
}

// A press only chooses the picture; the release decides whether to start.
void onButtonDown(LauncherState& state, Desktop& desktop, WindowHandle window) {
    state.buttonDown = onStartButton(state, desktop);
    if (state.buttonDown) desktop.InvalidateRect(window);
}

// Only the cursor position at release is tested, so a press off the button followed by a release
// on it also starts; a release elsewhere repaints to show the unpressed picture.
void onButtonUp(LauncherState& state, Desktop& desktop, WindowHandle window) {
    state.buttonDown = onStartButton(state, desktop);
    if (state.buttonDown) {
        startProgram(state, desktop);
        state.buttonDown = false;  // the pressed picture stays until the next repaint
    } else {
        desktop.InvalidateRect(window);
    }
}

}  // namespace

bool handleLauncherMessage(LauncherState& state, Desktop& desktop, WindowHandle window, unsigned message,
                           std::uintptr_t wParam) {
    switch (message) {
    case win::WM_CREATE: onCreate(state, desktop, window); return true;
    case win::WM_DESTROY: desktop.PostQuitMessage(0); return true;
    case win::WM_SIZE: fitTextStrip(state, desktop, window); return true;
    case win::WM_PAINT: desktop.paintButton(window, state.buttonDown); return true;
    case win::WM_KEYDOWN: onKeyDown(desktop, window, wParam & 0xFF); return true;
    case win::WM_CHAR:
        if ((wParam & 0xFF) == '-') startProgram(state, desktop);
        return true;
    case launcherWindow::startNowMessage: startProgram(state, desktop); return true;
    case win::WM_COMMAND: onCommand(state, desktop, wParam & 0xFFFF); return true;
    case win::WM_LBUTTONDOWN: onButtonDown(state, desktop, window); return true;
    case win::WM_LBUTTONUP: onButtonUp(state, desktop, window); return true;
    default: return false;
    }
}

bool onStartButton(LauncherState& state, Desktop& desktop) {
    // The cursor is read now; the position the mouse message carries is not used.
    WindowRectangle outer = desktop.GetWindowRect(state.mainWindow);
    Point cursor = desktop.GetCursorPos();
    using namespace launcherWindow;
    // With the outer corner at (100, 50), the cursor at (320, 170) counts: 317 < 320 < 382 and 162
    // < 170 < 189, while x = 317 itself does not.
    return outer.left + buttonLeft < cursor.x && cursor.x < outer.left + buttonRight &&
           outer.top + buttonTop < cursor.y && cursor.y < outer.top + buttonBottom;
}

void fitTextStrip(LauncherState& state, Desktop& desktop, WindowHandle window) {
    WindowRectangle client = desktop.GetClientRect(window);
    desktop.MoveWindow(state.textWindow, 0, launcherWindow::buttonPictureHeight, client.right - client.left,
                       launcherWindow::textStripHeight, true);
}

void fireAutoStart(Desktop& desktop, WindowHandle window) {
    desktop.KillTimer(window, launcherWindow::autoStartTimer);  // once only
    desktop.PostMessageA(window, launcherWindow::startNowMessage);
}

std::string cursorTitle(Desktop& desktop, WindowHandle window) {
    const int frame = desktop.GetSystemMetrics(win::SM_CYFRAME);
    const int caption = desktop.GetSystemMetrics(win::SM_CYCAPTION);
    const int menu = desktop.GetSystemMetrics(win::SM_CYMENU);
    WindowRectangle outer = desktop.GetWindowRect(window);
    Point cursor = desktop.GetCursorPos();
    // Below the caption and the menu bar, within the outer edges sideways.
    bool inside = outer.left < cursor.x && cursor.x < outer.right && outer.top + frame + caption + menu < cursor.y &&
                  cursor.y < outer.bottom - frame;
    char text[64];
    // Two ints of at most 11 characters plus 16 fixed ones fit the 64 bytes, so the text is never
    // cut.
    std::snprintf(text, sizeof text, inside ? "%d : %d ( inside ) " : "%d : %d ( outside ) ", cursor.x, cursor.y);
    return text;
}

void showCursorPosition(Desktop& desktop, WindowHandle window) {
    desktop.SetWindowTextA(window, cursorTitle(desktop, window));
}
