// Wildcard matching as the Windows directory search applies it to long names.
#include "platform.h"

#include <cstring>

namespace platform {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// "*" matches any run of characters, "?" exactly one; letters match without
// regard to case. The pattern ends at `end`. A star that fails is retried
// one character further on.
bool matchesPlainly(const char* pattern, const char* end, const char* name) {
    const char* star = nullptr;
    const char* afterStar = nullptr;
    while (*name != '\0') {
        if (pattern < end && *pattern == '*') {
            star = pattern++;
            afterStar = name;
        } else if (pattern < end && (*pattern == '?' || upper(*pattern) == upper(*name))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star + 1;
            name = ++afterStar;
        } else {
            return false;
        }
    }
    while (pattern < end && *pattern == '*') ++pattern;
    return pattern == end;
}

}  // namespace

bool matchesWildcard(const char* pattern, const char* name) {
    std::size_t length = std::strlen(pattern);
    if (matchesPlainly(pattern, pattern + length, name)) return true;
    // A final "." followed by stars may also match nothing, so "*.*" is every
    // name and "ab.*" takes "ab" as well.
    std::size_t stars = 0;
    while (stars < length && pattern[length - 1 - stars] == '*') ++stars;
    if (stars > 0 && stars < length && pattern[length - 1 - stars] == '.')
        return matchesPlainly(pattern, pattern + length - 1 - stars, name);
    // A pattern ending in "." stands for names without an extension too.
    if (length == 0 || pattern[length - 1] != '.' || std::strchr(name, '.') != nullptr) return false;
    while (length > 0 && pattern[length - 1] == '.') --length;
    return matchesPlainly(pattern, pattern + length, name);
}

namespace {
// Whether text holds a byte of a UTF-8 character beyond ASCII.
bool beyondAscii(const char* text) {
    for (; *text != '\0'; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80) return true;
    return false;
}
}  // namespace

bool matchedOnlyByShortName(const char* namePattern, const char* name, const char* shortName) {
    // "?" stands for one UTF-16 character, matchesWildcard() takes a byte:
    // it cannot judge a "?" against a name beyond ASCII.
    if (std::strchr(namePattern, '?') != nullptr && beyondAscii(name)) return false;
    return shortName[0] != '\0' && matchesWildcard(namePattern, shortName) && !matchesWildcard(namePattern, name);
}

}  // namespace platform
