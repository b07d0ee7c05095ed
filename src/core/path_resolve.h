#pragma once
// Game-folder paths. Data and add-on files name paths with backslashes and in the letter case of
// another file system; these helpers resolve them on Linux inside the game folder (the current
// directory). A path that would leave the folder (absolute, a drive letter, a ".." above the top,
// or a symbolic link pointing outside) is refused, so an add-on can only reach the game's files.
#include <cstddef>

// Writes the resolved relative path into out. Returns false when the path is refused or does
// not fit; out is then empty. A path whose file does not exist resolves to its own spelling.
bool resolve_game_path(const char* path, char* out, size_t out_size);

// A second folder looked in when a file is not in the game folder (the player's folder, for
// its add-ons), with the same rules; "" or null for none.
void set_second_game_folder(const char* folder);

// One line on stderr: the file that could not be opened, the folders looked in, what to do.
void report_missing_game_file(const char* path);
// The same words ("cannot open FILE; looked in A and B; use --dir ..."), for a message box.
void describe_missing_game_file(const char* path, char* out, int out_size);
