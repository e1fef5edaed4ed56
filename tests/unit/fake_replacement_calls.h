// A recording fake of the file calls a ReplacementFile makes: files in
// memory, a log of every call, and a fault that fails the Nth call.
#pragma once

#include "replacement_calls.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FakeReplacementCalls final : public platform::ReplacementCalls {
public:
    using FileHandle = platform::FileHandle;

    // What the folder holds: names and their content; a name marked
    // linked or held is written in place, as a file with other names is.
    std::map<std::string, std::shared_ptr<std::string>> files;
    bool targetWrittenInPlace = false;
    bool folderTakesNoNewFile = false;
    int heldReplaces = 0;  // replace() gives a brief hold this many times; -1: always

    // The fault: the call numbered failAt (from 1) fails with failWith.
    int failAt = 0;
    int failWith = EIO;
    int callCount = 0;
    std::vector<std::string> log;  // each call's name, in order
    unsigned waited = 0;           // the sum of the pauses, in milliseconds

    // What an interrupt would do now.
    std::string guardedRemoval;
    FileHandle guardedEmptying = platform::noFile;

    std::map<FileHandle, std::shared_ptr<std::string>> open;  // the files open now
    static constexpr std::size_t readPiece = 10;               // the most a read gives, so copies take several

    std::string content(const std::string& name) const {
        auto found = files.find(name);
        return found == files.end() ? "<missing>" : *found->second;
    }

    int openTarget(const char* name, platform::WriteTarget& target) override {
        if (int error = call("openTarget")) return error;
        target.replaced = name;
        auto found = files.find(name);
        if (found == files.end()) {
            target.kind = platform::WriteTarget::absent;
            return 0;
        }
        target.file = opened(found->second);
        target.kind = targetWrittenInPlace ? platform::WriteTarget::inPlace : platform::WriteTarget::replaceable;
        return 0;
    }

    int createTemporary(const char* temporary, FileHandle, FileHandle& file) override {
        if (int error = call("createTemporary")) return error;
        if (files.count(temporary) != 0) return EEXIST;
        if (folderTakesNoNewFile) return EACCES;
        auto made = std::make_shared<std::string>();
        files[temporary] = made;
        file = opened(made);
        return 0;
    }

    int openExisting(const char* name, FileHandle& file) override {
        if (int error = call("openExisting")) return error;
        if (files.count(name) == 0) return ENOENT;
        file = opened(files[name]);
        return 0;
    }

    int openForReading(const char* name, FileHandle& file) override {
        if (int error = call("openForReading")) return error;
        if (files.count(name) == 0) return ENOENT;
        file = opened(files[name]);
        position_[file] = 0;
        return 0;
    }

    int empty(FileHandle file) override {
        if (int error = call("empty")) return error;
        open.at(file)->clear();
        return 0;
    }

    int write(FileHandle file, const void* data, std::size_t size) override {
        if (int error = call("write")) return error;
        open.at(file)->append(static_cast<const char*>(data), size);
        written_.insert(file);
        return 0;
    }

    int read(FileHandle file, void* buffer, std::size_t size, std::size_t& count) override {
        if (int error = call("read")) return error;
        const std::string& text = *open.at(file);
        std::size_t& position = position_[file];
        count = std::min({size, text.size() - position, readPiece});
        std::memcpy(buffer, text.data() + position, count);
        position += count;
        return 0;
    }

    int flush(FileHandle) override { return call("flush"); }

    // Logged as "close" for a file written to, else "close unwritten".
    int close(FileHandle file) override {
        open.erase(file);  // closed even when the call reports a failure, as the systems do
        return call(written_.erase(file) == 1 ? "close" : "close unwritten");
    }

    bool isSameFile(FileHandle one, FileHandle other) override {
        return open.count(one) != 0 && open.count(other) != 0 && open[one] == open[other];
    }

    int checkName(const char* name, FileHandle file) override {
        if (int error = call("checkName")) return error;
        auto found = files.find(name);
        if (found == files.end()) return ENOENT;
        return found->second == open.at(file) ? 0 : EEXIST;
    }

    int replace(const char* temporary, const char* target) override {
        if (int error = call("replace")) return error;
        replacedWhileGuarded_ = replacedWhileGuarded_ || !guardedRemoval.empty();
        if (heldReplaces != 0) {
            if (heldReplaces > 0) --heldReplaces;
            return EBUSY;
        }
        auto found = files.find(temporary);
        if (found == files.end()) return ENOENT;
        files[target] = found->second;
        files.erase(found);
        return 0;
    }

    int remove(const char* name) override {
        if (int error = call("remove")) return error;
        return files.erase(name) == 1 ? 0 : ENOENT;
    }

    bool isBriefHold(int error) const override { return error == EBUSY; }

    void pause(unsigned milliseconds) override { waited += milliseconds; }

    void onInterrupt(const char* removed, FileHandle emptied) override {
        guardedRemoval = removed != nullptr ? removed : "";
        guardedEmptying = emptied;
    }

    // Whether the final step ran while an interrupt would have removed the file it moves.
    bool replacedWhileGuarded() const { return replacedWhileGuarded_; }

private:
    int call(const char* name) {
        log.push_back(name);
        return ++callCount == failAt ? failWith : 0;
    }

    FileHandle opened(const std::shared_ptr<std::string>& file) {
        FileHandle handle = next_++;
        open[handle] = file;
        return handle;
    }

    FileHandle next_ = 3;
    std::map<FileHandle, std::size_t> position_;
    std::set<FileHandle> written_;
    bool replacedWhileGuarded_ = false;
};
