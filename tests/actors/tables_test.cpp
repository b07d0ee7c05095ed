/*
 * Compares sampled rows of the human, weapon, skin and article tables with literal values, and
 * checks limits that must hold for whole tables. Rows are reached once by plain number and once by
 * their named constants, so a shifted row and a shifted name show up separately. The lookup
 * functions are checked for ids outside the tables, which they answer with row 0. The tests read
 * the tables directly, without a world or any set-up.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "actors/human.h"
#include "actors/items.h"
#include "core/slots.h"

TEST(Tables, HumanTypeRowsSampled) {
    // A few rows from across the table, every field.
    struct Row {
        int type;
        HumanType want;
    } rows[] = {
        {0, {0, 38, 120, 4, 21, 8, 0}},    {10, {6, 0, 2500, 5, 6, 12, 1}},
        {13, {23, 0, 100, 1, 0, 0, 0}},    {28, {18, 36, 115, 3, 13, 10, 0}},
        {32, {22, 35, 950, 1, 0, 0, 2}},   {42, {29, 31, 100, 5, 22, 0, 0}},
    };
    // The streamed type number tells which sampled row failed, since the checks themselves look
    // alike for all of them.
    for (const Row& r : rows) {
        const HumanType& t = HUMAN_TYPES[r.type];
        EXPECT_EQ(t.skin, r.want.skin) << r.type;
        EXPECT_EQ(t.body_model, r.want.body_model) << r.type;
        EXPECT_EQ(t.hit_points, r.want.hit_points) << r.type;
        EXPECT_EQ(t.ai_level, r.want.ai_level) << r.type;
        EXPECT_EQ(t.weapon_a, r.want.weapon_a) << r.type;
        EXPECT_EQ(t.weapon_b, r.want.weapon_b) << r.type;
        EXPECT_EQ(t.kind, r.want.kind) << r.type;
    }
}

TEST(Tables, HumanTypesReferOnlyToValidRows) {
    for (int i = 0; i < HUMAN_TYPE_COUNT; i++) {
        const HumanType& t = HUMAN_TYPES[i];
        // Skin, weapon_a and weapon_b are indices into other tables, so a value outside those
        // limits would read past their ends. Weapon 0 is valid here and means that the slot holds
        // nothing.
        EXPECT_GE(t.skin, 0);
        EXPECT_LT(t.skin, SKIN_COUNT);
        EXPECT_GE(t.weapon_a, 0);
        EXPECT_LT(t.weapon_a, WEAPON_COUNT);
        EXPECT_GE(t.weapon_b, 0);
        EXPECT_LT(t.weapon_b, WEAPON_COUNT);
        EXPECT_GT(t.hit_points, 0);
        EXPECT_TRUE(t.kind >= 0 && t.kind <= 2);
    }
}

TEST(Tables, WeaponRowsSampled) {
    const WeaponSpec& psg1 = WEAPON_SPECS[2];
    EXPECT_EQ(psg1.power, 70);
    EXPECT_EQ(psg1.penetrations, 2);
    EXPECT_EQ(psg1.magazine, 5);
    EXPECT_EQ(psg1.muzzle_offset[2], 108);
    EXPECT_EQ(psg1.scope, 2);
    EXPECT_EQ(psg1.shot_volume, 98);

    const WeaponSpec& p90 = WEAPON_SPECS[8];
    EXPECT_EQ(p90.shell_up, -1);
    EXPECT_EQ(p90.eject_offset[1], 4);

    // Row 22 is the last weapon, so a row missing or added further up would show here.
    const WeaponSpec& mk23sd = WEAPON_SPECS[22];
    EXPECT_EQ(mk23sd.power, 39);
    EXPECT_EQ(mk23sd.reload_frames, 43);
    EXPECT_EQ(mk23sd.eject_offset[0], 1);
    EXPECT_EQ(mk23sd.model, 60);
    EXPECT_EQ(mk23sd.shot_sound, 9);
    EXPECT_EQ(mk23sd.silenced, 1);

    EXPECT_EQ(WEAPON_SPECS[15].hand_offset[1], -2);   // the case
    // Row 0 is the row for empty hands and also the one weapon_spec_of returns for a bad id, so it
    // needs usable model values of its own.
    EXPECT_EQ(WEAPON_SPECS[0].arms_model, 27);
    EXPECT_EQ(WEAPON_SPECS[0].model_scale, 90);
    // A magazine of 100 means 200 spare rounds. The largest magazine that passes the check below
    // is 127, giving 254; 128 would give 256 and no longer fit.
    EXPECT_EQ(WEAPON_SPECS[12].magazine, 100);
    // Every spare-round count (twice a magazine) fits in a byte.
    for (int i = 0; i < WEAPON_COUNT; i++) EXPECT_LE(WEAPON_SPECS[i].magazine * 2, 255) << i;
}

TEST(Tables, WeaponNamesAreTwelveCharacters) {
    // The padding spaces count toward the twelve, the terminator does not. "GLOCK18 SEMI" fills
    // the width with no padding.
    for (int i = 0; i < WEAPON_COUNT; i++) EXPECT_EQ(std::strlen(WEAPON_NAMES[i]), 12u) << i;
    EXPECT_STREQ(WEAPON_NAMES[0], "NONE        ");
    EXPECT_STREQ(WEAPON_NAMES[4], "GLOCK18 SEMI");
    EXPECT_STREQ(WEAPON_NAMES[22], "MK23 SD     ");
}

TEST(Tables, OutOfRangeIdsGiveTheFirstRow) {
    // Addresses are compared, not contents, so another row that happened to hold equal values
    // would not pass.
    EXPECT_EQ(&human_type_of(-1), &HUMAN_TYPES[0]);
    // Type 43 is the first id past the end, and 42 on the next line is the last valid one.
    EXPECT_EQ(&human_type_of(43), &HUMAN_TYPES[0]);
    EXPECT_EQ(&human_type_of(42), &HUMAN_TYPES[42]);
    EXPECT_EQ(&weapon_spec_of(23), &WEAPON_SPECS[0]);
    EXPECT_EQ(&weapon_spec_of(-5), &WEAPON_SPECS[0]);
    EXPECT_EQ(&weapon_spec_of(22), &WEAPON_SPECS[22]);
}

// The row names reach the rows they are named after: a sample from each table, chosen where
// rows are easy to mix up (the two GLOCK18 modes, the types that differ in the body alone).
TEST(Tables, RowNamesPointAtTheirRows) {
    struct { int weapon; const char* name; } weapons[] = {
        {WEAPON_NONE, "NONE        "},         {WEAPON_GLOCK18_SEMI, "GLOCK18 SEMI"},
        {WEAPON_GRENADE, "GRENADE     "},      {WEAPON_CASE, "CASE        "},
        {WEAPON_GLOCK18_FULL, "GLOCK18 FULL"}, {WEAPON_M1, "M1          "},
        {WEAPON_MK23_SD, "MK23 SD     "},
    };
    for (const auto& w : weapons) EXPECT_STREQ(weapon_name_of(w.weapon), w.name);
    // The count itself is one past the last weapon, so the name falls back to row 0 too.
    EXPECT_STREQ(weapon_name_of(WEAPON_COUNT), "NONE        ");

    struct { int skin; const char* file; } skins[] = {
        {SKIN_SOLDIER_BLACK, "./data/model/soldier_black.bmp"},
        {SKIN_RIIMAN_G, "./data/model/riiman_g.bmp"},
        {SKIN_GATES, "./data/model/gates.bmp"},
    };
    for (const auto& s : skins) EXPECT_STREQ(SKIN_FILES[s.skin], s.file);

    // HUMAN_CIV1 and HUMAN_CIV1_UP1 share skin, weapon and kind. The body mesh alone shows that
    // the two names are not swapped.
    struct { int type, skin, body, weapon_b, kind; } types[] = {
        {HUMAN_ROBOT_M249, SKIN_ROBOT, MESH_BODY_UP0, WEAPON_M249, KIND_ROBOT},
        {HUMAN_CIV1, SKIN_CIV1, MESH_BODY_UP0, WEAPON_NONE, KIND_NORMAL},
        {HUMAN_CIV1_UP1, SKIN_CIV1, MESH_BODY_UP1, WEAPON_NONE, KIND_NORMAL},
        {HUMAN_ZOMBIE4, SKIN_ZOMBIE4, MESH_BODY_UP3, WEAPON_NONE, KIND_ZOMBIE},
        {HUMAN_GATES_MK23_SD, SKIN_GATES, MESH_BODY_UP1, WEAPON_NONE, KIND_NORMAL},
    };
    for (const auto& t : types) {
        const HumanType& row = HUMAN_TYPES[t.type];
        EXPECT_EQ(row.skin, t.skin) << t.type;
        EXPECT_EQ(row.body_model, t.body) << t.type;
        EXPECT_EQ(row.weapon_b, t.weapon_b) << t.type;
        EXPECT_EQ(row.kind, t.kind) << t.type;
    }
    // The loop above looks at weapon_b, which is empty for this type; its gun is in weapon_a.
    EXPECT_EQ(HUMAN_TYPES[HUMAN_GATES_MK23_SD].weapon_a, WEAPON_MK23_SD);

    EXPECT_EQ(ARTICLE_TYPES[ARTICLE_CONE].mesh, MESH_CONE);
    EXPECT_EQ(ARTICLE_TYPES[ARTICLE_PC_DAMAGED].texture, TEX_PC_DAMAGED);
    EXPECT_EQ(ARTICLE_TYPES[ARTICLE_ADDON].sound, SOUND_ADDON_ARTICLE);
}
