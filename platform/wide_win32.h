// The one place names change form on Windows. Inside, the programs keep
// names in UTF-8; the system's wide calls take UTF-16; the files that other
// programs share (the removal list, pattern files, pressGo.txt) hold names
// in the system's ANSI code page. Every conversion here is exact or fails:
// none puts a look-alike ("best fit") or "?" in a character's place, so a
// converted name never names another file.
#pragma once

#include "platform.h"

namespace platform {

// UTF-16 text ended by a NUL, as the wide calls take it.
using WideText = BasicText<wchar_t>;

// False when utf8 is not valid UTF-8.
bool utf8ToWide(const char* utf8, WideText& wide);
// utf8 as a path the wide file calls take: as it is, or, where its full
// path is too long for them (MAX_PATH, with long paths off as Windows has
// them by default), that full path in the "\\?\" form that has no such
// limit. False when utf8 is not valid UTF-8 or has no full path.
bool utf8ToSystemPath(const char* utf8, WideText& path);
// False when wide holds a lone surrogate, which no UTF-8 text can hold.
bool wideToUtf8(const wchar_t* wide, Text& utf8);
// False when ansi is not text in the ANSI code page (a lead byte without its second byte, say).
bool ansiToWide(const char* ansi, WideText& wide);
// False when the ANSI code page lacks a character of wide.
bool wideToAnsi(const wchar_t* wide, Text& ansi);

// Text for a reader only, never a name the system is given: wide in the
// ANSI code page with "?" for each character the code page lacks ("?" is in
// no file's name, so the text names no other file).
Text ansiForDisplay(const wchar_t* wide);
// wide in UTF-8 for a reader: U+FFFD in place of each lone surrogate.
Text utf8ForDisplay(const wchar_t* wide);

}  // namespace platform
