// The launcher window's behaviour: what each message does, the hit test of
// the start button, the cursor title and the two timers. The Win32 window
// procedure hands every message here and passes on what is not handled.
#pragma once

#include "desktop.h"
#include "launcher_state.h"
#include "resources/resource.h"

#include <cstdint>
#include <string>

namespace launcherWindow {
constexpr unsigned startNowMessage = win::WM_APP + 1;  // 0x8001: start now
constexpr unsigned closeCommand = IDM_CLOSE;
constexpr unsigned helpCommand = IDM_HELP;
constexpr unsigned startCommand = IDM_START;
constexpr unsigned textStripId = IDC_TEXT_STRIP;
constexpr unsigned autoStartTimer = 171;
constexpr unsigned cursorTimer = 172;
constexpr unsigned cursorPeriod = 50;
// The window's fixed size, and its parts: the button picture (the bitmaps'
// size) with the text strip under it, both as wide as the window.
constexpr int windowWidth = 289;
constexpr int windowHeight = 203;
constexpr int buttonPictureHeight = 107;
constexpr int textStripHeight = 87;
// The start button's active rectangle, measured from the window's outer
// top-left corner; a position counts when it lies strictly between the bounds.
constexpr int buttonLeft = 217;
constexpr int buttonRight = 282;
constexpr int buttonTop = 112;
constexpr int buttonBottom = 139;
}  // namespace launcherWindow

// Handles a message of the launcher window; false when it is not one of its
// own and goes to the default procedure.
bool handleLauncherMessage(LauncherState& state, Desktop& desktop, WindowHandle window, unsigned message,
                           std::uintptr_t wParam);

// Whether the cursor lies strictly inside the start button's active
// rectangle (buttonLeft to buttonBottom above).
bool onStartButton(LauncherState& state, Desktop& desktop);

// Sizes the text strip to the client width, under the button picture.
void fitTextStrip(LauncherState& state, Desktop& desktop, WindowHandle window);

// The timers' work: the one-shot automatic start, and the cursor title.
void fireAutoStart(Desktop& desktop, WindowHandle window);
void showCursorPosition(Desktop& desktop, WindowHandle window);
// The title showCursorPosition sets: the cursor's screen position and whether
// it lies inside the window below the menu bar.
std::string cursorTitle(Desktop& desktop, WindowHandle window);
