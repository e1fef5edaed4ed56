// Feeds lintally's converter a text in pieces of one size, as the tool
// feeds it blocks; for the tests and the fuzzer.
#pragma once

#include "line_break_converter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

inline std::string convertInPieces(const std::string& input, std::int32_t groupSize, std::size_t piece,
                                   std::int64_t& written) {
    LineBreakConverter converter(groupSize);
    std::string output;
    // Each piece and its room are heap blocks of their exact size, so that a
    // sanitizer sees any read or write past what the converter is given.
    for (std::size_t at = 0; at < input.size(); at += piece) {
        const std::size_t size = std::min(piece, input.size() - at);
        const std::vector<char> block(input.begin() + at, input.begin() + at + size);
        std::vector<char> room(size + 1);
        char* end = converter.convert(block.data(), block.data() + size, room.data());
        output.append(room.data(), end);
    }
    char last[1];
    output.append(last, converter.finish(last));
    written = converter.written();
    return output;
}
