// Entry point of the game program: options, the data and player's folders, configuration,
// window, start-up, the frame loop and shutdown. Every failed start exits with a non-zero
// status and says on stderr what it tried.
#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/addon_scan.h"
#include "app/autoplay_driver.h"
#include "core/config_file.h"
#include "platform/message_box.h"
#include "app/frame_times.h"
#include "app/front_feedback.h"
#include "app/game.h"
#include "app/options.h"
#include "app/replay.h"
#include "app/report.h"
#include "app/state_dump.h"
#include "audio/sound.h"
#include "core/config.h"
#include "core/file_write.h"
#include "core/shell.h"
#include "mission/mission.h"
#include "platform/clock.h"
#include "platform/game_folders.h"
#include "platform/gamepad.h"
#include "platform/stop_signal.h"
#include "platform/window.h"
#include "render/device.h"
#include "render/gfx.h"
#include "render/looks.h"
#include "render/picture_target.h"
#include "render/visibility.h"
#include "render/startup_prefetch.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/menu.h"

namespace {

constexpr char NO_DISPLAY[] =
    "stellgard: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
    "use --headless --frames N to run without one\n";

void close_platform() {
    close_gamepads();
    destroy_window();
    SDL_Quit();
}

// --addon FILE: its briefing at once, as if its row of the add-on list had been clicked; a
// headless run (which has no click to leave the briefing) starts the mission at once too.
int start_addon_file(const char* path, bool at_once) {
    front.running = 1;
    select_addon_file(path);
    if (at_once && front.running) launch_mission(START_CHOSEN);
    return front.running;
}

// The add-on file named on the command line (from the folder the game was started in, or
// else from the game folder, or else from the player's folder) as a path inside the game
// folder or the player's folder (which the game's paths reach too); "" when it lies outside.
std::string addon_in_game_folder(const std::filesystem::path& started_in, const char* file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path given(file);
    const fs::path roots[2] = {fs::canonical(".", ec), fs::path(player_folder())};
    fs::path full = given.is_absolute() ? given : started_in / given;
    for (const fs::path& root : roots)
        if (!fs::exists(full, ec) && !root.empty()) full = root / given;
    for (const fs::path& root : roots) {
        if (root.empty()) continue;
        fs::path inside = fs::weakly_canonical(full, ec).lexically_relative(root);
        if (!ec && !inside.empty() && *inside.begin() != "..") return inside.string();
    }
    return "";
}

// The player's options of config.dat that the platform, graphics and sound layers apply.
void apply_player_options() {
    platform_state.keys_by_position = config.key_by_position != 0;
    platform_state.integer_scale = config.integer_scale != 0;
    platform_state.render_scale = render_scale_percent(config.render_scale);
    gfx_set_vsync(config.vsync != 0);
    gfx_set_texture_filter(config.texture_filter);
    gfx_set_anti_aliasing(config.anti_aliasing);
    gfx_set_gamma(config.gamma);
    sound_set_master_volume(config_volume_percent(config.volume));
}

// A video driver that shows nothing (SDL falls back to one when the display named in DISPLAY
// cannot be reached) would run the game invisibly: refused, --headless is for that.
bool real_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
        return true;
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "stellgard: cannot open the display (DISPLAY=%s, WAYLAND_DISPLAY=%s): only "
                 "the '%s' video driver started, which shows nothing; start the game on a "
                 "desktop, or use --headless --frames N to run without one\n",
                 x ? x : "", wl ? wl : "", driver ? driver : "none");
    return false;
}

// Started from a desktop menu nobody reads stderr: the same news in a message box.
void show_no_data_pack(const char* searched) {
    char text[2600];
    std::snprintf(text, sizeof text,
                  "No data pack found (config.dat and data/). Looked in:\n%s"
                  "Use --dir DIR or install the data pack.",
                  searched);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Stellgard", text, nullptr);
}

// The files the run writes as it goes (--dump-state, --dump-digests, --picture-digests,
// --frame-times), each whole or not at all: it appears under its name once the run is over and
// every byte of it is on disk; an older file of that name stays until then.
FileWriter dump_state_writer, dump_digest_writer, picture_digest_writer, frame_times_writer;
FILE* dump_state_file = nullptr;
FILE* dump_digest_file = nullptr;

