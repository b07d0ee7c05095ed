#include "platform/game_folders.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/path_resolve.h"

#ifndef STELLGARD_INSTALL_DATA_DIR
#define STELLGARD_INSTALL_DATA_DIR "/usr/share/stellgard"
#endif

GameFolders folders;

namespace fs = std::filesystem;

namespace {

void copy_path(char* out, const fs::path& p) {
    std::snprintf(out, FOLDER_PATH_MAX, "%s", p.string().c_str());
}

bool holds_config(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "config.dat", ec);
}

void note_searched(const fs::path& dir) {
    size_t n = std::strlen(folders.searched);
    std::snprintf(folders.searched + n, sizeof folders.searched - n, "  %s\n",
                  dir.string().c_str());
}

}  // namespace

const char* player_folder() { return folders.player; }

int find_data_folder(const char* dir_option) {
    folders = GameFolders{};
    std::error_code ec;
    if (dir_option) {
        fs::path dir = fs::absolute(dir_option, ec);
        copy_path(folders.data, dir.lexically_normal());
        copy_path(folders.player, dir.lexically_normal());
        note_searched(dir);
        return 1;
    }
    fs::path candidates[5];
    int count = 0;
    const char* env = std::getenv("STELLGARD_DATA");
    if (env && *env) candidates[count++] = fs::path(env);
    if (char* base = SDL_GetBasePath()) {
        fs::path here(base);
        SDL_free(base);
        candidates[count++] = here;
        candidates[count++] = here / "game";
        candidates[count++] = here / ".." / "share" / "stellgard";
    }
    candidates[count++] = fs::path(STELLGARD_INSTALL_DATA_DIR);
    for (int i = 0; i < count; i++) {
        fs::path dir = fs::weakly_canonical(fs::absolute(candidates[i], ec), ec);
        if (ec) dir = candidates[i];
        note_searched(dir);
        if (holds_config(dir)) {
            copy_path(folders.data, dir);
            return 1;
        }
        if (i == 0 && env && *env)
            std::fprintf(stderr, "stellgard: warning: STELLGARD_DATA=%s holds no config.dat; "
                                 "looking further\n", env);
    }
    std::fprintf(stderr,
                 "stellgard: no data pack found (a folder holding config.dat and data/); "
                 "looked in:\n%s"
                 "use --dir DIR to name the folder, set STELLGARD_DATA, or install the data "
                 "pack (cmake --install, or the stellgard package)\n",
                 folders.searched);
    return 0;
}

int open_player_folder() {
    folders.player[0] = 0;
    char* pref = SDL_GetPrefPath("", "stellgard");
    if (!pref) {
        std::fprintf(stderr,
                     "stellgard: warning: no folder for the player's files (%s); settings "
                     "are read from %s and screenshots are not saved\n",
                     SDL_GetError(), folders.data);
        return 0;
    }
    fs::path dir = fs::path(pref).lexically_normal();
    SDL_free(pref);
    if (dir.filename().empty()) dir = dir.parent_path();  // no trailing slash
    std::error_code ec;
    fs::create_directories(dir / "screenshots", ec);
    fs::create_directories(dir / "addon", ec);
    fs::path config = dir / "config.dat";
    if (!fs::exists(config, ec)) {
        fs::copy_file(fs::path(folders.data) / "config.dat", config, ec);
        if (ec)
            std::fprintf(stderr, "stellgard: warning: cannot copy config.dat into %s: %s\n",
                         dir.string().c_str(), ec.message().c_str());
        else
            folders.first_start = 1;
    }
    copy_path(folders.player, dir);
    set_second_game_folder(folders.player);
    return 1;
}

void player_folder_location(char* out, size_t out_size) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg)
        std::snprintf(out, out_size, "%s/stellgard", xdg);
    else if (home && *home)
        std::snprintf(out, out_size, "%s/.local/share/stellgard", home);
    else if (out_size > 0)
        out[0] = 0;
}

void config_path(char* out, size_t out_size) {
    std::error_code ec;
    fs::path own = fs::path(folders.player) / "config.dat";
    if (folders.player[0] && fs::is_regular_file(own, ec))
        std::snprintf(out, out_size, "%s", own.string().c_str());
    else
        std::snprintf(out, out_size, "%s/config.dat", folders.data[0] ? folders.data : ".");
}
