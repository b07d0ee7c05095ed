#include "actors/actors.h"

void update_human_weapon(int) {}
void drop_weapons_on_death(int) {}
