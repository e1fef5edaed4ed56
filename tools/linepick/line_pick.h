// linepick's work: reads a text file line by line through a line buffer,
// keeps the most recent lines in the LineRing and shows the window of lines
// that ends at the target line (line + after), or the last lines read when
// the file ends before it. With lfMode the file's lines are measured first
// and the buffer is sized to the longest.
#pragma once

#include "line_ring.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

constexpr std::int32_t defaultBufferSize = 4224;

struct PickSettings {
    std::int32_t line = 0;
    std::int32_t before = 0;
    std::int32_t after = 0;
    std::int32_t bufferSize = defaultBufferSize;
    bool lfMode = false;
    const char* fileName = nullptr;

    // The lines shown: before + after + 1, at most what the ring holds.
    std::int32_t window() const {
        return static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{before} + after + 1, LineRing::largestWindow));
    }
};

// Writes the LF-mode report and the window to output, messages to standard
// error. Returns the exit code: 0 when the target line was reached.
int pickLines(const PickSettings& settings, std::FILE* output);
