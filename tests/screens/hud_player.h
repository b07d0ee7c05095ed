#pragma once
// The state the tests of the in-game display start from: the world wiped but its map kept,
// the front end playing with the picture faded in and the frame rate at full speed, the
// configuration's defaults, no message or caption, and human 0 the player: ready, fine,
// unhurt this frame, holding a sub-machine gun.
#include "actors/actors.h"
#include "core/captions.h"
#include "core/config.h"
#include "core/shell.h"
#include "map/points.h"
#include "mission/world.h"
#include "screens/front.h"

inline void player_in_play(int hud_mode, int first_person) {
    world_reset(WORLD_RUN_KEEP_MAP);
    front_reset();
    front.game_state = GAME_PLAYING;
    mission_state.player_index = 0;
    mission_state.play_fade = 255;
    front.fps = 33;
    front.hud_mode = hud_mode;
    config = Config{};
    mission_state.first_person = first_person;
    mission_state.scope_on = 0;
    point_file.current_message = -1;
    clear_captions();
    Human& p = actor_pools.humans[0];
    p = Human{};
    p.state = HUMAN_READY;
    p.hit_points = 100;
    p.hit_direction = -180;
    p.weapon[0] = WEAPON_MP5;
}
