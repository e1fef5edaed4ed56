// A file written anew that appears whole or not at all: written as a
// temporary file beside its target, flushed to the disk and put in its place
// in one step; or, where that would lose what the target has, written in
// place. The platform files supply the system calls (replacement_calls.h).
#include "platform.h"
#include "platform_internal.h"
#include "replacement_calls.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The own name's bytes kept in a temporary name: with ".<number>.tmp" it
// stays within the 255 characters a name may have.
constexpr std::size_t longestKeptName = 200;
constexpr unsigned attempts = 100;
// How long a file another program holds is waited for, in all, and the
// longest single pause: pauses grow from 1 ms, doubling.
constexpr unsigned patience = 2000;
constexpr unsigned longestPause = 250;
constexpr std::size_t copyBlock = 64 * 1024;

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

// Calls attempt until it succeeds, fails for another cause than a brief
// hold, or the patience is spent. Returns its last result.
template <typename Attempt>
int patiently(ReplacementCalls& calls, Attempt attempt) {
    unsigned waited = 0;
    unsigned pause = 1;
    for (;;) {
        int error = attempt();
        if (error == 0 || !calls.isBriefHold(error) || waited >= patience) return error;
        calls.pause(pause);
        waited += pause;
        pause = pause * 2 < longestPause ? pause * 2 : longestPause;
    }
}

// A folder that takes no new file, or a target whose owner, group or
// security the new file cannot be given: the target is written in place.
bool refusedBeside(int error) { return error == EACCES || error == EPERM; }

}  // namespace

ReplacementFile::ReplacementFile() : calls_(&systemReplacementCalls()) {}

int ReplacementFile::open(const char* name, const ByteFile* source) {
    discard();
    afterwards_ = Text();
    WriteTarget target;
    if (int error = calls_->openTarget(name, target)) return error;
    if (target.file != noFile && source != nullptr && calls_->isSameFile(target.file, source->handle_)) {
        calls_->close(target.file);
        return targetIsSource;
    }
    target_ = target.replaced;
    if (target.kind == WriteTarget::device) return beginInPlace(target.file, Mode::device);
    if (target.kind == WriteTarget::inPlace) return beginInPlace(target.file, Mode::inPlace);
    int error = beginBeside(target.file);
    if (error != 0 && target.file != noFile && refusedBeside(error)) return beginInPlace(target.file, Mode::inPlace);
    if (target.file != noFile) calls_->close(target.file);  // read only for what it had
    return error;
}

// Creates the temporary file beside the target, under the first name no
// other file has. Returns 0 or an errno value.
int ReplacementFile::beginBeside(std::intptr_t target) {
    for (unsigned attempt = 0; attempt < attempts; ++attempt) {
        Text temporary = temporaryName(target_.c_str(), processNumber() + attempt);
        int error = calls_->createTemporary(temporary.c_str(), target, file_);
        if (error == EEXIST) continue;  // another program's, or one left behind
        if (error != 0) return error;
        temporary_ = temporary;
        mode_ = Mode::replacing;
        calls_->onInterrupt(temporary_.c_str(), noFile);
        return 0;
    }
    return EEXIST;
}

// Writes into target itself, emptied first (a device as it is).
int ReplacementFile::beginInPlace(std::intptr_t target, Mode mode) {
    mode_ = mode;
    if (int error = calls_->empty(target)) {
        calls_->close(target);
        return error;
    }
    file_ = target;
    calls_->onInterrupt(nullptr, mode == Mode::inPlace ? file_ : noFile);
    return 0;
}

bool ReplacementFile::writeAll(const void* data, std::size_t size) {
    lastError_ = calls_->write(file_, data, size);
    return lastError_ == 0;
}

int ReplacementFile::commit() {
    if (!isOpen()) return 0;
    int error = calls_->flush(file_);
    // A file another program put under the temporary name must not take the target's place.
    if (error == 0 && mode_ == Mode::replacing) error = calls_->checkName(temporary_.c_str(), file_);
    if (error == 0) error = closeFile();
    if (error == 0 && mode_ == Mode::replacing) error = putInPlace();
    if (error != 0) {
        discard();
        return error;
    }
    calls_->onInterrupt(nullptr, noFile);
    forget();
    return 0;
}

// The final step: an interrupt now leaves the temporary file alone, since it
// may already be the target. A target another program still holds after
// the wait is written in place with the new content.
int ReplacementFile::putInPlace() {
    calls_->onInterrupt(nullptr, noFile);
    int error = patiently(*calls_, [&] { return calls_->replace(temporary_.c_str(), target_.c_str()); });
    if (error != 0 && calls_->isBriefHold(error)) error = copyIntoTarget();
    if (error == 0) temporary_ = Text();  // in the target's place, or copied there and removed
    return error;
}

// Copies the temporary file into the target, then removes it. Returns 0 or
// an errno value; once the target has been emptied, a failure keeps the
// temporary file, the one whole copy of the new content, and says where it is.
int ReplacementFile::copyIntoTarget() {
    FileHandle target = noFile, source = noFile;
    int error = calls_->openExisting(target_.c_str(), target);
    if (error == 0) error = calls_->openForReading(temporary_.c_str(), source);
    if (error == 0) error = calls_->empty(target);
    const bool emptied = error == 0;
    static char block[copyBlock];
    for (std::size_t count = 1; error == 0 && count > 0;) {
        error = calls_->read(source, block, sizeof block, count);
        if (error == 0) error = calls_->write(target, block, count);
    }
    if (error == 0) error = calls_->flush(target);
    if (error != 0 && emptied) calls_->empty(target);  // never cut short
    if (source != noFile) calls_->close(source);
    if (target != noFile) {
        int closeError = calls_->close(target);
        if (error == 0) error = closeError;
    }
    if (error == 0) {
        removeTemporary();
    } else if (emptied) {
        afterwards_ = (Text("; the new content is in ") += temporary_.c_str());
        forget();  // so that nothing removes it
    }
    return error;
}

void ReplacementFile::discard() {
    calls_->onInterrupt(nullptr, noFile);
    if (!isOpen() && temporary_.empty()) return;
    if (mode_ == Mode::inPlace && isOpen()) {
        calls_->empty(file_);
        afterwards_ = "; it is left empty";
    }
    closeFile();
    if (!temporary_.empty()) removeTemporary();
    forget();
}

int ReplacementFile::closeFile() {
    if (!isOpen()) return 0;
    int error = calls_->close(file_);
    file_ = closed;
    return error;
}

void ReplacementFile::removeTemporary() {
    patiently(*calls_, [&] { return calls_->remove(temporary_.c_str()); });
}

void ReplacementFile::forget() {
    temporary_ = Text();
    target_ = Text();
    mode_ = Mode::replacing;
}

Text ReplacementFile::failureText(int error) const { return Text(errorText(error)) += afterwards_.c_str(); }

bool ReplacementFile::isTemporaryFile(const char* name) const {
    // The names first: the identity costs a system call, and a search finds many names.
    return isOpen() && !temporary_.empty() && std::strcmp(ownName(name), ownName(temporary_.c_str())) == 0 &&
           calls_->checkName(name, file_) == 0;
}

}  // namespace platform
