// The stack cookie and the routines that end a program whose cookie or
// checked copy failed, in place of those of GCC's stack guard library
// (libssp). Its set-up asks the CryptoAPI for random bytes, which loads
// advapi32, the RSA provider and a dozen DLLs more into every program at
// start: more time than a whole short run takes. The cookie is made instead
// as Windows' own compilers make theirs, from the system time, the process
// and thread ids, the tick count, the performance counter and the stack's
// randomised address; its lowest byte is zero, so that a string copy that
// overruns cannot write it back. The checked copies (__memcpy_chk and the
// like) still come from libssp and end the program through __chk_fail here.
//
// Linked from a library, so that it comes in only where a function has a
// cookie or a checked copy, as libssp's own routines did. None of these
// functions may carry a cookie itself: the set-up changes the cookie, and
// the failures run on a stack that is no longer sound.
#include <windows.h>

#include <cstdint>

namespace {

constexpr DWORD stackBufferOverrun = 0xC0000409;  // STATUS_STACK_BUFFER_OVERRUN, as Windows' own check ends with
DWORD written;  // WriteFile's count, kept off the stack

// Says what happened on standard error and ends the program at once, as
// Windows' own check does: no exception handler found on the overrun stack runs.
[[noreturn]] __attribute__((no_stack_protector)) void endProgram(const char* message, DWORD length) {
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), message, length, &written, nullptr);
    TerminateProcess(GetCurrentProcess(), stackBufferOverrun);
    __builtin_trap();
}

}  // namespace

extern "C" {

std::uintptr_t __stack_chk_guard;

__attribute__((constructor(101), no_stack_protector)) static void setStackGuard() {
    FILETIME now;
    LARGE_INTEGER counter;
    GetSystemTimeAsFileTime(&now);
    QueryPerformanceCounter(&counter);
    std::uint64_t mixed = (std::uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime) ^
                          static_cast<std::uint64_t>(counter.QuadPart) ^ std::uint64_t{GetTickCount()} << 24 ^
                          std::uint64_t{GetCurrentProcessId()} << 40 ^ GetCurrentThreadId() ^
                          reinterpret_cast<std::uintptr_t>(&now);
    mixed ^= mixed >> 32;
    const std::uintptr_t guard = static_cast<std::uintptr_t>(mixed) & ~std::uintptr_t{0xFF};
    __stack_chk_guard = guard != 0 ? guard : std::uintptr_t{0xBB40E600};  // never the zero of a guard never set
}

[[noreturn]] __attribute__((no_stack_protector)) void __stack_chk_fail() {
    static const char message[] = "*** stack smashing detected ***: terminated\r\n";
    endProgram(message, sizeof message - 1);
}

[[noreturn]] __attribute__((no_stack_protector)) void __stack_chk_fail_local() { __stack_chk_fail(); }

[[noreturn]] __attribute__((no_stack_protector)) void __chk_fail() {
    static const char message[] = "*** buffer overflow detected ***: terminated\r\n";
    endProgram(message, sizeof message - 1);
}

}  // extern "C"
