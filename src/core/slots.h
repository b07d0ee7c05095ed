#pragma once
// The texture, mesh and sound slot numbers, named once. The data tables (weapons, human types,
// articles) and the drawing refer to a slot by these names; the device's start-up lists and
// the sound table give the file of each.
#include <array>
#include <cstddef>

#include "core/constants.h"

enum TextureSlot : int {
    TEX_BLOCK_FIRST = 0,   // 0-9: the mission's block textures
    TEX_BLOCK_LAST = 9,
    TEX_SCOPE = 10,
    TEX_PSG1 = 11,
    TEX_SMOKE = 12,
    TEX_MUZZLE_FLASH = 13,
    TEX_BLOOD = 14,
    TEX_SHELL_CASE = 15,
    TEX_MP5 = 16,
    TEX_GLOCK18 = 17,
    TEX_BULLET = 18,
    TEX_M92F = 19,
    TEX_SKIN_FIRST = 20,   // 20-29: the skins the mission's humans wear
    TEX_SKIN_LAST = 29,
    TEX_FONT_ATLAS = 30,   // the bitmap font, one mip level
    TEX_TITLE = 31,
    TEX_GRENADE = 32,
    TEX_AK47 = 33,
    TEX_MP5SD = 34,
    TEX_SKY = 35,          // the mission's sky
    TEX_P90 = 36,
    TEX_M249 = 37,
    TEX_M4 = 38,
    TEX_UMP = 39,
    TEX_MAC10 = 40,
    TEX_CAN = 41,
    TEX_BRIEFING_1 = 42,   // the briefing's two pictures
    TEX_BRIEFING_2 = 43,
    TEX_CASE = 44,
    TEX_CG = 45,
    TEX_PC = 46,
    TEX_CHAIR = 47,
    TEX_GLOCK17 = 48,
    TEX_CARDBOARD = 49,
    TEX_DESERT_EAGLE = 50,
    TEX_AUG = 51,
    TEX_PC_SWITCHED_ON = 52,
    TEX_PC_DAMAGED = 53,
    TEX_M1 = 54,
    TEX_FAMAS = 55,
    TEX_MK23 = 56,
    TEX_CONE = 57,
    TEX_ADDON_ARTICLE = 58,  // an add-on's own article
};

enum MeshSlot : int {
    MESH_BODY_UP0 = 0,       // the upper bodies a human type wears: up0 .. up5
    MESH_LEGS = 1,
    MESH_RUN_FIRST = 2,      // 2-7: the running frames
    MESH_RUN_LAST = 7,
    MESH_ARMS_LONG_GUN = 8,  // the arms' poses a weapon is held with
    MESH_ARMS_PISTOL = 9,    // (pistols and the grenade)
    MESH_PSG1 = 10,
    MESH_MP5 = 11,
    MESH_BULLET = 12,
    MESH_M92F = 13,
    MESH_MAC10 = 14,
    MESH_P90 = 15,
    MESH_GLOCK18 = 16,
    MESH_WALK_FIRST = 17,    // 17-20: the walking frames
    MESH_WALK_LAST = 20,
    MESH_DESERT_EAGLE = 21,
    MESH_AUG = 22,
    MESH_GRENADE = 23,
    MESH_AK47 = 24,
    MESH_MP5SD = 25,
    MESH_SKY = 26,
    MESH_ARMS_EMPTY = 27,
    MESH_M249 = 28,
    MESH_M4 = 29,
    MESH_UMP = 30,
    MESH_BODY_UP1 = 31,
    MESH_CASE = 32,
    MESH_BODY_UP2 = 33,
    MESH_CG = 34,
    MESH_BODY_UP3 = 35,
    MESH_BODY_UP4 = 36,
    MESH_CAN = 37,
    MESH_BODY_UP5 = 38,
    MESH_PC = 39,
    MESH_PC2 = 40,
    MESH_PC3 = 41,
    MESH_PC_W = 42,
    MESH_PC2_W = 43,
    MESH_PC3_W = 44,
    MESH_CHAIR = 45,
    MESH_CARDBOARD = 46,
    MESH_WALK_TWEEN_FIRST = 47,  // 47-50: built between the walking frames
    MESH_WALK_TWEEN_LAST = 50,
    MESH_RUN_TWEEN_FIRST = 51,   // 51-56: built between the running frames
    MESH_RUN_TWEEN_LAST = 56,
    MESH_M1 = 57,
    MESH_FAMAS = 58,
    MESH_MK23 = 59,
    MESH_MK23_SD = 60,
    MESH_CONE = 61,
    MESH_ADDON_ARTICLE = 62,     // an add-on's own article
};

// The sound slots: 0..13 loaded at start-up from the sound table, 14 the add-on article's.
enum SoundSlot : int {
    SOUND_SHOT_1 = 0,        // shots: the weapon table says which
    SOUND_SHOT_2 = 1,
    SOUND_SHOT_3 = 2,
    SOUND_SHOT_4 = 3,
    SOUND_IMPACT = 4,        // a bullet hits a wall or grazes a face (two times in three)
    SOUND_HUMAN_HIT = 5,     // a human is hit by a bullet or a blow
    SOUND_IMPACT_2 = 6,      // the other one time in three
    SOUND_EXPLOSION = 7,
    SOUND_WHIZ = 8,          // an enemy bullet passes close to the camera
    SOUND_SILENCED_SHOT = 9,
    SOUND_ARTICLE_CAN = 10,  // articles of most kinds when hit
    SOUND_GRENADE_BOUNCE = 11,
    SOUND_ARTICLE_BOX = 12,  // articles of the other kinds when hit
    SOUND_SHOT_5 = 13,
    SOUND_ADDON_ARTICLE = 14,
};

static_assert(TEX_ADDON_ARTICLE + 1 == TEXTURE_SLOTS && MESH_ADDON_ARTICLE + 1 == MESH_SLOTS,
              "the slot names reach the last slot of each table");

// One row of a file table: the slot and its file.
struct SlotFile {
    int slot;
    const char* file;
};

// Lays (slot, file) rows out as a table indexed by slot, null where no row names a slot. Used
// to initialise a constexpr table, a slot outside the table or named twice does not compile.
template <std::size_t N, std::size_t M>
constexpr std::array<const char*, N> files_by_slot(const SlotFile (&rows)[M]) {
    std::array<const char*, N> table{};
    for (const SlotFile& r : rows) {
        if (r.slot < 0 || r.slot >= static_cast<int>(N) || table[r.slot])
            throw "a slot outside the table or named twice";
        table[r.slot] = r.file;
    }
    return table;
}

// How many slots of a file table have a file.
template <std::size_t N>
constexpr int files_named(const std::array<const char*, N>& table) {
    int n = 0;
    for (const char* f : table) n += f != nullptr;
    return n;
}
