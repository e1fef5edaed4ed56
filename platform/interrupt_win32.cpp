// What an interrupt removes before the program ends, on Windows: Ctrl+C,
// Ctrl+Break and the console window closing reach a console control
// handler (on a thread of its own), which removes the file named and lets the
// system's handler end the program. The file is open, shared for deletion:
// it goes when the ending program closes it.
#include "platform_internal.h"
#include "wide_win32.h"

#include <windows.h>

namespace platform {

namespace {

WideText pendingName;
const wchar_t* volatile pending = nullptr;  // what the handler removes

BOOL WINAPI onConsoleEvent(DWORD) {
    const wchar_t* name = pending;
    if (name != nullptr) DeleteFileW(name);
    return FALSE;  // the next handler, the system's, ends the program
}

}  // namespace

void removeOnInterrupt(const char* name) {
    static bool handled = false;
    pending = nullptr;
    if (name == nullptr || !utf8ToWide(name, pendingName)) return;
    if (!handled) handled = SetConsoleCtrlHandler(onConsoleEvent, TRUE) != 0;
    pending = pendingName.c_str();
}

}  // namespace platform
