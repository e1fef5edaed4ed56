// The pieces each platform file supplies to the shared code.
#pragma once

#include "platform.h"

#include <cstddef>
#include <cstdint>
#include <ctime>

namespace platform {

// Converts a calendar time to the fields of the local time zone.
void toLocalFields(std::time_t when, std::tm& fields);

// What a name to be written anew refers to.
enum class WriteTarget { absent, regularFile, device };

// Examines name for writing anew, without changing anything. Returns 0 and
// its kind, or the errno value that creating the file would fail with (EACCES
// for a directory or a file that may not be written). For a regular file,
// replaced receives the name of the file that new content takes the place of
// (the file a symbolic link leads to); otherwise name itself.
int examineWriteTarget(const char* name, WriteTarget& kind, Text& replaced);

// Puts the file temporary in the place of target in one step, with the
// attributes and permissions target has, when it exists. Returns 0 or an errno value.
int replaceFile(const char* temporary, const char* target);

// Removes a file of this program's own by its name as it stands: unlike
// deleteFile(), no separator is translated and no permission spares it. True
// when removed.
bool removeFile(const char* name);

// How many bytes of name are its folder part, up to its last separator.
std::size_t folderPartLength(const char* name);

// A number that tells this process from others running now.
std::uint32_t processNumber();

// The file that an interrupt of the program (see ReplacementFile) removes
// before the program ends; nullptr: none.
void removeOnInterrupt(const char* name);

}  // namespace platform
