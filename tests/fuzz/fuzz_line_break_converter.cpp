// lintally's conversion, fed in blocks of any size, must give what its
// rules give byte by byte; its count is the LF bytes it wrote, and no CR
// passes. Half the inputs are read as runs of ordinary bytes and stretches
// of break bytes.
#include "convert_in_pieces.h"
#include "reference_models.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Reads bytes two at a time as a text: the first gives a run of up to 39
// ordinary bytes and a stretch of up to 6 break bytes, the second which of
// them are CR; or, with its top bit set, a run of 1 to 32 CR LF pairs (blank
// lines). So the fuzzer reaches stretches of every length and every run of
// pairs at every place of a chunk, far more often than random bytes would.
std::string textOfStretches(const std::string& description) {
    std::string text;
    for (std::size_t i = 0; i + 1 < description.size(); i += 2) {
        const unsigned shape = static_cast<unsigned char>(description[i]);
        const unsigned crs = static_cast<unsigned char>(description[i + 1]);
        text.append(shape % 40, 'x');
        if (crs & 0x80) {
            for (unsigned pair = 0; pair <= (crs & 0x1F); ++pair) text += "\r\n";
            continue;
        }
        for (unsigned b = 0; b < shape / 40; ++b) text += (crs >> b) & 1 ? '\r' : '\n';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    std::int32_t groupSize;
    std::memcpy(&groupSize, data, 4);
    if (data[0] & 1) groupSize = static_cast<std::int8_t>(data[1]);  // mostly small sizes
    const std::size_t piece = 1 + data[4];
    std::string input(reinterpret_cast<const char*>(data) + 5, size - 5);
    if (data[0] & 2) input = textOfStretches(input);

    std::int64_t written = 0, expectedWritten = 0;
    const std::string output = convertInPieces(input, groupSize, piece, written);
    if (output != reference::lineBreaksConverted(input, groupSize, expectedWritten) || written != expectedWritten)
        __builtin_trap();
    // No CR ever reaches the output, and every LF in it is one the rules wrote.
    if (output.find('\r') != std::string::npos ||
        std::count(output.begin(), output.end(), '\n') != written)
        __builtin_trap();
    return 0;
}
