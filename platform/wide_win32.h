// The one place names change form on Windows. Inside, the programs keep
// names in UTF-8; the system's wide calls take UTF-16; the files that other
// programs share (the removal list, pattern files, pressGo.txt) hold names
// in the system's ANSI code page. Every conversion here is exact or fails:
// none puts a look-alike ("best fit") or "?" in a character's place, so a
// converted name never names another file.
#pragma once

#include <string>

namespace platform {

// False when utf8 is not valid UTF-8.
bool utf8ToWide(const std::string& utf8, std::wstring& wide);
// False when wide holds a lone surrogate, which no UTF-8 text can hold.
bool wideToUtf8(const std::wstring& wide, std::string& utf8);
// False when ansi is not text in the ANSI code page (a lead byte without its second byte, say).
bool ansiToWide(const std::string& ansi, std::wstring& wide);
// False when the ANSI code page lacks a character of wide.
bool wideToAnsi(const std::wstring& wide, std::string& ansi);

// Text for a reader only, never for a name the system is given: wide in the
// ANSI code page with "?" for each character the code page lacks ("?" is in
// no file's name, so the text names no other file).
std::string ansiForDisplay(const std::wstring& wide);
// wide in UTF-8 for a reader: U+FFFD in place of each lone surrogate.
std::string utf8ForDisplay(const std::wstring& wide);

}  // namespace platform
