#include "app/game.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "actors/actors.h"
#include "actors/human.h"
#include "actors/items.h"
#include "app/autoplay_driver.h"
#include "app/controls.h"
#include "app/frame_times.h"
#include "app/mission_start.h"
#include "app/player_screenshot.h"
#include "app/replay.h"
#include "app/settings.h"
#include "app/smooth_frames.h"
#include "screens/pause_screen.h"
#include "audio/sound.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/feedback.h"
#include "core/random.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "mission/mission.h"
#include "mission/missions.h"
#include "mission/world.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/pointer.h"
#include "platform/stop_signal.h"
#include "platform/window.h"
#include "render/device.h"
#include "render/effects.h"
#include "render/smooth_motion.h"
#include "render/world.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/hud.h"
#include "screens/menu.h"
#include "screens/options_screen.h"

AppGlobals app;

namespace {

bool clicked() { return (frame_command.ui.actions & UI_CLICK) != 0; }

struct Credit {
    int frame;
    float x, y;
    const char* text;
    uint8_t red, green, blue;
};

const Credit CREDITS[] = {
    {20, 130, 340, "team VORLEN presents", 255, 255, 255},
    {160, 60, 150, "GRAPHIC", 255, 255, 255},
    {180, 100, 180, "SAVELD", 255, 255, 255},
    {240, 380, 300, "PROGRAM", 255, 255, 255},
    {260, 420, 330, "darrow", 255, 255, 255},
    {410, 200, 230, "Stellgard", 255, 0, 0},
};

}  // namespace

int init_game() {
    game::srand(app.seed_given ? app.seed : uint32_t(std::time(nullptr)));

    // The sound device and the start-up sounds come up beside the graphics (take_sound_start).
    if (config.sound != 0) sound_start_begin();
    frame_times_step("sound");

    // The device and the start-up textures; on failure create_device has shown the message.
    if (!create_device(platform_state.window)) {
        release_device();
        take_sound_start(true);
        if (config.sound != 0) sound_end();
        return 0;
    }
    frame_times_step("graphics_and_textures");
    create_font(0, 18);
    frame_times_step("font");
    load_startup_meshes();
    frame_times_step("meshes");

    scan_addons();
    sort_addons();
    frame_times_step("addons");
    menu.addon_mode = 0;
    menu.other_top_row = 0;
    front.list_top_row = 0;
    front.list_fade = 0;

    show_pointer(0);

    clear_captions();
    front.hud_mode = 0;
    viewer.show_own_body = config.show_own_body != 0;

    front.demo_mission = OPENING_MISSION;
    front.mission_choice = -1;
    shell.sky_number = 1;
    if (app.opening_unseen) {
        // Its world start still runs, for the random draws and the state it leaves, but
        // nothing is made to show it: no textures, no block buffers.
        const WorldFeedback shown = feedback;
        feedback.load_texture = nullptr;
        feedback.create_block_buffer = nullptr;
        launch_mission(START_OPENING);
        feedback = shown;
    } else {
        launch_mission(START_OPENING);
    }
    frame_times_step("opening_mission");

    front.game_state = GAME_OPENING;
    front.opening_frame = 0;

    take_sound_start(false);
    return 1;
}

void take_sound_start(bool wait) {
    if (!sound_start_pending() || (!wait && !sound_start_done())) return;
    // A device that did not open turns sound off for the run; the player may have turned it
    // off meanwhile, which stays.
    if (!sound_start_finish()) {
        config.sound = 0;
        report_no_sound_device();
    }
}

void report_no_sound_device() {
    std::fprintf(stderr, "stellgard: sound is off: no audio device opened (%s); the game plays "
                         "on without sound\n",
                 sound_device_error()[0] ? sound_device_error() : "no reason given");
}

void message_loop() {
    front.running = 1;
    bool was_away = false;  // the last turn stood still in the background
    while (front.running) {
        // Ctrl+C or SIGTERM: stop as closing the window does, also while in the background.
        if (stop_signal_received()) {
            front.running = 0;
            break;
        }
        if (int event = poll_event()) {
            if (event == EVENT_QUIT) front.running = 0;
            continue;
        }
        if (!window_has_focus()) {
            set_relative_mouse(0);
            // The game stands still in the background; sleep until something happens.
            wait_for_event(10);
            was_away = true;
            continue;
        }
        if (was_away) restart_fps_count();
        was_away = false;
        take_sound_start(false);
        run_frame();
        ++app.frames_run;
        if (app.after_frame) app.after_frame();
        if (app.frame_limit > 0 && app.frames_run >= app.frame_limit) front.running = 0;
    }
}

