// What the console tools need from the operating system, behind one header.
//
// Names are kept as bytes: on Windows in UTF-8, which this layer alone
// converts to the UTF-16 of the system's wide calls, exactly or not at all;
// elsewhere as the system gives them.
//
// Errors are reported as the C library's errno values, so every program can
// print them with errorText(); on Windows each is the cause the failing
// system call gave (its error code, mapped in one place). The POSIX
// implementation behaves as Windows does where the two differ: a directory
// cannot be opened as a file (EACCES, as on Windows).
#pragma once

#include "text_buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>

// Each console program's own entry, which the platform's entry calls with
// the program's arguments (argv[0] its name) as names are kept: on Windows
// read from the wide command line and handed on in UTF-8, so that no
// character is lost to the ANSI code page; elsewhere as given.
int programMain(int argc, char** argv);

namespace platform {

// An open file, read or written as untranslated bytes. Move-only; the file
// is closed when the object is destroyed.
class ByteFile {
public:
    ByteFile() = default;
    ~ByteFile();
    ByteFile(ByteFile&& other) noexcept;
    ByteFile& operator=(ByteFile&& other) noexcept;
    ByteFile(const ByteFile&) = delete;
    ByteFile& operator=(const ByteFile&) = delete;

    // Opens an existing file for reading. Returns 0 or an errno value
    // (EILSEQ for a name that is not valid UTF-8 on Windows).
    int openForReading(const char* name);
    // Creates the file, or empties an existing one, for writing. Returns 0 or
    // an errno value. (A file whose content matters is written through
    // ReplacementFile.)
    int createForWriting(const char* name);

    // Reads up to size bytes. Returns the count read, 0 at the end of the file,
    // or -1 on failure (lastError() tells which).
    std::ptrdiff_t read(void* buffer, std::size_t size);
    // Moves to offset bytes from the start. Returns 0 or an errno value.
    int seekTo(std::uint64_t offset);
    // Closes the file. Returns 0 or the errno value of the failure.
    int close();

    // True when name refers to this open file, by whatever name or link; false
    // when name cannot be found.
    bool isSameFileAs(const char* name) const;

    // Whether the file is a regular file, which can be gone back in.
    bool canSeek() const;
    bool isOpen() const { return handle_ != closed; }
    int lastError() const { return lastError_; }

private:
    friend class ReplacementFile;  // which tells whether its target is this file
    static constexpr std::intptr_t closed = -1;
    std::intptr_t handle_ = closed;  // a file descriptor, or a Windows file handle
    int lastError_ = 0;
};

class ReplacementCalls;

// A file written anew that appears whole or not at all. A regular file, or a
// name where no file is yet, is written as a temporary file in the same
// folder, "<name>.<number>.tmp", made private and given the target's owner,
// mode and security (its attributes on Windows, with ARCHIVE set) before a
// byte is written; commit() flushes it to the disk and puts it in the
// target's place in one step, waiting out a program that holds the target
// for a moment; until then the target keeps its old content. A failure, a
// ReplacementFile destroyed without commit(), and an interrupt (Ctrl+C,
// Ctrl+Break or the console closing on Windows; SIGINT, SIGTERM or SIGHUP
// elsewhere) before the final step remove the temporary file; a process
// killed outright may leave it behind.
//
// Where a new file would lose what the target has (a file with more than
// one name, in a folder that takes no new file, of an owner or group this
// user cannot give, held by a program that shares writing but not
// deletion, a name such as /dev/stdout), the target is written in place: it
// is emptied first, and a failure or an interrupt leaves it empty, never
// cut short. A device or pipe is written in place and never emptied. A
// process writes one ReplacementFile at a time.
class ReplacementFile {
public:
    ReplacementFile();
    // With other calls than the system's: a test's fake.
    explicit ReplacementFile(ReplacementCalls& calls) : calls_(&calls) {}
    ~ReplacementFile() { discard(); }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // open()'s answer when the target is the file source: writing it would
    // destroy what is to be read.
    static constexpr int targetIsSource = -1;

    // Begins writing name anew. Returns 0, targetIsSource, or an errno value
    // for what writing the file would refuse: a read-only file, a directory,
    // a file another program holds without sharing, a missing folder. The
    // target is opened once: a pipe server may take one client only.
    int open(const char* name, const ByteFile* source = nullptr);
    // Writes all size bytes. Returns false on failure (lastError() tells which).
    bool writeAll(const void* data, std::size_t size);
    // Puts what was written in place of the target. Returns 0 or an errno
    // value; on failure the target keeps its old content (written in place:
    // it is left empty), and failureText() tells where the new content is
    // when a copy of it is kept.
    int commit();
    // Drops what was written: the target keeps its old content (written in
    // place: it is left empty).
    void discard();
    // The system's text for error, the cause of a failure of this file,
    // followed by what the failure left where the old content is gone: "; it
    // is left empty", or "; the new content is in <name>".
    Text failureText(int error) const;
    // Whether name (found by a search of the target's folder) is the
    // temporary file being written.
    bool isTemporaryFile(const char* name) const;
    bool isOpen() const { return file_ != closed; }
    int lastError() const { return lastError_; }

private:
    enum class Mode { replacing, inPlace, device };
    int beginBeside(std::intptr_t target);
    int beginInPlace(std::intptr_t target, Mode mode);
    int putInPlace();
    int copyIntoTarget();
    int closeFile();
    void removeTemporary();
    void forget();

