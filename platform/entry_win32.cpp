// The console programs' entry on Windows. The command line is taken as the
// system holds it, in UTF-16 (the wide entry, linked with -municode), and
// handed on in UTF-8: the ANSI command line would already have put a
// look-alike or "?" in place of each character the code page lacks.
#include "library_search_win32.h"
#include "platform.h"
#include "wide_win32.h"

#include <cwchar>
#include <memory>

namespace {

// The program's file name without its folder and ".exe", for a message.
platform::Text programName(const wchar_t* path) {
    const wchar_t* name = path;
    for (const wchar_t* at = path; *at != L'\0'; ++at)
        if (*at == L'\\' || *at == L'/' || *at == L':') name = at + 1;
    platform::WideText base(name);
    if (base.size() > 4 && _wcsicmp(base.c_str() + base.size() - 4, L".exe") == 0) base.resize(base.size() - 4);
    return platform::utf8ForDisplay(base.c_str());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    platform::limitLibrarySearch();
    std::unique_ptr<platform::Text[]> arguments(new platform::Text[argc]);
    std::unique_ptr<char*[]> pointers(new char*[argc + 1]);
    for (int i = 0; i < argc; ++i) {
        // A lone surrogate has no UTF-8 form: no file could be named by it exactly.
        if (!platform::wideToUtf8(argv[i], arguments[i])) {
            platform::writeText(stderr, {programName(argv[0]).c_str(), ": an argument holds a lone UTF-16 surrogate\n"});
            return 1;
        }
        pointers[i] = arguments[i].data();
    }
    pointers[argc] = nullptr;
    return programMain(argc, pointers.get());
}
