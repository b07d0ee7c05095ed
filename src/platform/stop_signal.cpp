/*
 * Turns SIGINT and SIGTERM into a flag that the handler sets and stop_signal_received reads;
 * nothing here clears it once set.
 */
#include "platform/stop_signal.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t stop_requested = 0;

extern "C" void on_stop_signal(int) { stop_requested = 1; }
}  // namespace

void catch_stop_signals() {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stop_signal_received() { return stop_requested != 0; }
