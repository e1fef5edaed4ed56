// A file written anew that appears whole or not at all: written as a
// temporary file beside its target, flushed to the disk and put in its place
// in one step. The platform files supply the system calls.
#include "platform.h"
#include "platform_internal.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The own name's bytes kept in a temporary name: with ".<number>.tmp" it
// stays within the 255 characters a name may have.
constexpr std::size_t longestKeptName = 200;
constexpr unsigned attempts = 100;

// number in decimal digits (the formatted printing functions would bring
// a whole printf into the launcher).
Text decimal(std::uint32_t number) {
    char digits[10];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    Text text;
    while (count > 0) text.push_back(digits[--count]);
    return text;
}

// "<folder><name>.<number>.tmp": beside the target, on the same volume, so
// that it can take the target's place in one step; a user who finds one
// left behind sees what it was for, and trashlist's built-in "*.tmp" lists it.
Text temporaryName(const char* target, std::uint32_t number) {
    std::size_t length = std::strlen(target);
    std::size_t folder = folderPartLength(target);
    std::size_t kept = length - folder;
    if (kept > longestKeptName) {
        kept = longestKeptName;
        // Never cut a UTF-8 character in two: continuation bytes are 10xxxxxx.
        while (kept > 0 && (static_cast<unsigned char>(target[folder + kept]) & 0xC0) == 0x80) --kept;
    }
    Text name = Text().append(target, folder + kept) += ".";
    return (name += decimal(number).c_str()) += ".tmp";
}

const char* ownName(const char* name) { return name + folderPartLength(name); }

}  // namespace

int ReplacementFile::open(const char* name) {
    discard();
    WriteTarget kind;
    Text replaced;
    if (int error = examineWriteTarget(name, kind, replaced)) return error;
    if (kind == WriteTarget::device) return file_.createForWriting(name);
    for (unsigned attempt = 0; attempt < attempts; ++attempt) {
        Text temporary = temporaryName(replaced.c_str(), processNumber() + attempt);
        int error = file_.createNew(temporary.c_str());
        if (error == EEXIST) continue;  // another program's, or one left behind
        if (error != 0) return error;
        target_ = replaced;
        temporary_ = temporary;
        removeOnInterrupt(temporary_.c_str());
        return 0;
    }
    return EEXIST;
}

bool ReplacementFile::writeAll(const void* data, std::size_t size) { return file_.writeAll(data, size); }

int ReplacementFile::commit() {
    if (temporary_.empty()) return file_.close();  // written in place, or nothing open
    int error = file_.flushToDisk();
    int closeError = file_.close();
    if (error == 0) error = closeError;
    if (error == 0) error = replaceFile(temporary_.c_str(), target_.c_str());
    if (error != 0) {
        discard();
        return error;
    }
    removeOnInterrupt(nullptr);
    temporary_ = Text();
    target_ = Text();
    return 0;
}

void ReplacementFile::discard() {
    file_.close();
    if (temporary_.empty()) return;
    removeOnInterrupt(nullptr);
    removeFile(temporary_.c_str());
    temporary_ = Text();
    target_ = Text();
}

bool ReplacementFile::isTemporaryFile(const char* name) const {
    // The names first: the identity costs a system call, and a search finds many names.
    return !temporary_.empty() && std::strcmp(ownName(name), ownName(temporary_.c_str())) == 0 &&
           file_.isSameFileAs(name);
}

}  // namespace platform
