#include "actors/human.h"
#include "actors/items.h"

// The human-type and weapon tables are filled in by the actors work; until then every row
// is zero (no weapon, no hit points).
const HumanType HUMAN_TYPES[HUMAN_TYPE_COUNT] = {};
const WeaponSpec WEAPON_SPECS[WEAPON_COUNT] = {};
const char WEAPON_NAMES[WEAPON_COUNT][13] = {};

const char* const SKIN_FILES[SKIN_COUNT] = {
    "./data/model/soldier_black.bmp", "./data/model/soldier_green.bmp",
    "./data/model/soldier_white.bmp", "./data/model/hage.bmp",
    "./data/model/soldier_violet.bmp", "./data/model/soldier_blue.bmp",
    "./data/model/robot.bmp",          "./data/model/gs.bmp",
    "./data/model/soldier0.bmp",       "./data/model/police.bmp",
    "./data/model/riiman.bmp",         "./data/model/syatu.bmp",
    "./data/model/islam.bmp",          "./data/model/woman.bmp",
    "./data/model/civ1.bmp",           "./data/model/civ2.bmp",
    "./data/model/civ3.bmp",           "./data/model/soldier1.bmp",
    "./data/model/soldier2.bmp",       "./data/model/zombie1.bmp",
    "./data/model/zombie2.bmp",        "./data/model/zombie3.bmp",
    "./data/model/zombie4.bmp",        "./data/model/riiman_g.bmp",
    "./data/model/riiman_k.bmp",       "./data/model/islam2.bmp",
    "./data/model/riiman_b.bmp",       "./data/model/syatu2.bmp",
    "./data/model/soldier3.bmp",       "./data/model/gates.bmp",
};

ArticleType ARTICLE_TYPES[ARTICLE_TYPE_COUNT] = {
    {37, 41, 10, 6, 10, 10},  // can
    {39, 46, 29, 60, 10, 5},  // pc
    {40, 46, 29, 60, 10, 5},  // pc2
    {41, 46, 29, 60, 10, 5},  // pc3
    {42, 46, 29, 60, 10, 5},  // pc_w
    {43, 46, 29, 60, 10, 5},  // pc2_w
    {44, 46, 29, 60, 10, 5},  // pc3_w
    {45, 47, 56, 50, 12, 6},  // isu (chair)
    {46, 49, 28, 35, 12, 8},  // dan (cardboard box)
    {39, 52, 29, 60, 10, 5},  // pc, other texture
    {39, 53, 29, 60, 10, 5},  // pc, other texture
    {61, 57, 35, 30, 12, 7},  // cone
    {62, 58, 0, 0, 14, 0},    // add-on article
};

const HumanType& human_type_of(int type) {
    return HUMAN_TYPES[(type >= 0 && type < HUMAN_TYPE_COUNT) ? type : 0];
}

const WeaponSpec& weapon_spec_of(int weapon) {
    return WEAPON_SPECS[(weapon >= 0 && weapon < WEAPON_COUNT) ? weapon : 0];
}
