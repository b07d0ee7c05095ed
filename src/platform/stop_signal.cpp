#include "platform/stop_signal.h"

#include <pthread.h>
#include <sys/prctl.h>

#include <csignal>

namespace {
volatile std::sig_atomic_t stop_requested = 0;
volatile std::sig_atomic_t end_at_once = 0;

extern "C" void on_stop_signal(int sig) {
    stop_requested = 1;
    if (end_at_once) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
}
// SDL draws a message box in a child process of its own, made by fork while the box opens:
// that child goes when the game goes, so no box is left behind on the screen.
extern "C" void after_fork_in_child() {
    if (end_at_once) prctl(PR_SET_PDEATHSIG, SIGTERM);
}
}  // namespace

void catch_stop_signals() {
    static bool fork_handler = false;
    if (!fork_handler) pthread_atfork(nullptr, nullptr, after_fork_in_child);
    fork_handler = true;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stop_signal_received() { return stop_requested != 0; }

void stop_signal_ends_at_once(bool on) {
    end_at_once = on ? 1 : 0;
    if (on && stop_requested) std::raise(SIGTERM);  // it came before the box: end now too
}
