// The removal list remove_e.txt, the one file trashlist and purgeit share:
// one entry name per line, written as text (CR LF line ends), no header.
// Names stand in the system's ANSI code page, as batch files and other
// programs read them; the programs keep them in UTF-8 (on Windows) and
// convert each exactly or not at all. trashlist writes the list anew;
// purgeit reads it and deletes what it names.
#pragma once

#include "platform.h"
#include "text.h"

#include <cstddef>

namespace removalList {

constexpr char fileName[] = "remove_e.txt";
// A line longer than this names no entry: it is passed over whole.
constexpr std::size_t longestName = 255;

// Reads the next line; false at the end of the list. name receives it as
// names are kept; readable is false when the line is not text in the code
// page, and then it names no file.
inline bool readName(text::TextReader& list, platform::Text& name, bool& readable) {
    char line[longestName + 1];
    if (list.readShortLine(line, longestName) < 0) return false;
    readable = platform::fromAnsiCodePage(line, name);
    return true;
}

// Writes name as one line. False, and nothing written, when the code page
// cannot hold the name exactly: any stand-in would name another file.
inline bool writeName(text::TextWriter& list, const char* name) {
    platform::Text line;
    if (!platform::toAnsiCodePage(name, line)) return false;
    list.write(line.c_str(), line.size());
    list.write("\n");
    return true;
}

}  // namespace removalList
