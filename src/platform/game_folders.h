#pragma once
// Where the game's files are. The data folder holds the data pack (config.dat, data/, addon/)
// and is only read; the player's folder holds what is the player's own: config.dat,
// screenshots/ and addon/. Started with --dir, both are that one folder.
#include <cstddef>

constexpr int FOLDER_PATH_MAX = 512;

struct GameFolders {
    char data[FOLDER_PATH_MAX];     // the data folder, absolute
    char player[FOLDER_PATH_MAX];   // the player's folder, absolute; "" when there is none
    char searched[2048];            // the folders looked in for the data pack, one a line
    int first_start;                // open_player_folder made the player's config.dat just now
};
extern GameFolders folders;

// The folder for the player's files (config.dat, screenshots/, addon/), without a trailing
// slash: the player's own folder, or the game folder of --dir. "" when there is none.
const char* player_folder();

// Finds the data pack, a folder holding config.dat: the --dir folder when given, else
// $STELLGARD_DATA, the program's own folder, its game/ folder, ../share/stellgard beside it,
// and the installed data folder, in that order. Fills folders.data and folders.searched
// (with --dir it also becomes the player's folder). Returns 1 when found; without --dir the
// reason is printed on stderr otherwise.
int find_data_folder(const char* dir_option);

// Makes the player's folder ($XDG_DATA_HOME/stellgard) with screenshots/ and addon/ in it,
// and copies the data folder's config.dat into it on the first start. Returns 1 when it
// is usable; otherwise folders.player stays "" and the reason is on stderr.
int open_player_folder();

// Where open_player_folder makes the player's folder ($XDG_DATA_HOME/stellgard, or
// ~/.local/share/stellgard), found without making it. "" when neither variable names a place.
void player_folder_location(char* out, size_t out_size);

// The settings file to read: the player's config.dat, else the data folder's.
void config_path(char* out, size_t out_size);
