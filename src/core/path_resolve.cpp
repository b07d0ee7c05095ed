#include "core/path_resolve.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

// Finds the entry of dir named like name, exactly or else ignoring ASCII case.
static std::string match_entry(const std::string& dir, const std::string& name) {
    std::error_code ec;
    fs::path base = dir.empty() ? fs::path(".") : fs::path(dir);
    if (fs::exists(base / name, ec)) return name;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (strcasecmp(entry.c_str(), name.c_str()) == 0) return entry;
    }
    return name;
}

namespace {

char second_folder[512];  // the player's folder, "" when there is none

// Splits a game path into its parts, backslashes as separators, "." and ".." applied.
// False when the path is refused (absolute, a drive letter, above the top) or empty.
bool split_game_path(const char* path, std::vector<std::string>* parts) {
    if (!path || !path[0]) return false;
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p[0] == '/') return false;                                   // absolute
    if (p.size() >= 2 && p[1] == ':') return false;                  // drive letter
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(start, end - start);
        if (part == "..") {
            if (parts->empty()) return false;                        // above the game folder
            parts->pop_back();
        } else if (!part.empty() && part != ".") {
            parts->push_back(part);
        }
        start = end + 1;
    }
    return !parts->empty();
}

// The parts matched one by one inside root ("" = the current directory); false when a link
// leads out of root. *exists tells whether the file is there.
bool resolve_in(const std::string& root, const std::vector<std::string>& parts,
                std::string* resolved, bool* exists) {
    std::string rel;
    for (const std::string& part : parts) {
        std::string dir = root.empty() ? rel : rel.empty() ? root : root + "/" + rel;
        std::string name = match_entry(dir, part);
        rel = rel.empty() ? name : rel + "/" + name;
    }
    *resolved = root.empty() ? rel : root + "/" + rel;
    // A link inside the folder must not lead out of it.
    std::error_code ec;
    fs::path base = root.empty() ? fs::current_path(ec) : fs::path(root);
    fs::path top = fs::weakly_canonical(base, ec);
    fs::path target = fs::weakly_canonical(fs::path(*resolved), ec);
    if (ec) return false;
    auto inside = target.lexically_relative(top);
    if (inside.empty() || *inside.begin() == "..") return false;
    *exists = fs::exists(fs::path(*resolved), ec);
    return true;
}

}  // namespace

void set_second_game_folder(const char* folder) {
    std::snprintf(second_folder, sizeof second_folder, "%s", folder ? folder : "");
}

bool resolve_game_path(const char* path, char* out, size_t out_size) {
    if (out_size == 0) return false;
    out[0] = 0;
    std::vector<std::string> parts;
    if (!split_game_path(path, &parts)) return false;
    std::string resolved;
    bool exists = false;
    bool ok = resolve_in("", parts, &resolved, &exists);
    if (!(ok && exists) && second_folder[0]) {
        // Not in the game folder: the player's folder (its add-ons) has the next word.
        std::string own;
        bool own_exists = false;
        if (resolve_in(second_folder, parts, &own, &own_exists) && own_exists) {
            resolved = own;
            ok = true;
        }
    }
    if (!ok) return false;

    if (resolved.size() + 1 > out_size) return false;
    resolved.copy(out, resolved.size());
    out[resolved.size()] = 0;
    return true;
}

void describe_missing_game_file(const char* path, char* out, int out_size) {
    std::error_code ec;
    std::string here = fs::current_path(ec).string();
    std::snprintf(out, size_t(out_size),
                  "cannot open %s; looked in %s%s%s; use --dir or install the data pack",
                  path ? path : "(no name)", here.c_str(), second_folder[0] ? " and " : "",
                  second_folder);
}

void report_missing_game_file(const char* path) {
    char line[1400];
    describe_missing_game_file(path, line, sizeof line);
    std::fprintf(stderr, "stellgard: %s\n", line);
}
