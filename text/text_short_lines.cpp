// The text reader's reader of short lines: pattern files, removal lists.
#include "text.h"

namespace text {

std::ptrdiff_t TextReader::readShortLine(char* line, std::size_t longest) {
    for (;;) {
        std::size_t length = 0;
        bool tooLong = false;
        int c;
        while ((c = get()) != -1 && c != '\n') {
            if (length == longest)
                tooLong = true;
            else
                line[length++] = static_cast<char>(c);
        }
        line[length] = '\0';
        if (!tooLong && (c != -1 || length > 0)) return static_cast<std::ptrdiff_t>(length);
        if (c == -1) return -1;
    }
}

}  // namespace text
