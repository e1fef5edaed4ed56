#include "library_search_win32.h"

#include <windows.h>

namespace platform {

void limitLibrarySearch() {
    // Looked up rather than imported: a Windows 7 without the update that
    // brought it would refuse to start a program that imports it.
    using SetDefaultDllDirectoriesCall = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDllDirectories = reinterpret_cast<SetDefaultDllDirectoriesCall>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (setDefaultDllDirectories != nullptr && setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
    dropCurrentFolderFromLibrarySearch();
}

void dropCurrentFolderFromLibrarySearch() {
    // A DLL directory takes the current folder's place in the search order.
    // System32 there only moves the system's own DLLs ahead; an empty one
    // removes the current folder too, where the system folder's path is not had.
    wchar_t system32[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system32, MAX_PATH);
    if (length > 0 && length < MAX_PATH && SetDllDirectoryW(system32)) return;
    SetDllDirectoryW(L"");
}

}  // namespace platform
