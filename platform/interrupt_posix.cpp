// What an interrupt removes before the program ends, on POSIX systems:
// SIGINT (Ctrl+C), SIGTERM and SIGHUP (the terminal closing) remove the file
// named, then end the program as they would have.
#include "platform_internal.h"

#include <csignal>
#include <unistd.h>

namespace platform {

namespace {

Text pendingName;
const char* volatile pending = nullptr;  // what the handler removes; read by it alone

extern "C" void onEndingSignal(int signal) {
    const char* name = pending;
    if (name != nullptr) ::unlink(name);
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

void removeOnInterrupt(const char* name) {
    static bool handled = false;
    pending = nullptr;
    if (name == nullptr) return;
    pendingName = name;
    if (!handled) {
        handleEndingSignals();
        handled = true;
    }
    pending = pendingName.c_str();
}

}  // namespace platform
