#pragma once
// Print Screen: the picture is saved in the player's screenshots/ folder and a caption says
// where, or why it could not be.

// Saves the current picture; returns 1 when it was written.
int save_player_screenshot();

// The caption for a saved file or a failure, at most max - 1 characters: the home folder is
// written as ~ and a path too long for the line keeps its end.
void screenshot_caption(char* out, int max, bool saved, const char* path, const char* reason,
                        const char* home);
