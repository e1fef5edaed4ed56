// A program built with the suite's flags that does what the shipped ones
// must survive, for the hardening tests under Wine:
//
//   hardening_probe load all|system32|no-current-folder
//       limits the DLL search as the programs do (system32: as they do;
//       no-current-folder: the Windows 7 fallback; all: not at all), then
//       asks Windows for orvex_planted.dll by name; prints "loaded" or
//       "not loaded".
//   hardening_probe overrun-stack TEXT
//       copies TEXT byte by byte into a 16-byte buffer on the stack;
//   hardening_probe overrun-copy TEXT
//       copies TEXT with memcpy into a 16-byte buffer;
//   each prints "continued" when the program goes on after the copy.
#include "library_search_win32.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr wchar_t plantedLibrary[] = L"orvex_planted.dll";

int load(const char* limit) {
    if (std::strcmp(limit, "system32") == 0) platform::limitLibrarySearch();
    else if (std::strcmp(limit, "no-current-folder") == 0) platform::dropCurrentFolderFromLibrarySearch();
    else if (std::strcmp(limit, "all") != 0) return 2;
    std::puts(LoadLibraryW(plantedLibrary) != nullptr ? "loaded" : "not loaded");
    return 0;
}

// A byte at a time through a volatile pointer, so that neither the compiler
// nor the checked copy sees the overrun: only the stack cookie can.
__attribute__((noinline)) void copyByteByByte(const char* text) {
    char buffer[16];
    volatile char* to = buffer;
    for (std::size_t at = 0; text[at] != '\0'; ++at) to[at] = text[at];
    std::printf("copied %.15s\n", buffer);
}

__attribute__((noinline)) void copyWithMemcpy(const char* text) {
    char buffer[16] = {};
    std::memcpy(buffer, text, std::strlen(text));
    std::printf("copied %.15s\n", buffer);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    if (std::strcmp(argv[1], "load") == 0) return load(argv[2]);
    if (std::strcmp(argv[1], "overrun-stack") == 0) copyByteByByte(argv[2]);
    else if (std::strcmp(argv[1], "overrun-copy") == 0) copyWithMemcpy(argv[2]);
    else return 2;
    std::puts("continued");
    return 0;
}
