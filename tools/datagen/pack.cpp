/*
 * Writes byte or text data to files below an output directory; a failed open or write goes to
 * stderr, adds to a running count and returns false.
 */
#include "pack.h"

#include <cstdio>
#include <filesystem>

int pack_errors = 0;

bool write_pack_file(const char* out_dir, const std::string& rel_path, const Bytes& data) {
    std::filesystem::path path = std::filesystem::path(out_dir) / rel_path;
    std::error_code ec;
    // ec is left unread because a folder that could not be made shows up as a failed fopen below.
    std::filesystem::create_directories(path.parent_path(), ec);
    FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "stellgard-datagen: cannot write %s\n", path.string().c_str());
        ++pack_errors;
        return false;
    }
    size_t written = data.empty() ? 0 : std::fwrite(data.data(), 1, data.size(), f);
    bool ok = written == data.size();
    // fclose flushes buffered bytes, so a full disk may only show here; calling it before testing
    // ok closes the file even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        std::fprintf(stderr, "stellgard-datagen: short write on %s\n", path.string().c_str());
        ++pack_errors;
        return false;
    }
    return true;
}

bool write_pack_text(const char* out_dir, const std::string& rel_path, const std::string& text) {
    return write_pack_file(out_dir, rel_path, Bytes(text.begin(), text.end()));
}
