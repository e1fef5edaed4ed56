// The removal list remove_e.txt, the one file trashlist and purgeit share:
// one entry name per line, written as text (CR LF line ends), no header.
// trashlist writes it anew; purgeit reads it and deletes what it names.
#pragma once

#include "platform.h"
#include "text.h"

#include <cstddef>

namespace removalList {

constexpr char fileName[] = "remove_e.txt";
// A line longer than this names no entry: it is passed over whole.
constexpr std::size_t longestName = 255;

// An entry name as read from the list.
struct Name {
    char text[longestName + 1];
};

// Reads the next entry name; false at the end of the list.
inline bool readName(text::TextReader& list, Name& name) {
    return list.readShortLine(name.text, longestName) >= 0;
}

// Writes an entry's name, after the first prefixLength characters of
// directory (the folder it was found in), as one line.
inline void writeName(text::TextWriter& list, const char* directory, std::size_t prefixLength, const char* name) {
    list.write(directory, prefixLength);
    list.write(name);
    list.write("\n");
}

}  // namespace removalList
