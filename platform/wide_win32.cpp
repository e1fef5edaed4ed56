// Exact conversions between UTF-8, UTF-16 and the ANSI code page.
#include "wide_win32.h"

#include <cwchar>
#include <windows.h>

namespace platform {

namespace {

// MB_ERR_INVALID_CHARS refuses bytes that are not text in the code page.
bool toWide(UINT codePage, const char* bytes, WideText& wide) {
    const int byteCount = static_cast<int>(std::strlen(bytes));
    int size = byteCount == 0 ? 0 : MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, byteCount, nullptr, 0);
    if (byteCount > 0 && size <= 0) return false;
    wide.resize(static_cast<std::size_t>(size));
    return size == 0 || MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, byteCount, wide.data(), size) == size;
}

// WC_NO_BEST_FIT_CHARS keeps look-alikes out; UTF-8 takes no such flag and
// no default character. defaultCharacter is put in place of a character
// the code page lacks (nullptr: the code page's own).
Text fromWide(UINT codePage, const wchar_t* wide, const char* defaultCharacter) {
    const int wideCount = static_cast<int>(std::wcslen(wide));
    if (wideCount == 0) return {};
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* substitute = utf8 ? nullptr : defaultCharacter;
    int size = WideCharToMultiByte(codePage, flags, wide, wideCount, nullptr, 0, substitute, nullptr);
    if (size <= 0) return {};
    Text bytes;
    bytes.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(codePage, flags, wide, wideCount, bytes.data(), size, substitute, nullptr);
    return bytes;
}

// Only a conversion back to the same text proves that no character was
// replaced, whatever the code page and its flags.
bool fromWideExactly(UINT codePage, const wchar_t* wide, Text& bytes) {
    bytes = fromWide(codePage, wide, nullptr);
    WideText back;
    return toWide(codePage, bytes.c_str(), back) && std::wcscmp(back.data(), wide) == 0;
}

// UTF-8 holds every UTF-16 text but one with a surrogate out of its pair.
bool hasLoneSurrogate(const wchar_t* wide) {
    for (; *wide != L'\0'; ++wide) {
        const bool high = *wide >= 0xD800 && *wide <= 0xDBFF, low = *wide >= 0xDC00 && *wide <= 0xDFFF;
        if (low || (high && !(wide[1] >= 0xDC00 && wide[1] <= 0xDFFF))) return true;
        if (high) ++wide;  // the pair's low half
    }
    return false;
}

}  // namespace

bool utf8ToWide(const char* utf8, WideText& wide) { return toWide(CP_UTF8, utf8, wide); }

bool utf8ToSystemPath(const char* utf8, WideText& path) {
    WideText wide;
    if (!utf8ToWide(utf8, wide)) return false;
    DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return false;
    if (size <= MAX_PATH) {  // the size counts the NUL: the full path fits
        path = wide;
        return true;
    }
    WideText full;
    full.resize(size);
    DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return false;  // the current folder changed between the calls
    full.resize(length);
    const wchar_t* rest = full.c_str();
    if (rest[0] == L'\\' && rest[1] == L'\\') {
        if (rest[2] == L'?' || rest[2] == L'.') {  // already a device or \\?\ path
            path = full;
            return true;
        }
        path = L"\\\\?\\UNC\\";  // \\server\share\... becomes \\?\UNC\server\share\...
        path += rest + 2;
        return true;
    }
    path = L"\\\\?\\";
    path += rest;
    return true;
}

bool wideToUtf8(const wchar_t* wide, Text& utf8) {
    if (hasLoneSurrogate(wide)) return false;
    utf8 = fromWide(CP_UTF8, wide, nullptr);
    return true;
}

bool ansiToWide(const char* ansi, WideText& wide) { return toWide(GetACP(), ansi, wide); }

bool wideToAnsi(const wchar_t* wide, Text& ansi) { return fromWideExactly(GetACP(), wide, ansi); }

Text ansiForDisplay(const wchar_t* wide) { return fromWide(GetACP(), wide, "?"); }

Text utf8ForDisplay(const wchar_t* wide) { return fromWide(CP_UTF8, wide, nullptr); }

}  // namespace platform
