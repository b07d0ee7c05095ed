#pragma once
// SIGINT and SIGTERM (Ctrl+C, a shutdown, `kill`) end the game the way closing its window does:
// the frame loop stops after the current frame and the game shuts down in order.

// Installs the handlers; call before the platform layer starts (SDL then keeps them).
void catch_stop_signals();
// Whether one of the signals has arrived.
bool stop_signal_received();