// Written after every frame, so line N holds the state after frame N.
void dump_frame_state() {
    std::string line = state_dump_json(app.frames_run).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (dump_state_file) std::fprintf(dump_state_file, "%s\n", line.c_str());
    if (dump_digest_file)
        std::fprintf(dump_digest_file, "%d %016llx\n", app.frames_run,
                     static_cast<unsigned long long>(text_digest(line)));
}

bool timing_frames = false;

// --picture-digests: one line per drawn frame, the frame number and a digest of the picture,
// so two builds that must draw the same can be compared frame by frame.
FILE* picture_digest_file = nullptr;
int pictures_seen = 0;
uint32_t picture[640 * 480];
// A picture drawn at another size (a render scale): resized when its size changes.
std::vector<uint32_t> scaled_picture;

void write_picture_digest() {
    if (gfx.stats.frames == pictures_seen) return;  // no new picture this frame
    pictures_seen = gfx.stats.frames;
    uint64_t h = 0;
    if (gfx_read_pixels(picture)) {
        h = bytes_digest(picture, sizeof picture);
    } else {
        int w = 0, ht = 0;
        gfx_picture_size(&w, &ht);
        scaled_picture.resize(size_t(w) * size_t(ht));
        gfx_read_picture(scaled_picture.data(), w, ht);
        h = bytes_digest(scaled_picture.data(), scaled_picture.size() * sizeof(uint32_t));
    }
    std::fprintf(picture_digest_file, "%d %016llx\n", app.frames_run,
                 static_cast<unsigned long long>(h));
}

void after_frame() {
    if (dump_state_file || dump_digest_file) dump_frame_state();
    if (picture_digest_file) write_picture_digest();
    if (timing_frames) frame_times_after_frame();
}

FILE* open_dump(FileWriter* w, const char* path) {
    char reason[WRITE_PATH_MAX + 100];
    if (file_writer_open(w, path, reason, sizeof reason)) return w->stream;
    std::fprintf(stderr, "stellgard: %s\n", reason);
    return nullptr;
}

