/*
 * Holds the fixed data for humans, weapons and articles, together with the skin file paths. Ids
 * are plain row numbers, so an id stored in a human or a pickup leads straight to its row. Humans
 * and weapons are read through lookup functions that replace an id outside the table with a
 * fallback row, so their callers always get a real row. The article table has no such lookup here:
 * spawn_article() checks the range itself before indexing. It is also the one table that can
 * change while the program runs, through its add-on row.
 */
#include "actors/human.h"
#include "actors/items.h"
#include "core/slots.h"

// A row's position is its id, and the HUMAN_ names at the line ends are only comments that the
// compiler does not check. Insert or move a row only together with its id, or every later type
// takes on its neighbour's data. Several types share a skin and differ in body model, weapons or
// strength: the three green soldiers differ only in weapon_b. KIND_ZOMBIE rows carry no weapons,
// and the pickup code refuses that kind too, so it cannot arm itself from the ground.
const HumanType HUMAN_TYPES[HUMAN_TYPE_COUNT] = {
    // skin, body_model, hit_points, ai_level, weapon_a, weapon_b, kind
    {SKIN_SOLDIER_BLACK, MESH_BODY_UP5, 120, 4, WEAPON_MK23, WEAPON_P90, KIND_NORMAL},  // HUMAN_SOLDIER_BLACK_P90
    {SKIN_SOLDIER_BLACK, MESH_BODY_UP5, 120, 4, WEAPON_MK23, WEAPON_PSG1, KIND_NORMAL},  // HUMAN_SOLDIER_BLACK_PSG1
    {SKIN_SOLDIER_GREEN, MESH_BODY_UP0, 110, 3, WEAPON_M92F, WEAPON_MAC10, KIND_NORMAL},  // HUMAN_SOLDIER_GREEN_MAC10
    {SKIN_SOLDIER_GREEN, MESH_BODY_UP0, 110, 3, WEAPON_M92F, WEAPON_AK47, KIND_NORMAL},  // HUMAN_SOLDIER_GREEN_AK47
    {SKIN_SOLDIER_GREEN, MESH_BODY_UP0, 110, 3, WEAPON_M92F, WEAPON_PSG1, KIND_NORMAL},  // HUMAN_SOLDIER_GREEN_PSG1
    {SKIN_SOLDIER_WHITE, MESH_BODY_UP0, 110, 3, WEAPON_GLOCK18_SEMI, WEAPON_UMP, KIND_NORMAL},  // HUMAN_SOLDIER_WHITE_UMP
    {SKIN_SOLDIER_WHITE, MESH_BODY_UP0, 110, 3, WEAPON_GLOCK18_SEMI, WEAPON_PSG1, KIND_NORMAL},  // HUMAN_SOLDIER_WHITE_PSG1
    {SKIN_HAGE, MESH_BODY_UP0, 100, 4, WEAPON_GLOCK18_SEMI, WEAPON_NONE, KIND_NORMAL},  // HUMAN_HAGE_GLOCK18
    {SKIN_SOLDIER_VIOLET, MESH_BODY_UP0, 110, 4, WEAPON_MK23_SD, WEAPON_MP5SD, KIND_NORMAL},  // HUMAN_SOLDIER_VIOLET_MP5SD
    {SKIN_SOLDIER_BLUE, MESH_BODY_UP5, 120, 3, WEAPON_M92F, WEAPON_MP5, KIND_NORMAL},  // HUMAN_SOLDIER_BLUE_MP5
    {SKIN_ROBOT, MESH_BODY_UP0, 2500, 5, WEAPON_MAC10, WEAPON_M249, KIND_ROBOT},  // HUMAN_ROBOT_M249
    {SKIN_GS, MESH_BODY_UP1, 100, 2, WEAPON_GLOCK17, WEAPON_NONE, KIND_NORMAL},  // HUMAN_GS_GLOCK17
    {SKIN_GS, MESH_BODY_UP0, 100, 2, WEAPON_DESERT_EAGLE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_GS_DESERT_EAGLE
    {SKIN_RIIMAN_G, MESH_BODY_UP0, 100, 1, WEAPON_NONE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_RIIMAN_G
    {SKIN_POLICE, MESH_BODY_UP2, 100, 2, WEAPON_M92F, WEAPON_NONE, KIND_NORMAL},  // HUMAN_POLICE_M92F
    {SKIN_RIIMAN, MESH_BODY_UP0, 100, 1, WEAPON_NONE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_RIIMAN
    {SKIN_SYATU, MESH_BODY_UP0, 100, 1, WEAPON_M1911, WEAPON_NONE, KIND_NORMAL},  // HUMAN_SYATU_M1911
    {SKIN_ISLAM, MESH_BODY_UP0, 100, 2, WEAPON_M1911, WEAPON_AK47, KIND_NORMAL},  // HUMAN_ISLAM_AK47
    {SKIN_WOMAN, MESH_BODY_UP3, 90, 1, WEAPON_NONE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_WOMAN
    {SKIN_CIV1, MESH_BODY_UP0, 100, 1, WEAPON_NONE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_CIV1
    {SKIN_CIV2, MESH_BODY_UP0, 100, 1, WEAPON_NONE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_CIV2
    {SKIN_CIV3, MESH_BODY_UP0, 100, 1, WEAPON_NONE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_CIV3
    {SKIN_SYATU, MESH_BODY_UP1, 100, 1, WEAPON_NONE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_SYATU
    {SKIN_CIV1, MESH_BODY_UP1, 100, 1, WEAPON_NONE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_CIV1_UP1
    {SKIN_CIV2, MESH_BODY_UP1, 100, 1, WEAPON_NONE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_CIV2_UP1
    {SKIN_CIV3, MESH_BODY_UP1, 100, 1, WEAPON_NONE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_CIV3_UP1
    {SKIN_SOLDIER0, MESH_BODY_UP4, 115, 3, WEAPON_DESERT_EAGLE, WEAPON_M4, KIND_NORMAL},  // HUMAN_SOLDIER0_M4
    {SKIN_SOLDIER1, MESH_BODY_UP4, 115, 3, WEAPON_DESERT_EAGLE, WEAPON_M249, KIND_NORMAL},  // HUMAN_SOLDIER1_M249
    {SKIN_SOLDIER2, MESH_BODY_UP4, 115, 3, WEAPON_GRENADE, WEAPON_AK47, KIND_NORMAL},  // HUMAN_SOLDIER2_AK47
    {SKIN_ZOMBIE1, MESH_BODY_UP0, 1000, 1, WEAPON_NONE, WEAPON_NONE, KIND_ZOMBIE},  // HUMAN_ZOMBIE1
    {SKIN_ZOMBIE2, MESH_BODY_UP0, 1000, 1, WEAPON_NONE, WEAPON_NONE, KIND_ZOMBIE},  // HUMAN_ZOMBIE2
    {SKIN_ZOMBIE3, MESH_BODY_UP0, 1000, 1, WEAPON_NONE, WEAPON_NONE, KIND_ZOMBIE},  // HUMAN_ZOMBIE3
    {SKIN_ZOMBIE4, MESH_BODY_UP3, 950, 1, WEAPON_NONE, WEAPON_NONE, KIND_ZOMBIE},  // HUMAN_ZOMBIE4
    {SKIN_RIIMAN_K, MESH_BODY_UP0, 100, 1, WEAPON_NONE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_RIIMAN_K
    {SKIN_RIIMAN_K, MESH_BODY_UP1, 100, 2, WEAPON_M1911, WEAPON_NONE, KIND_NORMAL},  // HUMAN_RIIMAN_K_M1911
    {SKIN_ISLAM2, MESH_BODY_UP0, 95, 2, WEAPON_M1911, WEAPON_NONE, KIND_NORMAL},  // HUMAN_ISLAM2_M1911
    {SKIN_RIIMAN_B, MESH_BODY_UP0, 100, 1, WEAPON_NONE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_RIIMAN_B
    {SKIN_RIIMAN_B, MESH_BODY_UP1, 100, 2, WEAPON_GLOCK17, WEAPON_NONE, KIND_NORMAL},  // HUMAN_RIIMAN_B_GLOCK17
    {SKIN_SYATU2, MESH_BODY_UP1, 100, 2, WEAPON_MAC10, WEAPON_NONE, KIND_NORMAL},  // HUMAN_SYATU2_MAC10
    {SKIN_SOLDIER3, MESH_BODY_UP0, 105, 4, WEAPON_DESERT_EAGLE, WEAPON_FAMAS, KIND_NORMAL},  // HUMAN_SOLDIER3_FAMAS
    {SKIN_SOLDIER3, MESH_BODY_UP1, 105, 4, WEAPON_MK23, WEAPON_NONE, KIND_NORMAL},  // HUMAN_SOLDIER3_MK23
    {SKIN_GATES, MESH_BODY_UP0, 100, 1, WEAPON_NONE, WEAPON_NONE, KIND_NORMAL},  // HUMAN_GATES
    {SKIN_GATES, MESH_BODY_UP1, 100, 5, WEAPON_MK23_SD, WEAPON_NONE, KIND_NORMAL},  // HUMAN_GATES_MK23_SD
};

// Rows stand in weapon id order, and a row left off the end would be filled with zeros without a
// compile error. A zero scope makes update_view_settings() switch the scope off, so only the PSG1
// and AUG keep it on. The magazine value is also what the magazine action adds to the spare
// rounds: 30 for an MP5, nothing for WEAPON_NONE or WEAPON_CASE. The two GLOCK18 rows are one gun
// in two modes, differing only in fire_interval (5 against 3) and semi_auto, so a change to one
// usually belongs in the other. Some offsets and shell values are negative, so those fields must
// stay signed.
const WeaponSpec WEAPON_SPECS[WEAPON_COUNT] = {
    // power, penetrations, fire_interval, speed, magazine, reload_frames, spread_per_shot,
    // spread_min, spread_max, hand_offset, muzzle_offset, eject_offset, arms_model,
    // semi_auto, scope, texture, model, model_scale, shell_up, shell_side, shot_sound,
    // shot_volume, silenced
    {0, 0, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, MESH_ARMS_EMPTY, 0, 0,
     0, 0, 90, 0, 0, 0, 0, 0},  // WEAPON_NONE
    {44, 0, 4, 10, 30, 50, 6, 2, 21, {8, 9, 35}, {8, 15, 68}, {8, 12, 35}, MESH_ARMS_LONG_GUN, 0, 0,
     TEX_MP5, MESH_MP5, 75, 5, 7, SOUND_SHOT_1, 92, 0},  // WEAPON_MP5
    {70, 2, 7, 14, 5, 58, 15, 0, 19, {8, 8, 44}, {8, 13, 108}, {8, 13, 38}, MESH_ARMS_LONG_GUN, 1, 2,
     TEX_PSG1, MESH_PSG1, 80, 6, 6, SOUND_SHOT_2, 98, 0},  // WEAPON_PSG1
    {41, 0, 5, 9, 15, 40, 10, 4, 26, {2, 7, 57}, {2, 15, 73}, {2, 15, 56}, MESH_ARMS_PISTOL, 1, 0,
     TEX_M92F, MESH_M92F, 70, 4, 4, SOUND_SHOT_2, 90, 0},  // WEAPON_M92F
    {38, 0, 5, 9, 19, 38, 9, 4, 26, {2, 8, 56}, {2, 13, 70}, {2, 14, 54}, MESH_ARMS_PISTOL, 1, 0,
     TEX_GLOCK18, MESH_GLOCK18, 50, 4, 4, SOUND_SHOT_1, 90, 0},  // WEAPON_GLOCK18_SEMI
    {68, 1, 5, 10, 7, 41, 13, 4, 26, {2, 11, 59}, {2, 14, 75}, {2, 15, 56}, MESH_ARMS_PISTOL, 1, 0,
     TEX_DESERT_EAGLE, MESH_DESERT_EAGLE, 110, 5, 4, SOUND_SHOT_3, 96, 0},  // WEAPON_DESERT_EAGLE
    {47, 0, 3, 10, 30, 45, 9, 4, 25, {2, 4, 54}, {2, 15, 73}, {2, 16, 52}, MESH_ARMS_PISTOL, 0, 0,
     TEX_MAC10, MESH_MAC10, 55, 2, 5, SOUND_SHOT_4, 90, 0},  // WEAPON_MAC10
    {50, 0, 5, 10, 25, 50, 7, 2, 19, {8, 6, 28}, {8, 13, 64}, {8, 11, 41}, MESH_ARMS_LONG_GUN, 0, 0,
     TEX_UMP, MESH_UMP, 60, 4, 4, SOUND_SHOT_5, 94, 0},  // WEAPON_UMP
    {42, 1, 4, 11, 50, 68, 6, 3, 18, {8, 10, 30}, {8, 12, 59}, {8, 4, 18}, MESH_ARMS_LONG_GUN, 0, 0,
     TEX_P90, MESH_P90, 65, -1, 0, SOUND_SHOT_4, 92, 0},  // WEAPON_P90
    {61, 1, 4, 11, 30, 54, 8, 3, 19, {9, 6, 37}, {9, 13, 91}, {10, 12, 40}, MESH_ARMS_LONG_GUN, 0, 0,
     TEX_M4, MESH_M4, 68, 4, 6, SOUND_SHOT_4, 96, 0},  // WEAPON_M4
    {65, 1, 4, 11, 30, 52, 9, 3, 20, {9, 11, 39}, {9, 9, 86}, {9, 12, 41}, MESH_ARMS_LONG_GUN, 0, 0,
     TEX_AK47, MESH_AK47, 60, 5, 5, SOUND_SHOT_2, 96, 0},  // WEAPON_AK47
    {60, 1, 5, 11, 30, 56, 7, 2, 18, {8, 10, 37}, {8, 12, 77}, {8, 11, 15}, MESH_ARMS_LONG_GUN, 0, 1,
     TEX_AUG, MESH_AUG, 78, 3, 5, SOUND_SHOT_5, 98, 0},  // WEAPON_AUG
    {59, 1, 4, 11, 100, 85, 7, 4, 22, {8, 12, 44}, {9, 13, 102}, {9, 11, 45}, MESH_ARMS_LONG_GUN, 0, 0,
     TEX_M249, MESH_M249, 75, 5, 4, SOUND_SHOT_4, 98, 0},  // WEAPON_M249
    {0, 0, 35, 0, 1, 0, 0, 6, 20, {1, 6, 57}, {1, 6, 57}, {0, 0, 0}, MESH_ARMS_PISTOL, 1, 0,
     TEX_GRENADE, MESH_GRENADE, 80, 0, 0, 0, 0, 0},  // WEAPON_GRENADE
    {37, 0, 4, 9, 30, 50, 6, 2, 21, {7, 8, 35}, {8, 12, 84}, {8, 12, 35}, MESH_ARMS_LONG_GUN, 0, 0,
     TEX_MP5SD, MESH_MP5SD, 75, 5, 6, SOUND_SILENCED_SHOT, 84, 1},  // WEAPON_MP5SD
    {0, 0, 0, 0, 0, 0, 0, 0, 0, {15, -2, 35}, {0, 0, 0}, {0, 0, 0}, MESH_ARMS_EMPTY, 0, 0,
     TEX_CASE, MESH_CASE, 50, 0, 0, 0, 0, 0},  // WEAPON_CASE
    {38, 0, 3, 9, 19, 38, 9, 4, 26, {2, 8, 56}, {2, 13, 70}, {2, 14, 54}, MESH_ARMS_PISTOL, 0, 0,
     TEX_GLOCK18, MESH_GLOCK18, 50, 4, 4, SOUND_SHOT_1, 90, 0},  // WEAPON_GLOCK18_FULL
    {46, 0, 5, 9, 7, 35, 11, 5, 26, {2, 7, 61}, {2, 14, 74}, {2, 16, 57}, MESH_ARMS_PISTOL, 1, 0,
     TEX_CG, MESH_CG, 68, 4, 3, SOUND_SHOT_4, 94, 0},  // WEAPON_M1911
    {38, 0, 5, 9, 17, 37, 9, 4, 26, {2, 8, 56}, {2, 13, 70}, {2, 14, 54}, MESH_ARMS_PISTOL, 1, 0,
     TEX_GLOCK17, MESH_GLOCK18, 50, 4, 4, SOUND_SHOT_1, 90, 0},  // WEAPON_GLOCK17
    {90, 0, 8, 9, 7, 100, 18, 5, 23, {8, 7, 45}, {8, 11, 94}, {8, 11, 42}, MESH_ARMS_LONG_GUN, 1, 0,
     TEX_M1, MESH_M1, 77, 2, 4, SOUND_SHOT_3, 98, 0},  // WEAPON_M1
    {55, 1, 3, 11, 25, 55, 7, 3, 19, {9, 10, 32}, {9, 12, 70}, {9, 11, 14}, MESH_ARMS_LONG_GUN, 0, 0,
     TEX_FAMAS, MESH_FAMAS, 80, 3, 5, SOUND_SHOT_5, 96, 0},  // WEAPON_FAMAS
    {48, 0, 5, 9, 12, 42, 10, 2, 26, {2, 11, 60}, {2, 15, 74}, {1, 16, 60}, MESH_ARMS_PISTOL, 1, 0,
     TEX_MK23, MESH_MK23, 50, 5, 4, SOUND_SHOT_5, 92, 0},  // WEAPON_MK23
    {39, 0, 5, 9, 12, 43, 9, 3, 26, {2, 11, 60}, {2, 15, 96}, {1, 16, 60}, MESH_ARMS_PISTOL, 1, 0,
     TEX_MK23, MESH_MK23_SD, 50, 5, 4, SOUND_SILENCED_SHOT, 86, 1},  // WEAPON_MK23_SD
};

// Each name is padded with spaces to 12 characters, and the 13th byte holds the terminating null.
// A longer name does not compile, but a shorter one does and simply ends early, so the padding has
// to be kept by hand: "MP5" takes nine spaces, "GLOCK18 SEMI" none. The order must match
// WEAPON_SPECS, since both tables are indexed by the same id.
const char WEAPON_NAMES[WEAPON_COUNT][13] = {
    "NONE        ",
    "MP5         ",
    "PSG1        ",
    "M92F        ",
    "GLOCK18 SEMI",
    "DESERT EAGLE",
    "MAC10       ",
    "UMP         ",
    "P90         ",
    "M4          ",
    "AK47        ",
    "AUG         ",
    "M249        ",
    "GRENADE     ",
    "MP5SD       ",
    "CASE        ",
    "GLOCK18 FULL",
    "M1911       ",
    "GLOCK17     ",
    "M1          ",
    "FAMAS       ",
    "MK23        ",
    "MK23 SD     ",
};

// Each path is written next to the skin it belongs to, unlike the tables above, where position
// alone decides. That is why SKIN_SOLDIER0 can stand between SKIN_GS and SKIN_POLICE, away from
// the other soldiers. The paths are relative, so they depend on the working directory when the
// files are opened.
constexpr std::array<const char*, SKIN_COUNT> SKIN_FILES = files_by_slot<SKIN_COUNT>({
    SlotFile{SKIN_SOLDIER_BLACK, "./data/model/soldier_black.bmp"},
    SlotFile{SKIN_SOLDIER_GREEN, "./data/model/soldier_green.bmp"},
    SlotFile{SKIN_SOLDIER_WHITE, "./data/model/soldier_white.bmp"},
    SlotFile{SKIN_HAGE, "./data/model/hage.bmp"},
    SlotFile{SKIN_SOLDIER_VIOLET, "./data/model/soldier_violet.bmp"},
    SlotFile{SKIN_SOLDIER_BLUE, "./data/model/soldier_blue.bmp"},
    SlotFile{SKIN_ROBOT, "./data/model/robot.bmp"},
    SlotFile{SKIN_GS, "./data/model/gs.bmp"},
    SlotFile{SKIN_SOLDIER0, "./data/model/soldier0.bmp"},
    SlotFile{SKIN_POLICE, "./data/model/police.bmp"},
    SlotFile{SKIN_RIIMAN, "./data/model/riiman.bmp"},
    SlotFile{SKIN_SYATU, "./data/model/syatu.bmp"},
    SlotFile{SKIN_ISLAM, "./data/model/islam.bmp"},
    SlotFile{SKIN_WOMAN, "./data/model/woman.bmp"},
    SlotFile{SKIN_CIV1, "./data/model/civ1.bmp"},
    SlotFile{SKIN_CIV2, "./data/model/civ2.bmp"},
    SlotFile{SKIN_CIV3, "./data/model/civ3.bmp"},
    SlotFile{SKIN_SOLDIER1, "./data/model/soldier1.bmp"},
    SlotFile{SKIN_SOLDIER2, "./data/model/soldier2.bmp"},
    SlotFile{SKIN_ZOMBIE1, "./data/model/zombie1.bmp"},
    SlotFile{SKIN_ZOMBIE2, "./data/model/zombie2.bmp"},
    SlotFile{SKIN_ZOMBIE3, "./data/model/zombie3.bmp"},
    SlotFile{SKIN_ZOMBIE4, "./data/model/zombie4.bmp"},
    SlotFile{SKIN_RIIMAN_G, "./data/model/riiman_g.bmp"},
    SlotFile{SKIN_RIIMAN_K, "./data/model/riiman_k.bmp"},
    SlotFile{SKIN_ISLAM2, "./data/model/islam2.bmp"},
    SlotFile{SKIN_RIIMAN_B, "./data/model/riiman_b.bmp"},
    SlotFile{SKIN_SYATU2, "./data/model/syatu2.bmp"},
    SlotFile{SKIN_SOLDIER3, "./data/model/soldier3.bmp"},
    SlotFile{SKIN_GATES, "./data/model/gates.bmp"},
});
// Checked while compiling: the list above names 30 skins, so raising SKIN_COUNT to 31 without
// adding a path stops the build here. The human, weapon and article tables have no check of this
// kind.
static_assert(files_named(SKIN_FILES) == SKIN_COUNT, "a file for every skin");

// The add-on row as a new program has it: no mesh file, no texture file, no hit points.
constexpr ArticleType ADDON_ARTICLE_NEW = {MESH_ADDON_ARTICLE, TEX_ADDON_ARTICLE, 0, 0,
                                           SOUND_ADDON_ARTICLE, 0};

// Not const, because the add-on row can be replaced at run time; the other rows are meant to stay
// as written. spawn_article() copies the hit points into the new article, lifts a dropped one by
// its size in hundredths above the ground, and adds the jump value to its random upward speed. A
// pool slot with 0 hit points counts as free and a negative count means the article is flying
// apart, so a usable kind needs a positive value. Several rows share a mesh or texture, such as
// the switched-on and damaged PCs, which are MESH_PC with another texture.
ArticleType ARTICLE_TYPES[ARTICLE_TYPE_COUNT] = {
    {MESH_CAN, TEX_CAN, 10, 6, SOUND_ARTICLE_CAN, 10},  // ARTICLE_CAN
    {MESH_PC, TEX_PC, 29, 60, SOUND_ARTICLE_CAN, 5},  // ARTICLE_PC
    {MESH_PC2, TEX_PC, 29, 60, SOUND_ARTICLE_CAN, 5},  // ARTICLE_PC2
    {MESH_PC3, TEX_PC, 29, 60, SOUND_ARTICLE_CAN, 5},  // ARTICLE_PC3
    {MESH_PC_W, TEX_PC, 29, 60, SOUND_ARTICLE_CAN, 5},  // ARTICLE_PC_W
    {MESH_PC2_W, TEX_PC, 29, 60, SOUND_ARTICLE_CAN, 5},  // ARTICLE_PC2_W
    {MESH_PC3_W, TEX_PC, 29, 60, SOUND_ARTICLE_CAN, 5},  // ARTICLE_PC3_W
    {MESH_CHAIR, TEX_CHAIR, 56, 50, SOUND_ARTICLE_BOX, 6},  // ARTICLE_CHAIR
    {MESH_CARDBOARD, TEX_CARDBOARD, 28, 35, SOUND_ARTICLE_BOX, 8},  // ARTICLE_CARDBOARD
    {MESH_PC, TEX_PC_SWITCHED_ON, 29, 60, SOUND_ARTICLE_CAN, 5},  // ARTICLE_PC_SWITCHED_ON
    {MESH_PC, TEX_PC_DAMAGED, 29, 60, SOUND_ARTICLE_CAN, 5},  // ARTICLE_PC_DAMAGED
    {MESH_CONE, TEX_CONE, 35, 30, SOUND_ARTICLE_BOX, 7},  // ARTICLE_CONE
    ADDON_ARTICLE_NEW,  // ARTICLE_ADDON
};

// Overwrites the whole row, so no value of an earlier add-on article survives. From then on,
// spawning ARTICLE_ADDON writes 0 hit points and its pool slot stays free. Articles already placed
// keep their own hit points, but their type now leads to the emptied row.
void reset_addon_article_type() { ARTICLE_TYPES[ARTICLE_ADDON] = ADDON_ARTICLE_NEW; }

// A type outside the table reads as row 0, the black soldier with the P90, so a bad value behaves
// as an ordinary armed human and not as a zombie or robot. The reference points into the constant
// table and stays valid for the whole run.
const HumanType& human_type_of(int type) {
    return HUMAN_TYPES[(type >= 0 && type < HUMAN_TYPE_COUNT) ? type : 0];
}

// Takes an int, so the signed 8-bit ids kept in a human's hands arrive with their sign and a
// negative one is caught. The fallback is the empty hand: no magazine, no scope, no power. Callers
// can therefore use the fields without testing the id first.
const WeaponSpec& weapon_spec_of(int weapon) {
    return WEAPON_SPECS[(weapon >= 0 && weapon < WEAPON_COUNT) ? weapon : WEAPON_NONE];
}

// Returns a pointer into the constant table, so the caller must not free it. The text keeps its
// trailing spaces, which matters when comparing or measuring it; an id outside the table gives the
// padded "NONE".
const char* weapon_name_of(int weapon) {
    return WEAPON_NAMES[(weapon >= 0 && weapon < WEAPON_COUNT) ? weapon : WEAPON_NONE];
}
