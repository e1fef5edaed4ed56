// The launcher's desktop services, passed to Win32.
#include "desktop_win32.h"
#include "launcher_window.h"
#include "platform.h"
#include "wide_win32.h"

#include <windows.h>
#include <shellapi.h>

namespace {

HWND toWindow(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle fromWindow(HWND window) { return reinterpret_cast<WindowHandle>(window); }

// The desktop that created the window: it comes with the creation message
// and stays in the window's user data.
Win32Desktop* desktopOf(HWND window) {
    return reinterpret_cast<Win32Desktop*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Every message goes to the launcher's own handling first.
LRESULT CALLBACK launcherWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const CREATESTRUCTA* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    Win32Desktop* desktop = desktopOf(window);
    if (desktop != nullptr && desktop->handleMessage(fromWindow(window), message, wParam)) return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

// A listing of top-level windows by class, filled by EnumWindows, which
// takes its own copy of the window list: a window that closes meanwhile
// ends nothing early.
struct WindowListing {
    const std::vector<std::string>* classNames;
    std::vector<WindowHandle> found;
};

BOOL CALLBACK listIfOfClass(HWND window, LPARAM listingAddress) {
    WindowListing* listing = reinterpret_cast<WindowListing*>(listingAddress);
    char className[257];  // a class name holds at most 256 characters
    if (GetClassNameA(window, className, sizeof className) > 0) {
        for (const std::string& wanted : *listing->classNames)
            if (wanted == className) {
                listing->found.push_back(fromWindow(window));
                break;
            }
    }
    return TRUE;
}

// Every timer of the window: the desktop runs the work that was set for its id.
void CALLBACK timerProcedure(HWND window, UINT, UINT_PTR id, DWORD) {
    if (Win32Desktop* desktop = desktopOf(window)) desktop->runTimerWork(fromWindow(window), id);
}

}  // namespace

int Win32Desktop::GetSystemMetrics(int index) { return ::GetSystemMetrics(index); }

WindowRectangle Win32Desktop::GetWindowRect(WindowHandle window) {
    RECT rect{};
    ::GetWindowRect(toWindow(window), &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

Point Win32Desktop::GetCursorPos() {
    POINT point{};
    ::GetCursorPos(&point);
    return {point.x, point.y};
}

void Win32Desktop::MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) {
    ::MoveWindow(toWindow(window), x, y, width, height, repaint ? TRUE : FALSE);
}

void Win32Desktop::ShowWindow(WindowHandle window, int command) { ::ShowWindow(toWindow(window), command); }

void Win32Desktop::SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                                unsigned flags) {
    // HWND_TOP and HWND_BOTTOM are the handles 0 and 1 here as in the SDK.
    ::SetWindowPos(toWindow(window), toWindow(insertAfter), x, y, width, height, flags);
}

std::vector<WindowHandle> Win32Desktop::topLevelWindowsOf(const std::vector<std::string>& classNames) {
    WindowListing listing{&classNames, {}};
    EnumWindows(listIfOfClass, reinterpret_cast<LPARAM>(&listing));
    return listing.found;
}

void Win32Desktop::Sleep(unsigned milliseconds) { ::Sleep(milliseconds); }

// The request's texts come in the ANSI code page, as pressGo.txt holds them,
// and reach the shell in UTF-16, converted exactly: a text that is not text
// in the code page is refused, as the shell would refuse a file it cannot find.
bool Win32Desktop::ShellExecuteExA(const ShellRequest& request) {
    platform::WideText verb, file, parameters;
    if (!platform::ansiToWide(request.lpVerb.c_str(), verb) || !platform::ansiToWide(request.lpFile.c_str(), file) ||
        !platform::ansiToWide(request.lpParameters.c_str(), parameters))
        return false;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(SHELLEXECUTEINFOW);
    info.fMask = request.fMask;
    info.lpVerb = verb.data();
    info.lpFile = file.data();
    info.lpParameters = parameters.data();
    info.nShow = request.nShow;
    bool opened = ::ShellExecuteExW(&info) != FALSE;
    if (info.hProcess != nullptr) CloseHandle(info.hProcess);  // the started program is not waited for
    return opened;
}

// The launcher's own file names are ASCII: the same in UTF-8, which the
// portability layer hands to the system's wide call.
bool Win32Desktop::DeleteFileA(const char* name) { return platform::deleteFile(name); }

void Win32Desktop::PostQuitMessage(int exitCode) { ::PostQuitMessage(exitCode); }

void Win32Desktop::SetWindowTextA(WindowHandle window, const std::string& title) {
    ::SetWindowTextA(toWindow(window), title.c_str());
}

void Win32Desktop::SetTimer(WindowHandle window, unsigned id, unsigned milliseconds, TimerWork work) {
    // Callback timers: the message loop's dispatch runs their procedure.
    timerWork_[id] = work;
    ::SetTimer(toWindow(window), id, milliseconds, timerProcedure);
}

void Win32Desktop::KillTimer(WindowHandle window, unsigned id) {
    ::KillTimer(toWindow(window), id);
    timerWork_.erase(id);
}

void Win32Desktop::runTimerWork(WindowHandle window, std::uintptr_t id) {
    auto found = timerWork_.find(id);
    if (found != timerWork_.end()) found->second(*this, window);
}

bool Win32Desktop::handleMessage(WindowHandle window, unsigned message, std::uintptr_t wParam) {
    return windowState_ != nullptr && handleLauncherMessage(*windowState_, *this, window, message, wParam);
}

WindowRectangle Win32Desktop::GetClientRect(WindowHandle window) {
    RECT rect{};
    ::GetClientRect(toWindow(window), &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void Win32Desktop::PostMessageA(WindowHandle window, unsigned message) { ::PostMessageA(toWindow(window), message, 0, 0); }

void Win32Desktop::InvalidateRect(WindowHandle window) { ::InvalidateRect(toWindow(window), nullptr, TRUE); }

WindowHandle Win32Desktop::createTextStrip(WindowHandle parent) {
    return fromWindow(CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, launcherWindow::buttonPictureHeight,
                                      launcherWindow::windowWidth, launcherWindow::textStripHeight, toWindow(parent),
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(launcherWindow::textStripId)),
                                      static_cast<HINSTANCE>(instance_), nullptr));
}

void Win32Desktop::paintButton(WindowHandle window, bool pressed) {
    // Loaded afresh for every paint; nothing is cached.
    HBITMAP picture = LoadBitmapA(static_cast<HINSTANCE>(instance_), pressed ? "startDepressed" : "start");
    PAINTSTRUCT paint;
    HDC target = BeginPaint(toWindow(window), &paint);
    HDC source = CreateCompatibleDC(target);
    HGDIOBJ previous = SelectObject(source, picture);
    BitBlt(target, 0, 0, launcherWindow::windowWidth, launcherWindow::buttonPictureHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    EndPaint(toWindow(window), &paint);
    DeleteDC(source);
    if (picture != nullptr) DeleteObject(picture);
}

bool Win32Desktop::registerLauncherClass() {
    HINSTANCE instance = static_cast<HINSTANCE>(instance_);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = 0;
    windowClass.lpfnWndProc = launcherWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, "OrvexIcon");
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = "pressGoMenu";
    windowClass.lpszClassName = "pressGo";
    return RegisterClassExA(&windowClass) != 0;
}

WindowHandle Win32Desktop::createLauncherWindow(LauncherState& state) {
    // The window's messages, its creation message among them, come to this
    // desktop: CreateWindowExA hands it to the window procedure.
    windowState_ = &state;
    return fromWindow(CreateWindowExA(0, "pressGo", "pressGo", WS_CAPTION | WS_SYSMENU, state.initialX, state.initialY,
                                      state.windowWidth, state.windowHeight, nullptr, nullptr,
                                      static_cast<HINSTANCE>(instance_), this));
}

void Win32Desktop::loadAccelerators() { accelerators_ = LoadAcceleratorsA(static_cast<HINSTANCE>(instance_), "pressGoMenu"); }

void Win32Desktop::UpdateWindow(WindowHandle window) { ::UpdateWindow(toWindow(window)); }

int Win32Desktop::runMessageLoop(WindowHandle window) {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (TranslateAcceleratorA(toWindow(window), static_cast<HACCEL>(accelerators_), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
