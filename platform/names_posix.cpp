// Names are bytes on POSIX systems: they pass unchanged.
#include "platform.h"

namespace platform {

bool toAnsiCodePage(const char* name, Text& ansi) {
    ansi = name;
    return true;
}

bool fromAnsiCodePage(const char* ansi, Text& name) {
    name = ansi;
    return true;
}

void writeText(std::FILE* stream, std::initializer_list<const char*> pieces) {
    for (const char* piece : pieces) std::fputs(piece, stream);
}

}  // namespace platform
