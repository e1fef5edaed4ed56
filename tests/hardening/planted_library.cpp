// A DLL that a program must not load: the tests place it beside a program,
// or in its current folder, under a name that the program then asks Windows
// for. Loaded, it says so in planted_library.log in the current folder.
#include <windows.h>

#include <cstdio>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        if (std::FILE* log = std::fopen("planted_library.log", "a")) {
            std::fputs("loaded\n", log);
            std::fclose(log);
        }
    }
    return TRUE;
}
