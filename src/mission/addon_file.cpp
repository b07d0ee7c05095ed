#include "mission/addon_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/file_read.h"

namespace {

// fgets on a file opened as text: a CR LF pair reads as one line feed and counts as one
// character (so a line of 126 characters and its CR LF still fits a 128-byte buffer whole).
char* text_fgets(char* out, int size, FILE* f) {
    int n = 0;
    while (n < size - 1) {
        int c = std::fgetc(f);
        if (c == EOF) break;
        if (c == '\r') {
            int next = std::fgetc(f);
            if (next == '\n') c = '\n';
            else if (next != EOF) std::ungetc(next, f);
        }
        out[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    out[n] = 0;
    return n > 0 ? out : nullptr;
}

}  // namespace

bool read_addon_line(FILE* f, char* out, int size) {
    if (!text_fgets(out, size, f)) {
        out[0] = 0;
        return false;
    }
    size_t n = std::strlen(out);
    if (n > 0 && out[n - 1] == '\n') out[--n] = 0;
    if (n > 0 && out[n - 1] == '\r') out[--n] = 0;
    return true;
}

void read_addon_mission_lines(FILE* f, AddonMission* m) {
    *m = AddonMission{};
    char line[128];
    char* stored[] = {m->name, m->title, m->map_path, m->point_path, nullptr, nullptr,
                      m->article, m->image_1, m->image_2};
    for (int i = 0; i < 9; ++i) {
        if (!read_addon_line(f, line, sizeof line)) return;
        m->lines_read = i + 1;
        if (i == 0) {
            std::memcpy(m->name, line, sizeof m->name - 1);  // cut to 31 characters
            m->name[sizeof m->name - 1] = 0;
        } else if (i == 4) {
            m->sky_number = std::atoi(line);
        } else if (i == 5) {
            m->flags = std::atoi(line);
        } else {
            std::memcpy(stored[i], line, sizeof line);
        }
    }
    // The rest is the briefing text, each line with its line end, up to 799 characters.
    size_t used = 0;
    char text_line[800];
    while (used < sizeof m->text - 1 && text_fgets(text_line, sizeof text_line, f)) {
        size_t n = std::strlen(text_line);
        size_t room = sizeof m->text - 1 - used;
        if (n > room) n = room;
        std::memcpy(m->text + used, text_line, n);
        used += n;
        m->text[used] = 0;
    }
}

bool read_addon_mission_file(const char* path, AddonMission* out) {
    std::vector<uint8_t> bytes;
    FILE* f = read_game_file_stream(path, MAX_TEXT_FILE_BYTES, &bytes);
    if (!f) return false;
    read_addon_mission_lines(f, out);
    std::fclose(f);
    return true;
}
