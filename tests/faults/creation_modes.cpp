// A library the permission rows preload into a program: it notes the mode
// every file is created with (open() with O_CREAT) in the file that
// CREATION_MODES_LOG names, one line "<octal mode> <name>" each, so that a
// test sees a file as private from the first moment, before any later
// fchmod() could hide a wider mode.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>

namespace {

using OpenCall = int (*)(const char*, int, ...);

void note(const char* name, int flags, unsigned mode) {
    const char* log = std::getenv("CREATION_MODES_LOG");
    if ((flags & O_CREAT) == 0 || log == nullptr) return;
    if (std::FILE* file = std::fopen(log, "a")) {
        std::fprintf(file, "%o %s\n", mode, name);
        std::fclose(file);
    }
}

unsigned modeArgument(int flags, std::va_list& arguments) {
    return (flags & O_CREAT) != 0 ? va_arg(arguments, unsigned) : 0;
}

OpenCall real(const char* symbol) { return reinterpret_cast<OpenCall>(dlsym(RTLD_NEXT, symbol)); }

}  // namespace

extern "C" int open(const char* name, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    unsigned mode = modeArgument(flags, arguments);
    va_end(arguments);
    static OpenCall next = real("open");
    note(name, flags, mode);
    return next(name, flags, mode);
}

// On a 64-bit system open64 is open.
extern "C" int open64(const char* name, int flags, ...) __attribute__((alias("open")));