// Every file the run wrote, under its name; false after one line for each that failed.
bool commit_dumps() {
    bool ok = true;
    for (FileWriter* w : {&dump_state_writer, &dump_digest_writer, &picture_digest_writer,
                          &frame_times_writer}) {
        char reason[WRITE_PATH_MAX + 100];
        if (w->stream && !file_writer_commit(w, reason, sizeof reason)) {
            std::fprintf(stderr, "stellgard: %s\n", reason);
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    install_front_feedback();
    Options opts;
    char error[200];
    if (!parse_options(argc, argv, &opts, error, sizeof error)) {
        std::fprintf(stderr, "stellgard: %s\n%s", error, USAGE_TEXT);
        return 2;
    }
    if (opts.help) {
        std::fputs(USAGE_TEXT, stdout);
        return stdout_written("stellgard") ? 0 : 1;
    }
    if (opts.version) {
        std::printf("stellgard %s\n", STELLGARD_VERSION);
        return stdout_written("stellgard") ? 0 : 1;
    }
    timing_frames = opts.frame_times != nullptr;
    if (timing_frames) frame_times_begin(opts.frames);
    FILE* frame_times_file = nullptr;
    // Dump files are named from the working directory the game was started in.
    if (opts.dump_state && !(dump_state_file = open_dump(&dump_state_writer, opts.dump_state)))
        return 1;
    if (opts.dump_digests &&
        !(dump_digest_file = open_dump(&dump_digest_writer, opts.dump_digests)))
        return 1;
    if (opts.frame_times && !(frame_times_file = open_dump(&frame_times_writer, opts.frame_times)))
        return 1;
    if (opts.picture_digests &&
        !(picture_digest_file = open_dump(&picture_digest_writer, opts.picture_digests)))
        return 1;
    if (opts.no_cull) set_world_culling(false);
    if (dump_state_file || dump_digest_file || timing_frames || picture_digest_file)
        app.after_frame = after_frame;
    std::error_code cwd_error;
    const std::filesystem::path started_in = std::filesystem::current_path(cwd_error);
    // Replay files are named from the working directory too: read one whole before anything
    // starts, and name the one to record in full.
    ReplayStart replay{};
    if (opts.replay && !replay_load(opts.replay, &replay, error, sizeof error)) {
        std::fprintf(stderr, "stellgard: %s\n", error);
        return 1;
    }
    std::string record_path = opts.record ? (started_in / opts.record).string() : "";
    if (!find_data_folder(opts.dir)) {
        if (!opts.headless && display_available()) show_no_data_pack(folders.searched);
        return 1;
    }
    if (chdir(folders.data) != 0) {
        std::fprintf(stderr, "stellgard: cannot enter the game folder %s: %s; use --dir with "
                             "the folder that holds config.dat and data/, or install the data "
                             "pack\n",
                     folders.data, std::strerror(errno));
        return 1;
    }
    // Without --dir the player's files live in the player's own folder, never in the data.
    if (!opts.dir) open_player_folder();
    catch_stop_signals();
    app.headless = opts.headless;
    // Nobody sees a headless picture: it is made only to run the drawing code (--draw-headless).
    app.skip_drawing = opts.headless && !opts.draw_headless;
    use_texture_headers_only(app.skip_drawing != 0);  // and its textures need no pixels
    app.frame_limit = opts.frames;
    app.seed_given = opts.seed_given;
    app.seed = opts.seed;
    platform_state.message_boxes = !opts.headless;

    char config_file[FOLDER_PATH_MAX + 16];
    config_path(config_file, sizeof config_file);
    if (!read_config(config_file, message_box_report)) {
        std::fprintf(stderr, "stellgard: cannot read %s (game folder %s); use --dir or install "
                             "the data pack\n",
                     config_file, folders.data);
        return 1;
    }
    if (opts.full_screen >= 0) config.full_screen = uint8_t(opts.full_screen);
    if (opts.nosound) config.sound = 0;
    if (opts.difficulty >= 0) config.difficulty = uint8_t(opts.difficulty);
    if (opts.texture_filter >= 0) config.texture_filter = uint8_t(opts.texture_filter);
    if (opts.anti_aliasing >= 0) config.anti_aliasing = uint8_t(opts.anti_aliasing);
    if (opts.gamma >= 0) config.gamma = uint8_t(opts.gamma);
    if (opts.render_scale >= 0) config.render_scale = uint8_t(opts.render_scale);
    if (opts.fov >= 0) config.field_of_view = uint8_t(opts.fov);
    if (opts.smooth) config.smooth_motion = 1;
    if (opts.frame_cap >= 0) config.frame_cap = uint8_t(opts.frame_cap);
    std::string addon;
    int mission = opts.mission;
    bool addon_at_once = opts.headless != 0;
    if (replay_playing()) {
        // The recorded start: seed, settings that change the world, mission or add-on.
        apply_replay_settings(replay);
        app.seed_given = 1;
        app.seed = replay.seed;
        app.frame_limit = replay_frame_count();
        mission = replay.mission;
        addon = replay.addon;
        addon_at_once = mission == REPLAY_ADDON_AT_ONCE;
        if (addon_at_once) mission = -1;
    } else if (opts.record && !app.seed_given) {
        app.seed_given = 1;  // the clock's seed, kept in the file
        app.seed = uint32_t(std::time(nullptr));
    }
    apply_player_options();
    if (opts.addon) {
        addon = addon_in_game_folder(started_in, opts.addon);
        if (addon.empty()) {
            std::fprintf(stderr, "stellgard: %s is not a file inside the game folder\n", opts.addon);
            return 1;
        }
    }
    int scale = opts.scale_given ? opts.scale
                : config.window_scale > MAX_SCALE ? MAX_SCALE
                : config.window_scale > 0 ? config.window_scale : 1;

    if (opts.headless) {
        use_virtual_clock(1000);
        use_null_sound(1);
    } else {
        if (!display_available()) {
            std::fputs(NO_DISPLAY, stderr);
            return 1;
        }
        // The start-up files are decoded while SDL, the window and the GL context come up.
        begin_startup_prefetch(app.skip_drawing != 0);
        if (!init_video()) {
            std::fprintf(stderr, "stellgard: cannot open the display (%s); "
                                 "use --headless --frames N to run without one\n",
                         SDL_GetError());
            return 1;
        }
        if (!real_display()) {
            close_platform();
            return 1;
        }
        gfx_set_window_attributes();
        if (!create_window(config.full_screen, scale, gfx_window_flags())) {
            std::fprintf(stderr, "stellgard: cannot create the window: %s\n", SDL_GetError());
            close_platform();
            return 1;
        }
        // The first start opens the largest whole multiple of 640 x 480 that fits the desktop
        // with the window's frame, and keeps it in the player's config.dat (where the options
        // screen's WINDOW SCALE, or --scale, sets it back to 1).
        if (folders.first_start && !opts.scale_given && config.window_scale == 0 &&
            !config.full_screen) {
            int fitting = scale_fitting_desktop_with_frame();
            if (fitting > 1) {
                set_window_scale(fitting);
                config.window_scale = uint8_t(fitting);
                char why[WRITE_PATH_MAX + 200];
                if (!write_config_byte(config_file, config_field_index("window_scale"), fitting,
                                       why, sizeof why))
                    std::fprintf(stderr, "stellgard: warning: cannot keep the window scale: %s\n",
                                 why);
            }
        }
        // Timed frames follow each other unpaced on the virtual clock, as in a headless run.
        if ((timing_frames && !opts.paced) || picture_digest_file) use_virtual_clock(1000);
        if (timing_frames) frame_times_platform_ready();
        init_gamepads();  // without controller support the game plays on keys and mouse
    }

    // A mission or add-on named on the command line (or in the replay) starts at once.
    app.opening_unseen = mission >= 0 || !addon.empty();
    set_addon_scan_verbose(opts.verbose != 0);
    if (!init_game()) {
        close_platform();
        return 1;
    }
    if (replay_playing() && replay_start_now(0, 0, nullptr).addon_list != replay.addon_list) {
        std::fprintf(stderr, "stellgard: %s: recorded with other add-on missions than the game "
                             "folder holds\n", opts.replay);
        shutdown_game();
        close_platform();
        return 1;
    }
    if ((mission >= 0 && !start_listed_mission(mission)) ||
        (!addon.empty() && !start_addon_file(addon.c_str(), addon_at_once))) {
        shutdown_game();
        close_platform();
        return 1;
    }
    frame_times_step("chosen_mission");
    if (opts.autoplay) autoplay_driver_begin(mission < 0 && addon.empty(), opts.headless != 0);
    if (opts.record &&
        !replay_record_open(record_path.c_str(), replay_start_now(app.seed, !addon.empty() && addon_at_once ? REPLAY_ADDON_AT_ONCE : mission,
                                          addon.c_str()),
                            error, sizeof error)) {
        std::fprintf(stderr, "stellgard: cannot record: %s\n", error);
        shutdown_game();
        close_platform();
        return 1;
    }
    if (!replay_playing() || replay_frame_count() > 0) message_loop();
    int status = 0;
    if (replay_recording() && !replay_record_close(state_digest(), error, sizeof error)) {
        std::fprintf(stderr, "stellgard: %s: %s\n", record_path.c_str(), error);
        status = 1;
    }
    if (replay_playing() && state_digest() != replay_final_digest()) {
        std::fprintf(stderr, "stellgard: %s: the replay ended in another state than recorded "
                             "(digest %016llx, recorded %016llx)\n", opts.replay,
                     static_cast<unsigned long long>(state_digest()),
                     static_cast<unsigned long long>(replay_final_digest()));
        status = 3;
    }
    // A run with a frame limit reports how it ended (window walk-throughs read it too).
    if (opts.headless || app.frame_limit > 0) {
        std::printf("%s\n", state_report().c_str());
        // Out before anything at exit can end the process.
        if (!stdout_written("stellgard")) status = status ? status : 1;
    }
    // A failed write is reported with the file's commit below.
    if (frame_times_file) frame_times_write(frame_times_file);
    shutdown_game();
    close_platform();
    if (!commit_dumps()) status = status ? status : 1;
    if (!stdout_written("stellgard")) status = status ? status : 1;
    return status;
}
