// What an interrupt does before the program ends, on Windows: Ctrl+C,
// Ctrl+Break and the console window closing reach a console control
// handler, on a thread of its own. It removes the file named (open, shared
// for deletion: it goes when the ending program closes it) and lets the
// system's handler end the program; or, for a file written in place, first
// stops the thread that writes, empties the file and ends the program
// itself, so that no write comes after the emptying.
#include "platform_internal.h"
#include "wide_win32.h"

#include <windows.h>

namespace platform {

namespace {

WideText pendingName;
const wchar_t* volatile pendingRemoval = nullptr;  // read by the handler alone
HANDLE volatile pendingEmptying = nullptr;
HANDLE writingThread = nullptr;

// The status a console program ended by Ctrl+C gets, STATUS_CONTROL_C_EXIT.
constexpr UINT endedByInterrupt = 0xC000013A;

BOOL WINAPI onConsoleEvent(DWORD) {
    const wchar_t* name = pendingRemoval;
    if (name != nullptr) DeleteFileW(name);
    HANDLE file = pendingEmptying;
    if (file == nullptr) return FALSE;  // the next handler, the system's, ends the program
    SuspendThread(writingThread);
    CONTEXT context = {};
    context.ContextFlags = CONTEXT_CONTROL;
    GetThreadContext(writingThread, &context);  // returns once the thread has really stopped
    FILE_END_OF_FILE_INFO end = {};
    SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end);
    TerminateProcess(GetCurrentProcess(), endedByInterrupt);
    return TRUE;
}

}  // namespace

void guardOnInterrupt(const char* removed, std::intptr_t emptied) {
    static bool handled = false;
    pendingRemoval = nullptr;
    pendingEmptying = nullptr;
    if (removed == nullptr && emptied == -1) return;
    if (!handled) {
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &writingThread, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
        handled = SetConsoleCtrlHandler(onConsoleEvent, TRUE) != 0;
    }
    if (removed != nullptr && utf8ToSystemPath(removed, pendingName)) pendingRemoval = pendingName.c_str();
    if (emptied != -1) pendingEmptying = reinterpret_cast<HANDLE>(emptied);
}

}  // namespace platform
