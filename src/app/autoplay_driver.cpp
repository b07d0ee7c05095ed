#include "app/autoplay_driver.h"

#include "app/game.h"
#include "autoplay/autoplay.h"
#include "core/shell.h"
#include "mission/missions.h"
#include "screens/front.h"

namespace {

struct Driver {
    bool on = false;
    bool attract = false;
    bool stop_at_result = false;
    int next_mission = 0;
    int result_frames = 0;
};
Driver driver;

// A key, a mouse button, the wheel or a controller button went down this frame.
bool player_acted(const InputFrame& in) {
    for (int k = 0; k < 256; ++k)
        if ((in.keys_now[k] & 0x80) && !(in.keys_before[k] & 0x80)) return true;
    return in.wheel != 0 || (in.pad_now & ~in.pad_before) != 0;
}

void start_next_mission() {
    autoplay_reset();
    driver.result_frames = 0;
    int row = driver.next_mission;
    driver.next_mission = (row + 1) % STANDARD_MISSIONS;
    start_listed_mission(row);
}

}  // namespace

void autoplay_driver_begin(bool attract, bool stop_at_result) {
    driver = Driver{};
    driver.on = true;
    driver.attract = attract;
    driver.stop_at_result = stop_at_result;
    autoplay_reset();
}

bool autoplay_driving() { return driver.on; }

void autoplay_drive(FrameCommand* command, const InputFrame& input) {
    if (!driver.on) return;
    if (!driver.stop_at_result && player_acted(input)) {
        driver.on = false;  // the player's own command of this frame stands
        return;
    }
    switch (front.game_state) {
    case GAME_MISSION_SELECT:
        if (driver.attract) start_next_mission();
        break;
    case GAME_BRIEFING:
        // A briefing shown (an add-on in the window): clicked away, as a player would.
        command->ui.actions |= UI_CLICK;
        return;
    case GAME_RESULT:
        if (driver.stop_at_result) front.running = 0;  // this frame is the run's last
        if (driver.attract && ++driver.result_frames > 150) start_next_mission();
        break;
    default:
        break;
    }
    if (front.game_state == GAME_PLAYING) {
        command->player = autoplay_command();
        command->ui.actions = 0;
    }
}
