// The console programs' entry on Windows. The command line is taken as the
// system holds it, in UTF-16 (the wide entry, linked with -municode), and
// handed on in UTF-8: the ANSI command line would already have put a
// look-alike or "?" in place of each character the code page lacks.
#include "platform.h"
#include "wide_win32.h"

#include <string>
#include <vector>

namespace {

// The program's file name without its folder and ".exe", for a message.
std::string programName(const std::wstring& path) {
    std::wstring name = path.substr(path.find_last_of(L"\\/:") + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, L".exe") == 0) name.resize(name.size() - 4);
    return platform::utf8ForDisplay(name);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) {
        // A lone surrogate has no UTF-8 form: no file could be named by it exactly.
        if (!platform::wideToUtf8(argv[i], arguments[i])) {
            platform::writeText(stderr, programName(argv[0]) + ": an argument holds a lone UTF-16 surrogate\n");
            return 1;
        }
    }
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(&argument[0]);
    pointers.push_back(nullptr);
    return programMain(argc, pointers.data());
}
