// Reading as text must give the text rule's result, whatever the line
// buffer's size.
#include "platform.h"
#include "text.h"
#include "reference_models.h"
#include "test_files.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first input byte picks the buffer size, from 2 up to 257, and the remaining bytes become
    // the file, so the same text is read through many buffer sizes.
    const std::size_t bufferSize = 2 + data[0];
    const std::string raw(reinterpret_cast<const char*>(data) + 1, size - 1);
    writeBytes("fuzz-text.txt", raw);
    text::TextReader reader;
    if (reader.open("fuzz-text.txt") != 0) __builtin_trap();
    std::string buffer(bufferSize, '\0'), read;
    while (std::size_t count = reader.readLine(&buffer[0], bufferSize)) read.append(buffer, 0, count);
    // The pieces that readLine gave, joined in order, must equal the reference text reading of the
    // raw bytes, or the run traps.
    if (read != reference::textOf(raw)) __builtin_trap();
    return 0;
}
