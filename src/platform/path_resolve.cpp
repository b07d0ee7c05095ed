#include "platform/path_resolve.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool resolve_game_path(const char* path, char* out, size_t out_size) {
    if (out_size == 0) return false;
    out[0] = 0;
    if (!path || !path[0]) return false;
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p[0] == '/') return false;                                   // absolute
    if (p.size() >= 2 && p[1] == ':') return false;                  // drive letter

    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) return false;                         // above the game folder
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) return false;

    std::string resolved;
    for (const std::string& part : parts) {
        std::string name = match_entry(resolved, part);
        resolved = resolved.empty() ? name : resolved + "/" + name;
    }

    // A link inside the folder must not lead out of it.
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::current_path(ec), ec);
    fs::path target = fs::weakly_canonical(fs::path(resolved), ec);
    if (ec) return false;
    auto rel = target.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return false;

    if (resolved.size() + 1 > out_size) return false;
    resolved.copy(out, resolved.size());
    out[resolved.size()] = 0;
    return true;
}

FILE* open_regular_file(const char* path) {
    if (!path || !path[0]) return nullptr;
    // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer or a device.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    FILE* f = fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

bool is_regular_file(const char* path) {
    FILE* f = open_regular_file(path);
    if (f) std::fclose(f);
    return f != nullptr;
}

FILE* open_game_file(const char* path, const char* mode) {
    char resolved[512];
    if (!resolve_game_path(path, resolved, sizeof resolved)) return nullptr;
    // Game and add-on files are only ever read; a write mode would be a fault of the caller.
    if (!mode || mode[0] != 'r' || std::strchr(mode, '+')) return nullptr;
    return open_regular_file(resolved);
}
