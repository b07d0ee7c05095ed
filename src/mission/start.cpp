#include "mission/mission.h"

MissionGlobals msn;

void start_mission(int) {}
