// Names are bytes on POSIX systems: they pass unchanged.
#include "platform.h"

namespace platform {

bool toAnsiCodePage(const std::string& name, std::string& ansi) {
    ansi = name;
    return true;
}

bool fromAnsiCodePage(const std::string& ansi, std::string& name) {
    name = ansi;
    return true;
}

void writeText(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

}  // namespace platform
