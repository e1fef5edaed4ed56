// What an interrupt does before the program ends, on POSIX systems: SIGINT
// (Ctrl+C), SIGTERM and SIGHUP (the terminal closing) remove the file named
// or empty the file written in place, then end the program as they would
// have. The handler runs on the one thread that writes, so nothing is
// written after it.
#include "platform_internal.h"

#include <csignal>
#include <unistd.h>

namespace platform {

namespace {

Text pendingName;
const char* volatile pendingRemoval = nullptr;  // read by the handler alone
volatile std::intptr_t pendingEmptying = -1;

extern "C" void onEndingSignal(int signal) {
    const char* name = pendingRemoval;
    if (name != nullptr) ::unlink(name);
    const std::intptr_t file = pendingEmptying;
    if (file >= 0) static_cast<void>(::ftruncate(static_cast<int>(file), 0));
    ::raise(signal);  // the handler was reset: this ends the program as the signal does
}

void handleEndingSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current;
        // A signal the program was started to ignore (nohup, a background job) stays ignored.
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        struct sigaction action = {};
        action.sa_handler = onEndingSignal;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

void guardOnInterrupt(const char* removed, std::intptr_t emptied) {
    static bool handled = false;
    pendingRemoval = nullptr;
    pendingEmptying = -1;
    if (removed == nullptr && emptied < 0) return;
    if (!handled) {
        handleEndingSignals();
        handled = true;
    }
    if (removed != nullptr) {
        pendingName = removed;
        pendingRemoval = pendingName.c_str();
    }
    pendingEmptying = emptied;
}

}  // namespace platform
