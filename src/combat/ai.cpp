#include "combat/combat.h"

const AiSkill AI_SKILLS[AI_LEVEL_COUNT] = {
    {1, 99, 1, 0}, {1, 18, 2, 2}, {2, 16, 3, 0}, {3, 14, 4, -1}, {4, 12, 5, -2}, {5, 10, 6, -3},
};

void update_ai(int) {}
