/*
 * Centres the pointer, starts the chosen or demo mission from its files and switches the game to
 * playing.
 */
#include "app/mission_start.h"

#include "mission/mission.h"
#include "mission/mission_files.h"
#include "platform/pointer.h"
#include "screens/front.h"

int start_mission(MissionStartMode mode) {
    pointer_set(320, 240);
    // START_DEMO shares MISSION_START_PLAY with START_CHOSEN; only their files differ.
    const MissionStartKind kind = mode == START_OPENING     ? MISSION_START_OPENING
                                  : mode == START_LIST_DEMO ? MISSION_START_LIST_DEMO
                                                            : MISSION_START_PLAY;
    int failed = start_mission_files(mode == START_CHOSEN ? front.mission_files
                                                          : mission_files(front.demo_mission),
                                     kind,
                                     mode == START_LIST_DEMO ? &front.demo_focus_human : nullptr);
    // Set even when files failed, so only the returned bits tell.
    front.game_state = GAME_PLAYING;
    return failed;
}
