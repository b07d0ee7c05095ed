#include "app/game.h"

int init_game() { return 0; }
void message_loop() {}
void run_frame() {}
void return_to_menu() {}
void snapshot_keys() {}
void pace_frame() {}
void count_fps() {}
void shutdown_game() {}
