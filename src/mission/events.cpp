#include "mission/mission.h"

void update_mission_events(int) {}
void tick_mission_message() {}
void draw_mission_message() {}
