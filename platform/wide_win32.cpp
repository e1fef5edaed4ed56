// Exact conversions between UTF-8, UTF-16 and the ANSI code page.
#include "wide_win32.h"

#include <windows.h>

namespace platform {

namespace {

// MB_ERR_INVALID_CHARS refuses bytes that are not text in the code page.
bool toWide(UINT codePage, const std::string& bytes, std::wstring& wide) {
    wide.clear();
    if (bytes.empty()) return true;
    const int byteCount = static_cast<int>(bytes.size());
    int size = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), byteCount, nullptr, 0);
    if (size <= 0) return false;
    wide.resize(static_cast<std::size_t>(size));
    return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), byteCount, &wide[0], size) == size;
}

// WC_NO_BEST_FIT_CHARS keeps look-alikes out; UTF-8 takes no such flag and
// no default character. defaultCharacter is put in place of a character
// the code page lacks (nullptr: the code page's own).
std::string fromWide(UINT codePage, const std::wstring& wide, const char* defaultCharacter) {
    if (wide.empty()) return {};
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* substitute = utf8 ? nullptr : defaultCharacter;
    const int wideCount = static_cast<int>(wide.size());
    int size = WideCharToMultiByte(codePage, flags, wide.data(), wideCount, nullptr, 0, substitute, nullptr);
    if (size <= 0) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), wideCount, &bytes[0], size, substitute, nullptr);
    return bytes;
}

// Only a conversion back to the same text proves that no character was
// replaced, whatever the code page and its flags.
bool fromWideExactly(UINT codePage, const std::wstring& wide, std::string& bytes) {
    bytes = fromWide(codePage, wide, nullptr);
    std::wstring back;
    return toWide(codePage, bytes, back) && back == wide;
}

}  // namespace

bool utf8ToWide(const std::string& utf8, std::wstring& wide) { return toWide(CP_UTF8, utf8, wide); }

bool wideToUtf8(const std::wstring& wide, std::string& utf8) { return fromWideExactly(CP_UTF8, wide, utf8); }

bool ansiToWide(const std::string& ansi, std::wstring& wide) { return toWide(GetACP(), ansi, wide); }

bool wideToAnsi(const std::wstring& wide, std::string& ansi) { return fromWideExactly(GetACP(), wide, ansi); }

std::string ansiForDisplay(const std::wstring& wide) { return fromWide(GetACP(), wide, "?"); }

std::string utf8ForDisplay(const std::wstring& wide) { return fromWide(CP_UTF8, wide, nullptr); }

}  // namespace platform
