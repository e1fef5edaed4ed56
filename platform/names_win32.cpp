// Names in the shared files' ANSI code page, and text that holds names on
// the console streams, on Windows.
#include "platform.h"
#include "wide_win32.h"

#include <io.h>
#include <windows.h>

namespace platform {

bool toAnsiCodePage(const char* name, Text& ansi) {
    WideText wide;
    return utf8ToWide(name, wide) && wideToAnsi(wide.data(), ansi);
}

bool fromAnsiCodePage(const char* ansi, Text& name) {
    WideText wide;
    return ansiToWide(ansi, wide) && wideToUtf8(wide.data(), name);
}

namespace {

// The console behind stream, or nullptr when it goes to a file or pipe.
HANDLE consoleOf(std::FILE* stream) {
    HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// Console text ends its lines in CR LF, as the runtime's text mode writes them.
WideText withConsoleLineEnds(const WideText& text) {
    WideText lines;
    for (const wchar_t* unit = text.c_str(); *unit != L'\0'; ++unit) {
        if (*unit == L'\n') lines.push_back(L'\r');
        lines.push_back(*unit);
    }
    return lines;
}

}  // namespace

void writeText(std::FILE* stream, std::initializer_list<const char*> pieces) {
    Text text;
    for (const char* piece : pieces) text += piece;
    WideText wide;
    if (!utf8ToWide(text.c_str(), wide)) {  // not UTF-8: shown byte for byte
        std::fputs(text.c_str(), stream);
        return;
    }
    if (HANDLE console = consoleOf(stream)) {
        std::fflush(stream);  // what the stream holds comes first
        WideText lines = withConsoleLineEnds(wide);
        DWORD written;
        WriteConsoleW(console, lines.c_str(), static_cast<DWORD>(lines.size()), &written, nullptr);
        return;
    }
    std::fputs(ansiForDisplay(wide.data()).c_str(), stream);
}

}  // namespace platform