    static constexpr std::intptr_t closed = -1;
    ReplacementCalls* calls_;
    std::intptr_t file_ = closed;  // what is being written
    Mode mode_ = Mode::replacing;
    int lastError_ = 0;
    Text target_;      // the file the new content is for
    Text temporary_;   // the temporary file's name; empty when none is kept
    Text afterwards_;  // what the last failure left, for failureText()
};

// The C library's text for an errno value, as strerror gives it.
const char* errorText(int error);

// Has standard output take bytes as they are written, untranslated, and
// gives the line end that console text has on this platform: "\r\n" on
// Windows, "\n" elsewhere. For output written in large pieces: the C
// runtime's own translation writes a translated stream a few kilobytes at a time.
const char* untranslatedStandardOutput();

// Writes the pieces, one after another, to standard output or error: text
// that may hold names, each shown as it is: on a Windows console in UTF-16;
// into a file or pipe on Windows in the ANSI code page, with "?" for each
// character the code page lacks (no name holds "?", so the text names no
// other file); elsewhere unchanged.
void writeText(std::FILE* stream, std::initializer_list<const char*> pieces);

// A name as the files that other programs share hold it (the removal list,
// pattern files): on Windows in the system's ANSI code page, converted
// exactly or not at all (false: the code page lacks a character of the
// name, or the bytes are not text in the code page); elsewhere names are
// bytes and pass unchanged.
bool toAnsiCodePage(const char* name, Text& ansi);
bool fromAnsiCodePage(const char* ansi, Text& name);

// Writes size bytes to stream, as fwrite does; false when that fails. The
// errno value of the first failed write to standard output is kept for
// finishProgram(): a large write that fails leaves nothing buffered, so the
// final flush could not tell why.
bool writeBytes(std::FILE* stream, const void* data, std::size_t size);

// A tool's last step: writes out what is buffered on standard output and
// gives status; when that fails, or an earlier write to it failed, writes
// "<program>: <system text>" (the text of the first failure) to standard
// error and gives 1, so that a lost output is never reported as success.
int finishProgram(const char* program, int status);

// A directory entry as the Windows directory search reports it.
struct DirectoryEntry {
    Text name;                     // the entry's own name, without a directory part
    bool exactName = true;         // false when the system's name has no UTF-8 form (a lone
                                   // UTF-16 surrogate); name then shows U+FFFD in its place
    std::uint64_t size = 0;        // in bytes; 0 for a directory
    std::uint32_t attributes = 0;  // the attribute bits below
};

// Entry attributes, with the values Windows gives them.
enum Attribute : std::uint32_t {
    readOnlyAttribute = 0x01,
    hiddenAttribute = 0x02,
    systemAttribute = 0x04,
    directoryAttribute = 0x10,
    archiveAttribute = 0x20,
};

// The entries that match a wildcard pattern, with the semantics of the
// Windows directory search: the pattern's directory part is searched
// relative to the current directory, "." and ".." are delivered where the
// pattern matches them. Names are matched by their long form only: the
// Windows search also matches an entry's generated short 8.3 name (so "*.tmp"
// finds "keep.tmpl" through "KEEP~1.TMP"), and such an entry is passed over
// (see matchedOnlyByShortName()); the POSIX emulation has no short names and
// matches long names only. On POSIX systems the search is emulated: names
// match as matchesWildcard() says; a regular file reports archive, and
// read-only when its owner may not write it; a directory reports directory;
// a name beginning with "." (but "." and "..") adds hidden; other kinds of
// entry report no attribute. "." and ".." come first, then the entries
// sorted by their names in upper case, as NTFS delivers them; "\\" separates
// directories as "/" does.
class DirectorySearch {
public:
    DirectorySearch();
    ~DirectorySearch();
    DirectorySearch(const DirectorySearch&) = delete;
    DirectorySearch& operator=(const DirectorySearch&) = delete;

    // Starts a search and gives its first entry; false when nothing matches.
    bool first(const char* pattern, DirectoryEntry& entry);
    // The next entry; false when there is none.
    bool next(DirectoryEntry& entry);
    void close();

private:
    struct State;  // each platform's own, in its directory file
    std::unique_ptr<State> state_;
};

// Whether name matches the wildcard pattern as Windows matches long names:
// ASCII letters without regard to case, "*" any run of characters, "?" one
// character, "*.*" every name, and a pattern ending in "." also the names
// without an extension that match it without its final dots.
bool matchesWildcard(const char* pattern, const char* name);

// Whether the Windows search delivered an entry only because of its short
// name: it has one, the short name matches namePattern and the long name
// does not, as matchesWildcard() judges both. Any doubt keeps the entry (a
// "?", which stands for one UTF-16 character, against a name beyond ASCII),
// so that an entry Windows matched by its long name is never passed over.
bool matchedOnlyByShortName(const char* namePattern, const char* name, const char* shortName);

// Deletes a file, with the semantics of the Windows DeleteFileW: it refuses
// a directory and fails for a missing or read-only file; "\\" separates
// directories as "/" does. True when deleted.
bool deleteFile(const char* name);

// The current local date and time, to the second.
struct LocalTime {
    int year = 0;    // four digits
    int month = 0;   // 1 to 12
    int day = 0;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 59 (60 in a leap second)
};
LocalTime localTimeNow();

}  // namespace platform
