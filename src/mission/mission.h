#pragma once
// Mission start-up (loading a mission's files and filling the pools) and the mission's
// rules and event chains.
#include <cstdint>

#include "actors/human.h"
#include "mission/mission_files.h"

// The whole run: which texture slot holds each skin. Every mission start releases the skin
// textures and loads those its humans wear; wiped (to -1) by world_reset(WORLD_RUN).
struct SkinGlobals {
    int8_t texture_slot[SKIN_COUNT];  // -1 = not loaded, else texture slot 20..29
    SkinGlobals() {
        for (int8_t& slot : texture_slot) slot = -1;
    }
};
extern SkinGlobals skins;

// Files start_mission could not open; the mission starts all the same, without them.
enum StartFailure { START_NO_BLOCK_MAP = 1, START_NO_POINTS = 2 };

// What a mission is started for: to be played, or as a demo nobody plays (the opening, or the
// demo behind the mission list, whose weapons lying about settle once before the list shows
// it). A demo's points place a player as a mission's do; the demo then has none.
enum MissionStartKind { MISSION_START_PLAY, MISSION_START_OPENING, MISSION_START_LIST_DEMO };

// Resets the world for a mission, loads its files, its sky, the humans and things its points
// place and their skins. Returns 0, or the StartFailure bits of the files that could not be
// opened. For a demo, *demo_human (when given) is the human the points made the player.
int start_mission_files(const MissionFiles& files, MissionStartKind kind = MISSION_START_PLAY,
                        int* demo_human = nullptr);

// One check of the mission's rules and event chains (world_reset clears the chain timers).
void update_mission_events();
// Humans up (neither free nor dead) on another side than the player's: the mission is won
// when none is left. With no player, every human up counts.
int hostiles_left();
void tick_mission_message();
