// A program of the tests' own that holds files as other programs on a
// desktop do, for check_holds.py:
//
//   file_holder hold NAME SHARING MILLISECONDS
//       a viewer: opens NAME for reading, sharing what SHARING names ("r",
//       "w", "d" for reading, writing, deletion; "-" nothing), for that long
//   file_holder scan FOLDER MILLISECONDS SECONDS [HELD]
//       a scanner: for SECONDS, opens each *.tmp file that appears in
//       FOLDER (or, given HELD, that file instead) for MILLISECONDS, sharing
//       reading and writing but not deletion; prints "held" at each
//   file_holder pipe NAME
//       a pipe server that takes one client: prints how many bytes it sent
//
// Each prints a line once it holds or watches, so that a test knows when to
// start the program under test.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <set>
#include <string>

namespace {

DWORD sharingOf(const wchar_t* letters) {
    DWORD sharing = 0;
    for (const wchar_t* letter = letters; *letter != L'\0'; ++letter) {
        if (*letter == L'r') sharing |= FILE_SHARE_READ;
        if (*letter == L'w') sharing |= FILE_SHARE_WRITE;
        if (*letter == L'd') sharing |= FILE_SHARE_DELETE;
    }
    return sharing;
}

void say(const char* line) {
    std::fputs(line, stdout);
    std::fflush(stdout);
}

int hold(const wchar_t* name, DWORD sharing, DWORD milliseconds) {
    HANDLE file = CreateFileW(name, GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("cannot open: error %lu\n", GetLastError());
        return 1;
    }
    say("holding\n");
    Sleep(milliseconds);
    CloseHandle(file);
    return 0;
}

// Holds name for a moment as a scanner does, if it can be opened.
void holdForAMoment(const std::wstring& name, DWORD milliseconds) {
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    say("held\n");
    Sleep(milliseconds);
    CloseHandle(file);
}

std::set<std::wstring> temporaryFiles(const std::wstring& folder) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.insert(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

int scan(const std::wstring& folder, DWORD milliseconds, DWORD seconds, const wchar_t* held) {
    std::set<std::wstring> seen = temporaryFiles(folder);
    say("watching\n");
    const ULONGLONG end = GetTickCount64() + seconds * 1000ull;
    while (GetTickCount64() < end) {
        for (const std::wstring& name : temporaryFiles(folder)) {
            if (!seen.insert(name).second) continue;
            holdForAMoment(held != nullptr ? std::wstring(held) : folder + L"\\" + name, milliseconds);
        }
        Sleep(1);
    }
    return 0;
}

int serve(const wchar_t* name) {
    HANDLE pipe = CreateNamedPipeW((std::wstring(L"\\\\.\\pipe\\") + name).c_str(), PIPE_ACCESS_INBOUND,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) {
        std::printf("cannot make the pipe: error %lu\n", GetLastError());
        return 1;
    }
    say("listening\n");
    if (!ConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) return 1;
    unsigned long long received = 0;
    char block[65536];
    DWORD count;
    while (ReadFile(pipe, block, sizeof block, &count, nullptr) && count > 0) received += count;
    std::printf("received %llu\n", received);
    CloseHandle(pipe);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"hold" && argc == 5) return hold(argv[2], sharingOf(argv[3]), std::wcstoul(argv[4], nullptr, 10));
    if (mode == L"scan" && (argc == 5 || argc == 6))
        return scan(argv[2], std::wcstoul(argv[3], nullptr, 10), std::wcstoul(argv[4], nullptr, 10),
                    argc == 6 ? argv[5] : nullptr);
    if (mode == L"pipe" && argc == 3) return serve(argv[2]);
    std::fputs("file_holder hold NAME SHARING MS | scan FOLDER MS SECONDS [HELD] | pipe NAME\n", stderr);
    return 2;
}
