/*
 * Fills a freshly wiped world from a mission's map and point files. Points become humans, weapons
 * and articles in actor_pools, and the skin loader then walks those humans to learn which textures
 * are needed, so it has to run after spawning. A map or point file that fails to load sets a bit
 * in the returned mask but does not stop the start; spawning goes on with whatever point_file
 * holds.
 */
#include <cstdio>
#include <cstring>

#include "actors/actors.h"
#include "actors/items.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/feedback.h"
#include "core/random.h"
#include "core/shell.h"
#include "core/slots.h"
#include "map/block_map.h"
#include "map/points.h"
#include "mission/mission.h"
#include "mission/world.h"

SkinGlobals skins;

namespace {


// The old sky is released before the number is tested, so sky number 0 leaves no texture from the
// previous mission.
void load_sky() {
    world_release_texture(TEX_SKY);
    if (shell.sky_number == 0) return;
    char path[64];
    std::snprintf(path, sizeof path, "./data/sky/sky%d.bmp", shell.sky_number);
    world_load_texture(TEX_SKY, path, ALL_MIP_LEVELS);
}

// The point gives the place, and the setup point linked through param1 gives type and team. An
// early return leaves the point's number as it was.
void spawn_human_at(Point& p, bool without_second) {
    int setup = point_link(p.param1);
    if (setup < 0) return;  // no setup point: nobody stands here
    const Point& s = point_file.points[setup];
    int8_t type = static_cast<int8_t>(s.param1);
    int8_t team = static_cast<int8_t>(s.param2);
    if (type < 0 || type >= HUMAN_TYPE_COUNT) return;

    // Drawn in separate statements because C++ does not fix the order in which arguments are
    // evaluated, and the same seed must give the same start. Position shifts by at most 0.01 in x
    // and z (100 * 0.0001), the angle by at most 0.8 degrees.
    int r1 = game::rand();
    int r2 = game::rand();
    int r3 = game::rand();
    int slot = spawn_human(p.x + (r3 % 201 - 100) * 0.0001f, p.y + 0.01f,
                           p.z + (r2 % 201 - 100) * 0.0001f,
                           p.angle + (r1 % 161 - 80) * 0.00017453289f, type, team, -1, -1,
                           p.param2);
    // A full pool leaves the point without a human (number -1: its event chains wait) and, on
    // the player's point, the mission without a player.
    if (slot >= 0 && without_second) {
        Human& h = actor_pools.humans[slot];
        h.weapon[1] = WEAPON_NONE;
        h.rounds[1] = 0;
        h.spare[1] = 0;
    }
    // Number 0 marks the player's point. It must be tested before the next line replaces the
    // number with the pool slot.
    if (p.number == 0) mission_state.player_index = slot;
    p.number = static_cast<int16_t>(slot);
}

void spawn_weapon_at(const Point& p) {
    if (p.param1 < 0 || p.param1 >= WEAPON_COUNT) return;
    int slot = spawn_pickup(p.x, p.y, p.z, p.angle, static_cast<uint8_t>(p.param1), 0,
                            static_cast<uint8_t>(p.param2), 0, 0, 0);
    if (slot < 0) return;
    // The point gives the total; load one magazine from it.
    WeaponPickup& w = actor_pools.pickups[slot];
    // With a magazine of 30, a total of 100 becomes 30 loaded and 70 spare; a total of 20 becomes
    // 20 loaded and none spare.
    int total = w.spare;
    int magazine = weapon_spec_of(w.weapon).magazine;
    if (total >= magazine) {
        w.rounds = static_cast<uint8_t>(magazine);
        w.spare = static_cast<uint8_t>(total - magazine);
    } else {
        w.rounds = static_cast<uint8_t>(total);
        w.spare = 0;
    }
}

void spawn_random_weapon_at(const Point& p) {
    // An odd draw picks param2, an even one param1. The draw comes before the range check, so a
    // bad weapon number still advances the random sequence.
    int r = game::rand();
    int weapon = (r & 1) ? p.param2 : p.param1;
    if (weapon < 0 || weapon >= WEAPON_COUNT) return;
    int magazine = WEAPON_SPECS[weapon].magazine;
    spawn_pickup(p.x, p.y, p.z, p.angle, static_cast<uint8_t>(weapon),
                 static_cast<uint8_t>(magazine), static_cast<uint8_t>(2 * magazine), 0, 0, 0);
}

void spawn_from_points() {
    int count = point_file.point_count;
    if (count < 0) count = 0;
    if (count > MAX_POINTS) count = MAX_POINTS;
    for (int i = 0; i < count; i++) {
        Point& p = point_file.points[i];
        switch (p.kind) {
            case POINT_HUMAN: spawn_human_at(p, false); break;
            case POINT_HUMAN_NO_SECOND: spawn_human_at(p, true); break;
            case POINT_WEAPON: spawn_weapon_at(p); break;
            case POINT_RANDOM_WEAPON: spawn_random_weapon_at(p); break;
            case POINT_ARTICLE:
                p.number = static_cast<int16_t>(spawn_article(p.x, p.y, p.z, p.angle,
                                                              static_cast<int8_t>(p.param1),
                                                              static_cast<int8_t>(p.param2)));
                break;
            default: break;
        }
    }
}

// Loads each skin the mission's humans wear into the skin slots, once per skin.
void load_skins() {
    for (int8_t& s : skins.texture_slot) s = -1;
    for (int slot = TEX_SKIN_FIRST; slot <= TEX_SKIN_LAST; slot++) world_release_texture(slot);
    int next_slot = TEX_SKIN_FIRST;
    for (const Human& h : actor_pools.humans) {
        // A freed slot keeps its old type, which must not claim a texture slot.
        if (h.state == HUMAN_FREE) continue;
        int skin = human_type_of(h.type).skin;
        if (skins.texture_slot[skin] != -1) continue;
        if (next_slot > TEX_SKIN_LAST) continue;  // more than ten skins: untextured
        world_load_texture(next_slot, SKIN_FILES[skin], 2);
        skins.texture_slot[skin] = static_cast<int8_t>(next_slot);
        next_slot++;
    }
}

}  // namespace

int start_mission_files(const MissionFiles& files, MissionStartKind kind, int* demo_human) {
    // Must precede loading, since it releases the block map and empties the pools.
    world_reset(WORLD_MISSION);
    int failed = 0;
    if (files.source != MissionSource::None) {
        if (!load_block_map(files.map_directory, files.map_name)) failed |= START_NO_BLOCK_MAP;
        if (!load_point_file(files.points_directory, files.points_name))
            failed |= START_NO_POINTS;
        else
            point_file.current_message = -1;  // the new messages: none shown yet
    }
    load_sky();
    spawn_from_points();
    load_skins();
    if (kind != MISSION_START_PLAY) {
        // The frames behind the list step only AI and humans, so pickups get their update here.
        if (kind == MISSION_START_LIST_DEMO) update_pickups();
        // Handed out before the index is cleared, so the caller can still follow this human.
        if (demo_human) *demo_human = mission_state.player_index;
        mission_state.player_index = -1;
    }
    return failed;
}
