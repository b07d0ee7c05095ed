#include "core/difficulty.h"

#include "core/config.h"
#include "core/shell.h"

// Easy: half the loss, half the looking, half the shots, a narrower cone before firing.
// Hard: half as much loss again, half as much looking again, a shot a third more often, a
// wider cone.
const DifficultyRule DIFFICULTY_RULES[DIFFICULTY_COUNT] = {
    {"NORMAL", 100, 100, 100, 100},
    {"EASY", 50, 50, 200, 70},
    {"HARD", 150, 150, 75, 130},
};

const DifficultyRule& difficulty_rule() {
    return DIFFICULTY_RULES[config.difficulty < DIFFICULTY_COUNT ? config.difficulty : 0];
}

int difficulty_loss(int index, int loss) {
    if (index != mission_state.player_index || difficulty_is_normal()) return loss;
    return loss * difficulty_rule().loss_percent / 100;
}

float difficulty_loss(int index, float loss) {
    if (index != mission_state.player_index || difficulty_is_normal()) return loss;
    return loss * float(difficulty_rule().loss_percent) / 100.0f;
}

int difficulty_scan_tries(bool hostile, int tries) {
    if (difficulty_is_normal() || !hostile) return tries;
    int n = tries * difficulty_rule().scan_percent / 100;
    return n < 1 ? 1 : n;
}

int difficulty_fire_odds(bool hostile, int odds) {
    if (difficulty_is_normal() || !hostile) return odds;
    int n = odds * difficulty_rule().fire_odds_percent / 100;
    return n < 2 ? 2 : n;
}

float difficulty_aim(bool hostile, float tolerance) {
    if (difficulty_is_normal() || !hostile) return tolerance;
    return tolerance * float(difficulty_rule().aim_percent) / 100.0f;
}
