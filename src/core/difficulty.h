#pragma once
// How hard the fight is: config.dat's difficulty byte. Normal (0, the default) is the game's
// own rules, untouched; easy and hard scale what the player loses and how quickly the
// computer players hostile to the player notice and hit.
#include <cstdint>

enum Difficulty : uint8_t { DIFFICULTY_NORMAL = 0, DIFFICULTY_EASY = 1, DIFFICULTY_HARD = 2 };
constexpr int DIFFICULTY_COUNT = 3;

struct DifficultyRule {
    const char* name;      // as the options screen and the settings tool show it
    int loss_percent;      // of the hit points the player would lose (blows, bullets, blasts, falls)
    int scan_percent;      // of the humans a hostile looks over for a target each update
    int fire_odds_percent; // of a hostile's odds against firing in a frame it is on target
    int aim_percent;       // of the angle within which a hostile counts as on target
};
extern const DifficultyRule DIFFICULTY_RULES[DIFFICULTY_COUNT];

// The rule of config.difficulty; a value past the table plays as normal.
const DifficultyRule& difficulty_rule();
inline bool difficulty_is_normal() { return &difficulty_rule() == &DIFFICULTY_RULES[0]; }

// What the human at `index` loses of `loss` hit points (the player's share is scaled,
// truncated toward zero; everyone else's is loss itself).
int difficulty_loss(int index, int loss);
float difficulty_loss(int index, float loss);
// A computer player's sight-scan tries (at least 1), firing odds (at least 2) and aim
// tolerance; only one hostile to the player is changed.
int difficulty_scan_tries(bool hostile, int tries);
int difficulty_fire_odds(bool hostile, int odds);
float difficulty_aim(bool hostile, float tolerance);
