// Names in the shared files' ANSI code page, and text that holds names on
// the console streams, on Windows.
#include "platform.h"
#include "wide_win32.h"

#include <io.h>
#include <windows.h>

namespace platform {

bool toAnsiCodePage(const std::string& name, std::string& ansi) {
    std::wstring wide;
    return utf8ToWide(name, wide) && wideToAnsi(wide, ansi);
}

bool fromAnsiCodePage(const std::string& ansi, std::string& name) {
    std::wstring wide;
    return ansiToWide(ansi, wide) && wideToUtf8(wide, name);
}

namespace {

// The console behind stream, or nullptr when it goes to a file or pipe.
HANDLE consoleOf(std::FILE* stream) {
    HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// Console text ends its lines in CR LF, as the runtime's text mode writes them.
std::wstring withConsoleLineEnds(const std::wstring& text) {
    std::wstring lines;
    for (wchar_t unit : text) {
        if (unit == L'\n') lines += L'\r';
        lines += unit;
    }
    return lines;
}

}  // namespace

void writeText(std::FILE* stream, const std::string& text) {
    std::wstring wide;
    if (!utf8ToWide(text, wide)) wide.assign(text.begin(), text.end());  // not UTF-8: shown byte for byte
    if (HANDLE console = consoleOf(stream)) {
        std::fflush(stream);  // what the stream holds comes first
        std::wstring lines = withConsoleLineEnds(wide);
        DWORD written;
        WriteConsoleW(console, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
        return;
    }
    std::string shown = ansiForDisplay(wide);
    std::fwrite(shown.data(), 1, shown.size(), stream);
}

}  // namespace platform