void read_frame_input() {
    // The pointer is the player's on the pause screen, from where the screen puts it once the
    // look has let it go (turning the look off puts it at the centre).
    set_relative_mouse(front.game_state == GAME_PLAYING && !pause_screen.open);
    if (pause_screen.open && pause_screen.pointer_to_place) {
        pointer_set(PAUSE_POINTER_X, PAUSE_POINTER_Y);
        pause_screen.pointer_to_place = 0;
    }
    read_input_frame(&frame_input);
    if (replay_playing()) {
        // The recorded command, and no live keys for the screens that read them.
        frame_command = replay_frame(app.frames_run);
        frame_input = InputFrame{};
    } else {
        frame_command = build_frame_command(frame_input);
        autoplay_drive(&frame_command, frame_input);
    }
    screen_ui = frame_command.ui;
    replay_record_frame(frame_command);
}

// A frame of the pause screen (or of the options screen opened from it). The world stands
// still: no step, no end of frame, nothing aged or cleared; it is drawn as it stopped.
// Returns 0 when this frame is not paused and the world goes on.
int paused_frame() {
    if (front.game_state != GAME_PLAYING) {
        pause_screen.open = 0;
        return 0;
    }
    const uint32_t ui = frame_command.ui.actions;
    if (!pause_screen.open) {
        if (!(ui & UI_PAUSE)) return 0;
        open_pause_screen();
        return 1;
    }
    if (options_screen.open) {
        options_screen_frame(frame_command.ui, frame_input);  // Escape closes it, back to the pause
        return 1;
    }
    switch (pause_input(frame_command.ui)) {
    case PAUSE_RESUME: pause_screen.open = 0; break;
    case PAUSE_RESTART:
        pause_screen.open = 0;
        launch_mission(START_CHOSEN);
        break;
    case PAUSE_OPTIONS: {
        char settings[sizeof options_screen.saved_to];
        config_path(settings, sizeof settings);
        open_options_screen(settings);
        break;
    }
    case PAUSE_LEAVE:
        pause_screen.open = 0;
        return_to_menu();
        break;
    default: break;
    }
    return 1;
}

namespace {

// The game state whose work this frame does: the state the frame began in.
GameState frame_state;

// The game states' work once the world has moved (world_step calls it before the frame's
// end), then the Back action. Returns what the picture shows.
WorldMode after_moves() {
    const uint32_t ui = frame_command.ui.actions;
    switch (frame_state) {
    case GAME_OPENING:
        for (const Credit& c : CREDITS)
            if (front.opening_frame == c.frame)
                show_caption(c.x, c.y, 20, 20, c.text, c.red, c.green, c.blue);
        front.opening_frame += 1;
        if (front.opening_frame >= OPENING_FRAMES) return_to_menu();
        if (clicked() || (ui & UI_CONFIRM)) return_to_menu();
        break;
    case GAME_MISSION_SELECT:
        if (front.list_fade < 255) front.list_fade += 4;
        if (!options_screen.open) {
            menu_input(frame_command.ui);
        } else if (options_screen_frame(frame_command.ui, frame_input)) {
            frame_command.ui.actions &= ~UI_BACK;  // Escape closed the screen: the game goes on
        }
        break;
    case GAME_BRIEFING:
        if (clicked()) launch_mission(START_CHOSEN);
        break;
    case GAME_PLAYING: {
        // The world fades the picture out once the result is known; then the result shows.
        const bool decided = mission_state.mission_result == MISSION_SUCCESS ||
                             mission_state.mission_result == MISSION_FAILURE;
        if (decided && mission_state.play_fade > 510) front.game_state = GAME_RESULT;
        break;
    }
    case GAME_RESULT:
        if (clicked()) return_to_menu();
        break;
    default: break;
    }
    // Back, before the frame's end as everything else here: a return to the list clears the
    // captions and starts a demo without a player, so the frame's end finds nothing to age and
    // keeps the look scale the mission start set, as if Back had come after it.
    if (frame_command.ui.actions & UI_BACK) {
        if (front.game_state == GAME_MISSION_SELECT)
            front.running = 0;
        else
            return_to_menu();
    }
    return world_mode_of(front.game_state);
}

void frame_picture() {
    smooth_frame_taken();
    if (!app.skip_drawing) draw_frame_picture(front.last_frame_time + FRAME_MS);
    if (!app.headless && (frame_command.ui.actions & UI_SCREENSHOT)) save_player_screenshot();
}

// The game state's work before the world moves, then the world's step with the rest of it.
void step_game_state(const FrontWork& work) {
    frame_state = front.game_state;
    StepOptions step{world_mode_of(frame_state)};
    step.front = &work;
    switch (frame_state) {
    case GAME_OPENING: step.opening_frame = front.opening_frame; break;
    case GAME_MISSION_SELECT: step.focus_human = front.demo_focus_human; break;
    case GAME_PLAYING: {
        // The interface keys, then the world with the player's command. The pointer goes back
        // to the centre, where the next frame's look counts are measured from.
        const uint32_t ui = frame_command.ui.actions;
        if (ui & UI_HUD_MODE) {
            front.hud_mode += 1;
            if (front.hud_mode >= 3) front.hud_mode = 0;
        }
        if (ui & UI_RESTART) launch_mission(START_CHOSEN);
        pointer_set(320, 240);
        break;
    }
    default: break;
    }
    world_step(frame_command.player, step);
}

}  // namespace

