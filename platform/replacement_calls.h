// The file calls a ReplacementFile makes, behind one interface: each
// platform supplies the system's own (systemReplacementCalls()), and tests
// put a recording fake in their place that can fail any call of a run.
#pragma once

#include "text_buffer.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// An open file: a file descriptor, or a Windows file handle.
using FileHandle = std::intptr_t;
constexpr FileHandle noFile = -1;

// What a name to be written anew leads to, and how it can be written.
struct WriteTarget {
    enum Kind {
        absent,       // no file has the name yet: a new one is made beside where it will be
        replaceable,  // a file that a new one can take the place of, keeping all it had
        inPlace,      // a file that a new one could not replace keeping all it had (more than
                      // one name, held by a program that shares writing but not deletion, a name
                      // that is no file's own, as /dev/stdout): written into itself
        device,       // a device or pipe: written into itself, never emptied
    };
    Kind kind = absent;
    Text replaced;             // the name a new file takes the place of: the file a symbolic link leads to
    FileHandle file = noFile;  // the target, open for writing and not emptied; noFile when absent
};

class ReplacementCalls {
public:
    virtual ~ReplacementCalls() = default;

    // Opens what name leads to for writing, without emptying it, and tells
    // how it can be written anew. Returns 0 or an errno value: what writing
    // it would refuse (EACCES for a directory).
    virtual int openTarget(const char* name, WriteTarget& target) = 0;
    // Creates the file temporary, where nothing has that name, open for
    // writing, and gives it what target has (owner, group and
    // mode; security and attributes on Windows) before a byte is written;
    // with no target, what a new file gets. Returns 0, EEXIST where the name
    // is taken, EACCES or EPERM where the folder takes no new file or what the
    // target has cannot be given, or another errno value.
    virtual int createTemporary(const char* temporary, FileHandle target, FileHandle& file) = 0;
    // Opens an existing file for writing without emptying it. Returns 0 or an errno value.
    virtual int openExisting(const char* name, FileHandle& file) = 0;
    // Opens a file for reading. Returns 0 or an errno value.
    virtual int openForReading(const char* name, FileHandle& file) = 0;
    // Empties a file and writes on from its start; a device or pipe stays as it is. Returns 0 or an errno value.
    virtual int empty(FileHandle file) = 0;
    // Writes all size bytes. Returns 0 or an errno value.
    virtual int write(FileHandle file, const void* data, std::size_t size) = 0;
    // Reads up to size bytes into count (0 at the end). Returns 0 or an errno value.
    virtual int read(FileHandle file, void* buffer, std::size_t size, std::size_t& count) = 0;
    // Has the system write what it holds of a file to the disk; a device or
    // pipe has nothing to flush. Returns 0 or an errno value.
    virtual int flush(FileHandle file) = 0;
    // Closes a file. Returns 0 or an errno value.
    virtual int close(FileHandle file) = 0;
    // Whether two open files are one.
    virtual bool isSameFile(FileHandle one, FileHandle other) = 0;
    // Whether name, as it stands in its folder (no link followed), is the
    // open file. Returns 0, or an errno value (EEXIST: another file has the name).
    virtual int checkName(const char* name, FileHandle file) = 0;
    // Puts the closed file temporary in the place of target in one step.
    // One attempt. Returns 0 or an errno value.
    virtual int replace(const char* temporary, const char* target) = 0;
    // Removes a file of the writer's own, by its name as it stands. One
    // attempt. Returns 0 or an errno value.
    virtual int remove(const char* name) = 0;
    // Whether a call that failed with error may succeed once another
    // program lets go of a file it holds for a moment (a scanner, an indexer).
    virtual bool isBriefHold(int error) const = 0;
    // Waits.
    virtual void pause(unsigned milliseconds) = 0;
    // What an interrupt of the program does before it ends: removes the file
    // named (when not nullptr) and empties the file open (when not noFile).
    virtual void onInterrupt(const char* removed, FileHandle emptied) = 0;
};

// The system's own calls.
ReplacementCalls& systemReplacementCalls();

}  // namespace platform
