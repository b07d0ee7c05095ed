#include "screens/briefing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "actors/items.h"
#include "audio/sound.h"
#include "core/config.h"
#include "core/file_read.h"
#include "core/path_resolve.h"
#include "core/shell.h"
#include "core/slots.h"
#include "mission/mission_files.h"
#include "platform/message_box.h"
#include "render/device.h"
#include "screens/front.h"
#include "screens/menu.h"

BriefingGlobals brief;


// Reads a line of the built-in briefing file byte by byte up to its line feed and drops the
// line feed and the byte before it (the carriage return of a CR LF line end). Returns false
// at the end of the file, which stops the reading of the briefing there.
static bool read_briefing_line(FILE* f, char* out, int size) {
    int n = 0;
    for (;;) {
        int c = std::fgetc(f);
        if (c == EOF) return false;
        if (c == '\n') break;
        if (n < size - 1) out[n++] = static_cast<char>(c);
    }
    if (n > 0) n -= 1;  // the byte before the line feed
    out[n] = 0;
    return true;
}

// An add-on names its files relative to the game folder; anything it names is resolved inside
// that folder first (the loaders themselves also take absolute paths, for the tools), and a
// path that would leave it leaves the slot empty.
static void load_addon_texture(int slot, const char* path) {
    char resolved[512];
    release_texture(slot);
    if (resolve_game_path(path, resolved, sizeof resolved)) load_texture(slot, resolved);
}

static void load_addon_mesh(int slot, const char* path) {
    char resolved[512];
    release_mesh(slot);
    if (resolve_game_path(path, resolved, sizeof resolved)) load_mesh(resolved, slot);
}

static void load_briefing_image(int slot, const char* name) {
    char path[160];
    std::snprintf(path, sizeof path, "./data/briefing/%s.bmp", name);
    release_texture(slot);
    load_texture(slot, path);
}

static void read_builtin_briefing(FILE* f, const MissionFiles& m) {
    // The flags come from the mission table, so a file that ends early still sets them.
    shell.extra_collision = m.extra_collision;
    shell.dark_mission = m.dark_mission;
    char line[128];
    if (!read_briefing_line(f, line, sizeof line)) return;
    load_briefing_image(TEX_BRIEFING_1, line);
    if (!read_briefing_line(f, line, sizeof line)) return;
    if (line[0] != '!') {
        front.briefing_pictures = 2;
        load_briefing_image(TEX_BRIEFING_2, line);
    }
    int digit = std::fgetc(f);
    if (digit == EOF) return;
    shell.sky_number = digit - '0';
    std::fgetc(f);
    std::fgetc(f);
    size_t n = std::fread(brief.briefing_text, 1, sizeof brief.briefing_text - 1, f);
    brief.briefing_text[n] = 0;
}

// Applies the lines the file held; what it did not reach keeps its previous value.
static void apply_addon_mission(const AddonMission& m) {
    const int n = m.lines_read;
    if (n >= 2) std::memcpy(brief.addon_title, m.title, sizeof brief.addon_title);
    if (n >= 3) std::memcpy(brief.addon_map_path, m.map_path, sizeof brief.addon_map_path);
    if (n >= 4) std::memcpy(brief.addon_point_path, m.point_path, sizeof brief.addon_point_path);
    if (n >= 5) shell.sky_number = m.sky_number;
    if (n >= 6) {
        shell.extra_collision = m.flags & 1;
        shell.dark_mission = (m.flags >> 1) & 1;
    }
    if (n >= 7 && m.article[0] != '!') load_addon_article(m.article);
    if (n >= 8) load_addon_texture(TEX_BRIEFING_1, m.image_1);
    if (n >= 9) {
        if (m.image_2[0] != '!') {
            front.briefing_pictures = 2;
            load_addon_texture(TEX_BRIEFING_2, m.image_2);
        }
        std::memcpy(brief.briefing_text, m.text, sizeof brief.briefing_text);
    }
}

namespace {

void begin_briefing() {
    front.game_state = GAME_BRIEFING;
    front.briefing_pictures = 1;
}

// The briefing's file, read whole into *bytes; the stream reads from there.
FILE* open_addon(const char* path, std::vector<uint8_t>* bytes) {
    FILE* f = read_game_file_stream(path, MAX_TEXT_FILE_BYTES, bytes);
    if (f) {
        AddonMission m;
        read_addon_mission_lines(f, &m);
        apply_addon_mission(m);
    }
    return f;
}

void end_briefing_read(FILE* f, const char* path) {
    if (!f) {
        // The box names the file and the folders looked in, as the line on stderr does.
        char where[1400];
        describe_missing_game_file(path, where, sizeof where);
        report_missing_game_file(path);
        show_message_box("error", "briefing data open failed\n\n%s", where);
        front.running = 0;
        return;
    }
    std::fclose(f);
}

// The chosen add-on's files: the paths its mission file named, or for the lines it did not
// reach, those the add-on read before it named.
void choose_addon_files(const char* path) {
    front.mission_files = mission_files(-1, path, brief.addon_map_path, brief.addon_point_path);
}

}  // namespace

void select_mission(int row) {
    begin_briefing();
    front.mission_choice = row;
    FILE* f = nullptr;
    std::vector<uint8_t> bytes;
    char path[160] = "(no such mission)";
    if (menu.addon_mode == 0) {
        front.mission_files = mission_files(row);
        if (front.mission_files.source == MissionSource::Row) {
            std::snprintf(path, sizeof path, "%s", front.mission_files.briefing);
            f = read_game_file_stream(path, MAX_TEXT_FILE_BYTES, &bytes);
            if (f) read_builtin_briefing(f, front.mission_files);
        }
    } else {
        if (row >= 0 && row < menu.addon_count) {
            std::snprintf(path, sizeof path, "%s", menu.addon_paths[row]);
            f = open_addon(path, &bytes);
        }
        choose_addon_files(path);
    }
    end_briefing_read(f, path);
}

void select_addon_file(const char* path) {
    begin_briefing();
    menu.addon_mode = 1;
    std::vector<uint8_t> bytes;
    FILE* f = open_addon(path, &bytes);
    choose_addon_files(path);
    end_briefing_read(f, path);
}

void load_addon_article(const char* path) {
    constexpr int MESH_SLOT = MESH_ADDON_ARTICLE, TEXTURE_SLOT = TEX_ADDON_ARTICLE;
    release_mesh(MESH_SLOT);
    release_texture(TEXTURE_SLOT);
    sound_release(ADDON_SOUND_SLOT);
    std::vector<uint8_t> bytes;
    FILE* f = read_game_file_stream(path, MAX_TEXT_FILE_BYTES, &bytes);
    if (!f) return;
    char line[128];
    ArticleType& t = ARTICLE_TYPES[ARTICLE_ADDON];
    if (read_addon_line(f, line, sizeof line)) load_addon_mesh(MESH_SLOT, line);
    if (read_addon_line(f, line, sizeof line)) load_addon_texture(TEXTURE_SLOT, line);
    if (read_addon_line(f, line, sizeof line)) t.size = static_cast<int8_t>(std::atoi(line));
    if (read_addon_line(f, line, sizeof line)) t.hit_points = static_cast<int8_t>(std::atoi(line));
    if (read_addon_line(f, line, sizeof line) && config.sound) sound_load(line, ADDON_SOUND_SLOT);
    if (read_addon_line(f, line, sizeof line)) t.jump = static_cast<int8_t>(std::atoi(line));
    std::fclose(f);
}
