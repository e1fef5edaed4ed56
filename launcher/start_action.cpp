#include "start_action.h"

#include "placement.h"

#include <algorithm>

namespace {
constexpr int consoleSearches = 50;
constexpr unsigned searchPause = 600;  // milliseconds between two searches

// The window classes a console program's window comes in: the classic
// console host's, and the terminal application's, in which newer Windows
// opens console programs instead.
const std::vector<std::string> consoleClasses = {"ConsoleWindowClass", "CASCADIA_HOSTING_WINDOW_CLASS"};

// Without a console window to place, the launcher ends, except for type 3.
bool endsWithoutConsole(int type) { return type != 3; }

// The first console window listed now that was not open before the start; 0 when there is none.
WindowHandle newConsoleWindow(Desktop& desktop, const std::vector<WindowHandle>& openBefore) {
    for (WindowHandle window : desktop.topLevelWindowsOf(consoleClasses))
        if (std::find(openBefore.begin(), openBefore.end(), window) == openBefore.end()) return window;
    return 0;
}
}  // namespace

bool shellOpen(Desktop& desktop, const std::string& file, const std::string& parameters) {
    // The texts go to the shell whole, however long: a cut name would open another file.
    ShellRequest request;
    request.fMask = win::SEE_MASK_NOCLOSEPROCESS;
    request.lpVerb = "open";
    request.lpFile = file;
    request.lpParameters = parameters;
    request.nShow = win::SW_SHOWDEFAULT;
    return desktop.ShellExecuteExA(request);
}

void openManual(Desktop& desktop) { shellOpen(desktop, manualFileName, ""); }

bool placeConsole(LauncherState& state, Desktop& desktop, int type, const std::vector<WindowHandle>& openBefore) {
    // The screen is measured before the search, as it is when the start begins.
    const Point position = centredPosition(desktop, state.consoleWidth, state.consoleHeight);
    WindowHandle console = newConsoleWindow(desktop, openBefore);
    for (int search = 1; console == 0 && search < consoleSearches; ++search) {
        desktop.Sleep(searchPause);
        console = newConsoleWindow(desktop, openBefore);
    }
    if (console == 0) return endsWithoutConsole(type);

    desktop.ShowWindow(console, win::SW_RESTORE);
    WindowHandle insertAfter = type == 1 || type == 2 || type == 3 ? win::HWND_BOTTOM : win::HWND_TOP;
    unsigned flags = type == 3 ? win::SWP_HIDEWINDOW : 0;
    desktop.SetWindowPos(console, insertAfter, position.x, position.y, state.consoleWidth, state.consoleHeight, flags);
    if (type == 1) desktop.ShowWindow(console, win::SW_MINIMIZE);
    return endsWithoutConsole(type);
}

bool startProgram(LauncherState& state, Desktop& desktop) {
    // The console windows open before the start (the user's own, a terminal
    // already running) are never the started program's, so none is moved.
    const bool placesConsole = state.placementMode == 0;
    std::vector<WindowHandle> openBefore;
    if (placesConsole) openBefore = desktop.topLevelWindowsOf(consoleClasses);

    const bool opened = shellOpen(desktop, state.program, state.argument);
    bool ends;
    if (!placesConsole)
        ends = !state.showCursor;
    else if (!opened)  // nothing was started, so no console window of it is looked for or moved
        ends = endsWithoutConsole(state.consoleType);
    else
        ends = placeConsole(state, desktop, state.consoleType, openBefore);
    if (ends) desktop.PostQuitMessage(0);
    return ends;
}
