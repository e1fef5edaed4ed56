// The SDK's values of the Win32 constants that desktop.h copies, taken under
// names of their own; the SDK's macros of the same names are then removed, so
// that desktop_win32.cpp can name the copies and hold them against these.
// Include it before anything else.
#pragma once

#include <windows.h>
#include <shellapi.h>

// The integer constants, each listed once.
#define SDK_INTEGER_CONSTANTS(X) \
    X(SM_CYCAPTION) X(SM_CYMENU) X(SM_CXFULLSCREEN) X(SM_CYFULLSCREEN) X(SM_CYFRAME) \
    X(SW_MINIMIZE) X(SW_RESTORE) X(SW_SHOWDEFAULT) X(SWP_HIDEWINDOW) X(SEE_MASK_NOCLOSEPROCESS) \
    X(WM_CREATE) X(WM_DESTROY) X(WM_SIZE) X(WM_PAINT) X(WM_KEYDOWN) X(WM_CHAR) X(WM_COMMAND) \
    X(WM_LBUTTONDOWN) X(WM_LBUTTONUP) X(WM_APP) X(VK_SHIFT) X(VK_NEXT) X(VK_F11)

namespace sdk {
#define SDK_TAKE(name) constexpr auto name##_value = name;
SDK_INTEGER_CONSTANTS(SDK_TAKE)
#undef SDK_TAKE
// Pointer constants, which no constant expression can compare: the desktop
// passes these themselves where the launcher names HWND_TOP or HWND_BOTTOM.
inline HWND top() { return HWND_TOP; }
inline HWND bottom() { return HWND_BOTTOM; }
}  // namespace sdk

#undef SM_CYCAPTION
#undef SM_CYMENU
#undef SM_CXFULLSCREEN
#undef SM_CYFULLSCREEN
#undef SM_CYFRAME
#undef SW_MINIMIZE
#undef SW_RESTORE
#undef SW_SHOWDEFAULT
#undef SWP_HIDEWINDOW
#undef SEE_MASK_NOCLOSEPROCESS
#undef WM_CREATE
#undef WM_DESTROY
#undef WM_SIZE
#undef WM_PAINT
#undef WM_KEYDOWN
#undef WM_CHAR
#undef WM_COMMAND
#undef WM_LBUTTONDOWN
#undef WM_LBUTTONUP
#undef WM_APP
#undef VK_SHIFT
#undef VK_NEXT
#undef VK_F11
#undef HWND_TOP
#undef HWND_BOTTOM
