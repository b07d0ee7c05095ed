#pragma once
// The world's doors. The game states (app/game.cpp), the scenario runner, the replays, the
// autoplayer's runs, the tests of whole frames and the benchmarks of whole frames move the
// world only through world_step, one whole frame each (the frame's end and the picture's
// world work included), and wipe it only through world_reset. A mission start
// (start_mission_files, mission/mission.h) fills it from a mission's files; the tests of one
// subsystem call that subsystem.
//
// Where the state lives, one struct per lifetime and what it holds (each struct's own comment
// gives the details):
//   run            the frame counter; wiped only by world_reset(WORLD_RUN).
//   skins          the skin texture slots; every mission start reloads the skins it needs,
//                  wiped only by world_reset(WORLD_RUN).
//   point_file     the loaded point file and its messages; each mission start loads its own
//                  over it (a file it cannot open leaves the previous one), wiped only by
//                  world_reset(WORLD_RUN).
//   loaded_map     the loaded block map; each mission start releases its textures and buffers
//                  and loads its own over it (the blocks' entry hints are never cleared), wiped
//                  by world_reset(WORLD_RUN) but kept by WORLD_RUN_KEEP_MAP.
//   random_state   the random generator; seeded, never wiped.
//   config         the configuration; never wiped.
//   shell          the briefing's settings for the mission it starts (sky, extra collision,
//                  dark mission); kept by a mission start, wiped by world_reset(WORLD_RUN).
//   viewer         own body shown, the camera's offsets and memory; kept by a mission start,
//                  wiped by world_reset(WORLD_RUN).
//   hud            the captions; kept by a mission start (the front end clears them on a
//                  return to the list), wiped by world_reset(WORLD_RUN).
//   mission_state  the player, result, mission timers, fade, camera, view mode, scope, look
//                  scale and statistics; wiped whole at every mission start (player_index kept
//                  until the new points place the player).
//   actor_pools    humans, grenades, pickups and articles; emptied at every mission start
//                  (each slot freed, keeping the rest of what it held: a new human takes over
//                  the old arm pitch).
//   ai_pool        the AI slots, one per human; at every mission start each goes back on
//                  patrol with no waits.
//   shot           bullets and noises; emptied at every mission start.
//   effect_pools   particles and decals; emptied at every mission start.
// The add-on article's row of the article table lives for the whole run as well (wiped by
// world_reset(WORLD_RUN)).
//
// world_reset(WORLD_MISSION) is the mission start's wipe above (it also releases the block
// map's textures and buffers); WORLD_RUN wipes every struct but random_state and config;
// WORLD_RUN_KEEP_MAP does the same but keeps loaded_map (releasing nothing). The front end's
// state (screens/front.h: the game state, the screens, pacing) is not the world's: no reset
// touches it.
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
    WORLD_PLAY,       // a mission being played, and the picture's fade in and out of it
};

// The commands of scripted humans (the scenario runner) for one step: each human's controls
// bits (-1: he keeps the bits he has) and the view's look counts.
struct ScriptedCommands {
    int controls[MAX_HUMANS];
    int8_t look_dx, look_dy;
};

// The front end's part of a frame, which the step runs at its place in the frame. A step
// without it (the scenario runner, the tests, the benchmarks) is the same frame with no
// screens: its picture shows the mode it stepped.
struct FrontWork {
    // Once the world has moved, before the frame's end: the game state's own work (its
    // timers and captions, a mission started or left, the next game state, the Back action).
    // Returns the mode of what the frame's picture shows, the game state the work left.
    WorldMode (*after_moves)();
    // The frame's picture, on each frame frame skip shows, whether or not anything is really
    // drawn: the world stands as the picture shows it (particles ordered, the damage flash
    // still up).
    void (*picture)();
};

struct StepOptions {
    WorldMode mode;
    bool player = true;  // apply the player's command (the scenario runner scripts humans)
    bool ai = true;      // the computer-played humans think
    bool events = true;  // the mission's rules and event chains run (no points: none)
    int opening_frame = 0;  // WORLD_OPENING: frames since the opening began (0: its camera
                            // starts at the opening's first view; then it drifts)
    int focus_human = -1;   // WORLD_MENU_DEMO: the human the camera follows, -1 none
    const ScriptedCommands* scripted = nullptr;  // given before the step's own work
    const FrontWork* front = nullptr;
};

// One whole frame of the world, in this order: the scripted commands; the mode's moves
// (WORLD_PLAY: the player's command, AI, effects, humans, grenades, bullets, pickups,
// articles, camera, the mission message, the rules; then the fade, which runs to 255 and on
// to 510 once the result is known); the front end's after_moves; the frame's end (captions
// age, the frame counter advances, the scope is switched off where it cannot stay on and the
// look scale follows it); then, on a frame frame skip shows, the particles' draw order for a
// picture of the opening or of play (effect_pools.particle_order), the front end's picture, and the end
// of the damage flash that a picture of play has shown.
void world_step(const PlayerCommand& cmd, const StepOptions& options);
