#include "app/mission_start.h"

#include "mission/mission.h"
#include "mission/mission_files.h"
#include "platform/pointer.h"
#include "screens/front.h"

int start_mission(MissionStartMode mode) {
    pointer_set(320, 240);
    int failed = start_mission_files(mode == START_DEMO ? mission_files(front.demo_mission)
                                                        : front.mission_files);
    front.game_state = GAME_PLAYING;
    return failed;
}
