// The add-on list's scan: the .mif files of the game folder's addon/ and then of the player's,
// each folder read once. Every entry is named .\addon\NAME, which the game folder resolves
// first: a file of the player's folder whose name the game folder also has (in any letter
// case) is left out, as that name opens the game folder's file.
#include "app/addon_scan.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "screens/menu.h"
#include "core/file_read.h"
#include "core/path_resolve.h"
#include "platform/game_folders.h"

namespace {

namespace fs = std::filesystem;

bool verbose_scan = false;

// What the scan left out, said in one line at its end (and name by name with --verbose).
struct LeftOut {
    int list_full = 0;
    int long_name = 0;
};

// Reads one line of at most max_chars characters the way a text-mode read does: the carriage
// return before a line feed is dropped, then one trailing line feed is removed.
void read_first_line(FILE* f, char* out, int max_chars) {
    if (!std::fgets(out, max_chars + 1, f)) {
        out[0] = 0;
        return;
    }
    size_t n = std::strlen(out);
    if (n > 0 && out[n - 1] == '\n') out[--n] = 0;
    if (n > 0 && out[n - 1] == '\r') out[--n] = 0;
}

// Folder-listing order: names compared ignoring ASCII case, exact bytes breaking ties, so the
// same 64 add-ons are listed whatever order the file system hands them out in.
bool listing_before(const std::string& a, const std::string& b) {
    int c = strcasecmp(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
}

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return out;
}

// The .mif names of one folder, in listing order (start-up only: gathered and sorted before
// the list's cap is applied).
std::vector<std::string> mif_names(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() < 4 || strcasecmp(name.c_str() + name.size() - 4, ".mif") != 0) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), listing_before);
    return names;
}

// The entry's game path, or false (counted and, with --verbose, named) when it does not fit.
bool entry_path(const std::string& name, char path[64], LeftOut* left) {
    std::memset(path, 0, 64);  // zeroed: the whole entry is copied into the list
    int len = std::snprintf(path, 64, ".\\addon\\%s", name.c_str());
    if (len < 64) return true;
    left->long_name += 1;
    if (verbose_scan)
        std::fprintf(stderr, "add-on addon/%s left out: its path is longer than 63 characters\n",
                     name.c_str());
    return false;
}

// The list shows the first line (31 characters): only the head of each file is read.
bool read_list_head(const char* file, std::vector<uint8_t>* bytes) {
    uint64_t size = 0;
    return read_outside_head(file, 64, bytes, &size) == FileRead::Ok;
}

// Takes the opened file into the list, or counts it left out when the list is full.
void add_entry(FILE* f, const std::string& name, const char path[64], LeftOut* left) {
    if (menu.addon_count >= MAX_ADDONS) {
        std::fclose(f);
        left->list_full += 1;
        if (verbose_scan)
            std::fprintf(stderr, "add-on addon/%s left out: the list holds %d add-ons\n",
                         name.c_str(), MAX_ADDONS);
        return;
    }
    read_first_line(f, menu.addon_names[menu.addon_count], 31);
    std::fclose(f);
    std::memcpy(menu.addon_paths[menu.addon_count], path, 64);
    menu.addon_count += 1;
}

// The game folder's add-ons; *shadowing gets the (lower-case) names that the game folder
// answers for, whatever their files are.
void scan_game_folder(const char* dir, std::unordered_set<std::string>* shadowing,
                      LeftOut* left) {
    for (const std::string& name : mif_names(dir)) {
        char path[64];
        if (!entry_path(name, path, left)) continue;
        char resolved[512];
        if (!resolve_game_path(path, resolved, sizeof resolved)) continue;  // a link out
        std::error_code ec;
        if (resolved[0] != '/' && fs::exists(resolved, ec)) shadowing->insert(lower(name));
        // Folders, FIFOs and devices are skipped without being waited on.
        std::vector<uint8_t> bytes;
        if (read_list_head(resolved, &bytes)) add_entry(bytes_stream(bytes), name, path, left);
    }
}

// The player's add-ons, opened where they are (a link may not lead out of the player's folder).
void scan_player_folder(const fs::path& own, const std::unordered_set<std::string>& shadowing,
                        LeftOut* left) {
    std::error_code ec;
    const fs::path top = fs::weakly_canonical(own, ec);
    if (ec) return;
    for (const std::string& name : mif_names(own / "addon")) {
        char path[64];
        if (!entry_path(name, path, left)) continue;
        if (shadowing.count(lower(name))) continue;
        fs::path file = own / "addon" / name;
        fs::path real = fs::weakly_canonical(file, ec);
        if (ec) continue;
        fs::path inside = real.lexically_relative(top);
        if (inside.empty() || *inside.begin() == "..") continue;
        std::vector<uint8_t> bytes;
        if (read_list_head(file.c_str(), &bytes)) add_entry(bytes_stream(bytes), name, path, left);
    }
}

}  // namespace

void set_addon_scan_verbose(bool on) { verbose_scan = on; }

void scan_addons() {
    menu.addon_count = 0;
    LeftOut left;
    std::unordered_set<std::string> shadowing;
    char dir[64];
    // (a relative answer: the game folder's own, not the player's found in its place)
    if (resolve_game_path("addon", dir, sizeof dir) && dir[0] != '/')
        scan_game_folder(dir, &shadowing, &left);
    // The player's own add-ons, listed with the game folder's.
    const char* own = player_folder();
    if (own[0] && std::strcmp(own, folders.data) != 0) scan_player_folder(own, shadowing, &left);
    if (left.list_full + left.long_name == 0) return;
    std::fprintf(stderr, "stellgard: %d add-on missions left out of the list:",
                 left.list_full + left.long_name);
    if (left.list_full)
        std::fprintf(stderr, " %d past the %d it holds%s", left.list_full, MAX_ADDONS,
                     left.long_name ? "," : "");
    if (left.long_name)
        std::fprintf(stderr, " %d with paths longer than 63 characters", left.long_name);
    std::fprintf(stderr, "%s\n", verbose_scan ? "" : "; --verbose names them");
}
