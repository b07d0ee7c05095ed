#include "platform/game_folders.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/file_read.h"
#include "core/file_write.h"
#include "core/path_resolve.h"

#ifndef STELLGARD_INSTALL_DATA_DIR
#define STELLGARD_INSTALL_DATA_DIR "/usr/share/stellgard"
#endif

GameFolders folders;

namespace fs = std::filesystem;

namespace {

// out must have room for FOLDER_PATH_MAX bytes; a longer path is cut to 511 and the terminator.
void copy_path(char* out, const fs::path& p) {
    std::snprintf(out, FOLDER_PATH_MAX, "%s", p.string().c_str());
}

bool holds_config(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "config.dat", ec);
}

void note_searched(const fs::path& dir) {
    // snprintf terminates what it writes, so n stays below the buffer size and at least one byte
    // is left; once the list is full, further folders are cut off.
    size_t n = std::strlen(folders.searched);
    std::snprintf(folders.searched + n, sizeof folders.searched - n, "  %s\n",
                  dir.string().c_str());
}

// The XDG rules: a relative path in one of these variables is invalid and ignored (SDL would
// take it as it is, from inside the data folder the game has entered by then).
void ignore_relative_xdg_folders() {
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                             "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const char* value = std::getenv(name);
        if (!value || value[0] == '/') continue;
        if (value[0])
            std::fprintf(stderr, "stellgard: warning: %s=%s is not an absolute path; ignored\n",
                         name, value);
        unsetenv(name);
    }
}

// The first start's copy of the data pack's config.dat, or the repair of one an earlier
// crash or full disk cut short (fewer bytes than the settings record, and not what the data
// pack holds): written whole under the file's lock, so a second game starting at the same
// time can neither cut it nor lose a change. True when this was the first start's copy.
bool provide_config(const fs::path& own) {
    constexpr size_t RECORD = 47;              // the settings record's size
    constexpr size_t MAX_CONFIG_BYTES = 4096;  // what the game reads of one at most
    const std::string own_name = own.string();
    FileLock lock;
    char reason[WRITE_PATH_MAX + 100];
    if (!lock_beside(own_name.c_str(), &lock, 2000, reason, sizeof reason)) {
        std::fprintf(stderr, "stellgard: warning: %s\n", reason);
        return false;
    }
    struct stat st{};
    bool exists = ::lstat(own_name.c_str(), &st) == 0;
    bool short_file = exists && S_ISREG(st.st_mode) && size_t(st.st_size) < RECORD;
    std::string pack, mine;
    bool copied = false;
    const std::string pack_name = std::string(folders.data) + "/config.dat";
    if (!exists || short_file) {
        FileRead read = read_outside_text(pack_name.c_str(), MAX_CONFIG_BYTES, &pack);
        if (read != FileRead::Ok) {
            std::fprintf(stderr, "stellgard: warning: cannot copy config.dat into %s: %s\n",
                         own.parent_path().string().c_str(),
                         read == FileRead::Unreadable ? std::strerror(errno)
                                                      : file_read_reason(read));
        } else if (!short_file ||
                   read_outside_text(own_name.c_str(), RECORD, &mine) != FileRead::Ok ||
                   mine != pack) {
            if (short_file)
                std::fprintf(stderr, "stellgard: warning: %s holds %lld of the %d bytes of "
                                     "settings (cut short by a crash or a full disk); replaced "
                                     "by the data pack's\n",
                             own_name.c_str(), (long long)st.st_size, (int)RECORD);
            if (write_whole_file(own_name.c_str(), pack.data(), pack.size(), reason,
                                 sizeof reason))
                copied = !exists;
            else
                std::fprintf(stderr, "stellgard: warning: %s\n", reason);
        }
    }
    unlock_beside(&lock);
    return copied;
}

}  // namespace

const char* player_folder() { return folders.player; }

int find_data_folder(const char* dir_option) {
    folders = GameFolders{};
    std::error_code ec;
    // The named folder is taken as it stands, without looking for config.dat.
    if (dir_option) {
        fs::path dir = fs::absolute(dir_option, ec);
        copy_path(folders.data, dir.lexically_normal());
        copy_path(folders.player, dir.lexically_normal());
        note_searched(dir);
        return 1;
    }
    // Room for one folder from the environment, three around the program and the installed one.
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
        // Resolves the ".." even if the end of the path does not exist: from /opt/bin/ the third
        // program folder becomes /opt/share/stellgard.
        fs::path dir = fs::weakly_canonical(fs::absolute(candidates[i], ec), ec);
        if (ec) dir = candidates[i];
        note_searched(dir);
        if (holds_config(dir)) {
            copy_path(folders.data, dir);
            return 1;
        }
        // Index 0 is the environment's folder only when the variable is set, hence both tests.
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
    ignore_relative_xdg_folders();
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
    if (!dir.is_absolute()) {  // a relative HOME
        std::fprintf(stderr,
                     "stellgard: warning: no folder for the player's files (%s is not an "
                     "absolute path); settings are read from %s and screenshots are not "
                     "saved\n",
                     dir.string().c_str(), folders.data);
        return 0;
    }
    if (dir.filename().empty()) dir = dir.parent_path();  // no trailing slash
    std::error_code ec;
    fs::create_directories(dir / "screenshots", ec);
    fs::create_directories(dir / "addon", ec);
    if (provide_config(dir / "config.dat")) folders.first_start = 1;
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
    // Whatever is there is the player's (a file that cannot be read is reported, not passed
    // over for the data pack's).
    if (folders.player[0] && fs::exists(fs::symlink_status(own, ec)))
        std::snprintf(out, out_size, "%s", own.string().c_str());
    else
        std::snprintf(out, out_size, "%s/config.dat", folders.data[0] ? folders.data : ".");
}
