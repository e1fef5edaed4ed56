// Where Windows looks for the DLLs a program loads by name. A program is
// often started from the folder it was unzipped to, most often a downloads
// folder; a DLL planted there under the name of one that the shell or the
// runtime asks for would be taken before the system's own.
#pragma once

namespace platform {

// Has Windows look for DLLs loaded by name in System32 only. Called first
// by every program's entry, before anything may load a DLL. On a Windows 7
// without SetDefaultDllDirectories, does what that system can: takes the
// current folder out of the search (the program's own folder stays in it).
void limitLibrarySearch();

// The Windows 7 fallback alone: takes the current folder out of the search.
void dropCurrentFolderFromLibrarySearch();

}  // namespace platform
