#pragma once
// The texture and mesh slot numbers, named once. The data tables (weapons, human types,
// articles) and the drawing refer to a slot by these names; the device's start-up lists give
// the file of each.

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
    MESH_BODY_STANDING = 0,
    MESH_LEGS = 1,
    MESH_RUN_FIRST = 2,      // 2-7: the running frames
    MESH_RUN_LAST = 7,
    MESH_ARMS_ONE_HAND = 8,
    MESH_ARMS_TWO_HANDS = 9,
    MESH_BULLET = 12,
    MESH_WALK_FIRST = 17,    // 17-20: the walking frames
    MESH_WALK_LAST = 20,
    MESH_SKY = 26,
    MESH_ARMS_EMPTY = 27,
    MESH_WALK_TWEEN_FIRST = 47,  // 47-50: built between the walking frames
    MESH_RUN_TWEEN_FIRST = 51,   // 51-56: built between the running frames
    MESH_RUN_TWEEN_LAST = 56,
    MESH_ADDON_ARTICLE = 62,
};