// A frame: the input, then the pause screen's frame, or the game state's frame, whose
// world_step runs the state's work after the moves and the picture at their places; then the
// pacing.
void run_frame() {
    read_frame_input();
    if (paused_frame()) {
        frame_picture();
    } else {
        static const FrontWork work = {after_moves, frame_picture};
        step_game_state(work);
    }
    smooth_frame_done();
    pace_frame();
    count_fps();
}

void game_state_frame() {
    static const FrontWork work = {after_moves, nullptr};
    step_game_state(work);
}

void launch_mission(MissionStartMode mode) {
    smooth_snap();  // a new world: nothing is drawn moving in from the last one
    int failed = start_mission(mode);
    // Each file that could not be opened is reported, and the game ends after this frame.
    if (failed & START_NO_BLOCK_MAP) show_message_box("error", "block data open failed");
    if (failed & START_NO_POINTS) show_message_box("error", "point data open failed");
    if (failed) front.running = 0;
}

int start_listed_mission(int row) {
    front.running = 1;
    menu.addon_mode = 0;
    select_mission(row);
    if (front.running) launch_mission(START_CHOSEN);
    return front.running;
}

void return_to_menu() {
    shell.sky_number = 0;
    front.demo_mission = LAST_LIST_DEMO_ROW - game::rand() % LIST_DEMO_ROWS;
    front.mission_choice = -1;
    menu.hover = MENU_HOVER_NOT_READ;
    launch_mission(START_LIST_DEMO);
    front.game_state = GAME_MISSION_SELECT;
    front.list_fade = 0;  // the list keeps its top row and fades in again
    update_scrollbar();
    clear_captions();
}

void pace_frame() {
    uint32_t target = front.last_frame_time + FRAME_MS;
    int r = int32_t(target - clock_now());
    // The first frame (no previous time stamp) neither waits nor touches the credit.
    if (front.last_frame_time != 0) {
        if (r > 0) {
            if (front.pace_credit + r < FRAME_MS) {
                front.pace_credit += r;
            } else {
                if (smooth_frames_on()) {  // pictures in between, then the rest of the wait
                    smooth_pictures_until(target);
                    r = int32_t(target - clock_now());
                }
                if (r >= 10) clock_sleep(uint32_t(r - 2));
                while (int32_t(clock_now() - target) < 0) clock_sleep(0);
            }
        } else {
            front.pace_credit += r;
            if (front.pace_credit < -FRAME_MS) front.pace_credit = -FRAME_MS;
        }
    }
    front.last_frame_time = clock_now();
}

void restart_fps_count() {
    front.fps_frames = 0;
    front.fps_window_start = clock_now();
}

void count_fps() {
    front.fps_frames += 1;
    uint32_t now = clock_now();
    if (now >= front.fps_window_start + 1000) {
        front.fps = front.fps_frames;
        front.fps_frames = 0;
        front.fps_window_start = now;
    }
}

void shutdown_game() {
    take_sound_start(true);
    show_pointer(1);
    if (config.sound != 0) {
        sound_end();
        unload_sound_library();
    }
    release_meshes();
    release_block_map();
    release_font(0);
    release_device();
}
