// The errno value for a Windows error code: the one place the system's
// causes are given the C library's names, so that a message on Windows names
// the cause the failing call gave, as it does elsewhere.
#pragma once

#include <windows.h>

namespace platform {

int errnoFromWindows(DWORD error);
// The errno value for the error of the last failed system call.
inline int lastWindowsError() { return errnoFromWindows(GetLastError()); }

}  // namespace platform
