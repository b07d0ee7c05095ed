#pragma once
// The frame loop and the game states.

int init_game();
void message_loop();
void run_frame();
void return_to_menu();
void snapshot_keys();
void pace_frame();
void count_fps();
void shutdown_game();
