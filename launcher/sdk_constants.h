// The Win32 constants the launcher uses, each with its Win32 name, type and
// value, listed once: desktop.h declares them from this list for the
// launcher's decisions, and sdk_check_win32.cpp holds each against the SDK.
#pragma once

// Each entry is X(type, name, value), and a user passes a macro of three parameters.
// sdk_check_win32.cpp ignores the type and casts name and value to long long, so int and unsigned
// entries are compared by number alone. A mismatch stops the build with "<name> differs from the
// SDK's". sdk_values_win32.h lists the same 23 names, in the same order, in SDK_INTEGER_CONSTANTS
// and undefines each one by hand. HWND_TOP and HWND_BOTTOM are pointers and are not in this list.
#define SDK_CONSTANTS(X)                                                                                     \
    X(int, SM_CYCAPTION, 4)                                                                                  \
    X(int, SM_CYMENU, 15)                                                                                    \
    X(int, SM_CXFULLSCREEN, 16)                                                                              \
    X(int, SM_CYFULLSCREEN, 17)                                                                              \
    X(int, SM_CYFRAME, 33)                                                                                   \
    X(int, SW_MINIMIZE, 6)                                                                                   \
    X(int, SW_RESTORE, 9)                                                                                    \
    X(int, SW_SHOWDEFAULT, 10)                                                                               \
    X(unsigned, SWP_HIDEWINDOW, 0x80)                                                                        \
    X(unsigned, SEE_MASK_NOCLOSEPROCESS, 0x40)                                                               \
    X(unsigned, WM_CREATE, 0x0001)                                                                           \
    X(unsigned, WM_DESTROY, 0x0002)                                                                          \
    X(unsigned, WM_SIZE, 0x0005)                                                                             \
    X(unsigned, WM_PAINT, 0x000F)                                                                            \
    X(unsigned, WM_KEYDOWN, 0x0100)                                                                          \
    X(unsigned, WM_CHAR, 0x0102)                                                                             \
    X(unsigned, WM_COMMAND, 0x0111)                                                                          \
    X(unsigned, WM_LBUTTONDOWN, 0x0201)                                                                      \
    X(unsigned, WM_LBUTTONUP, 0x0202)                                                                        \
    X(unsigned, WM_APP, 0x8000)                                                                              \
    X(unsigned, VK_SHIFT, 0x10)                                                                              \
    X(unsigned, VK_NEXT, 0x22)                                                                               \
    X(unsigned, VK_F11, 0x7A)
