// The pieces each platform file supplies to the shared code.
#pragma once

#include "platform.h"

#include <cstddef>
#include <cstdint>
#include <ctime>

namespace platform {

// Converts a calendar time to the fields of the local time zone.
void toLocalFields(std::time_t when, std::tm& fields);

// How many bytes of name are its folder part, up to its last separator.
std::size_t folderPartLength(const char* name);

// A number that tells this process from others running now.
std::uint32_t processNumber();

// What an interrupt of the program (see ReplacementFile) does before the
// program ends: removes the file named (when not nullptr) and empties the
// open file (when not -1).
void guardOnInterrupt(const char* removed, std::intptr_t emptied);

}  // namespace platform
