#pragma once
// The world's two entry points. Every game state, the scenario runner, replays, the tests and
// the benchmarks step the world only through world_step and reset it only through
// world_reset, so what a test sees is what the player gets.
//
// Where the state lives, by lifetime (each struct's comment says when it is wiped):
//   whole run      `run` (the frame counter), `skins` (the skin texture slots),
//                  `point_file` and `loaded_map` (the loaded point file and block map: a mission start
//                  loads them anew, and a file it cannot open leaves them as they were; the
//                  blocks' entry hints are never cleared), the add-on article's row of the
//                  article table, the random generator (seeded, never reset) and the
//                  configuration;
//   across missions `shell` (the briefing's settings for the mission it starts: sky, extra
//                  collision, dark mission), `viewer` (own body shown, camera
//                  offsets and memory), `hud` (the captions: the front end clears them on a
//                  return to the list);
//   per mission    `mission_state` (player, result, mission timers, fade, camera, view mode, scope,
//                  look scale, statistics), wiped whole at every mission start; and the pools
//                  `actor_pools`, `ai_pool`, `shot`, `effect_pools`, which a mission start empties: each slot is
//                  freed and keeps the rest of what it held (a new human takes over the old
//                  arm pitch), the AI slots go back on patrol.
//
// world_reset(WORLD_RUN) wipes every struct above except the generator and the
// configuration, WORLD_RUN_KEEP_MAP all of them but loaded_map (releasing nothing), and
// WORLD_MISSION wipes mission_state (keeping player_index until the new points place the player),
// empties the pools and releases the block map's textures and buffers. The front end's state
// (screens/front.h: the game state, the screens, pacing) is not the world's: no reset touches
// it.
#include <cstdint>

#include "core/command.h"
#include "core/constants.h"

enum WorldScope {
    WORLD_MISSION,  // what a mission start clears before it loads the next mission
    WORLD_RUN,      // every struct, as in a newly started program (the scenario runner, tests)
    // As WORLD_RUN, but the block map stays loaded with its textures and vertex buffers: the
    // render tests build their scenes on pictures the graphics device holds for a whole suite.
    WORLD_RUN_KEEP_MAP,
};
void world_reset(WorldScope scope);

// Which part of the world runs in a frame (the game state decides).
enum WorldMode {
    WORLD_OPENING,    // the opening demo: AI, effects, humans, bullets, pickups, its camera
    WORLD_MENU_DEMO,  // behind the mission list: AI and humans, the camera on one of them
    WORLD_STILL,      // briefing and result screens: nothing moves
    WORLD_PLAY,       // a mission being played
};

// The commands of scripted humans (the scenario runner) for one step: each human's controls
// bits (-1: he keeps the bits he has) and the view's look counts.
struct ScriptedCommands {
    int controls[MAX_HUMANS];
    int8_t look_dx, look_dy;
};

struct StepOptions {
    WorldMode mode;
    bool player = true;  // apply the player's command (the scenario runner scripts humans)
    bool ai = true;      // the computer-played humans think
    bool events = true;  // the mission's rules and event chains run (no points: none)
    int opening_frame = 0;  // WORLD_OPENING: frames since the opening began (its camera drift)
    int focus_human = -1;   // WORLD_MENU_DEMO: the human the camera follows, -1 none
    const ScriptedCommands* scripted = nullptr;  // given before the step's own work
};

// One frame of the world in the given mode. The frame's end (world_end_frame) follows the
// game state's own work (timers, state changes).
void world_step(const PlayerCommand& cmd, const StepOptions& options);
// The end of every frame in every mode: captions age, the frame counter advances, the scope
// is switched off where it cannot stay on and the look scale follows it.
void world_end_frame();
// Before the frame's picture, shown: the mode of what the picture shows (the game state at
// the frame's end). On a drawn frame of the opening or of play, the particles' draw order,
// farthest first (effect_pools.particle_order), which drawing reads.
void world_before_picture(WorldMode shown);
// After the frame's picture (drawn or not: only frame skip decides): the damage flash of a
// shown frame of play is cleared.
void world_after_picture(WorldMode shown);
