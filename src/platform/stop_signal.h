#pragma once
// SIGINT and SIGTERM (Ctrl+C, a shutdown, `kill`) end the game the way closing its window does:
// the frame loop stops after the current frame and the game shuts down in order.

// Installs the handlers; call before the platform layer starts (SDL then keeps them).
void catch_stop_signals();
// Whether one of the signals has arrived.
bool stop_signal_received();
// While a modal message box waits for its OK no frame runs to see the flag: a signal then
// ends the program at once, as the signal's own default does, and the box with it (a process
// forked meanwhile, as SDL's box is, ends when the game does). Every box precedes the game's
// end, so nothing is left unsaved.
void stop_signal_ends_at_once(bool on);
