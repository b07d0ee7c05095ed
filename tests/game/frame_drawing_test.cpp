// The drawing code only reads the world: one fight played through the frame loop with the
// drawing running and with it left out ends in the same whole state, frame by frame, with
// frame skip off and on. The damage flash is cleared by the frame loop, not by the HUD.
#include <gtest/gtest.h>

#include <vector>

#include "actors/actors.h"
#include "app/controls.h"
#include "app/game.h"
#include "app/mission_start.h"
#include "app/state_dump.h"
#include "audio/sound.h"
#include "content_fixture.h"
#include "core/config.h"
#include "core/random.h"
#include "core/shell.h"
#include "mission/mission.h"
#include "mission/missions.h"
#include "mission/world.h"
#include "platform/clock.h"
#include "render/gfx.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/menu.h"

namespace {

struct FightRun {
    std::vector<uint64_t> digests;
    int hits = 0;  // frames in which the player lost hit points
    bool dead = false;
};

// Mission 27 on seed 2: the player, standing still, is hit and then killed, so both the
// flash and the fall (which follows the hit direction) are in the run.
FightRun play(int frame_skip, bool draw) {
    content_fixture::InGameFolder in_game;
    config.frame_skip = static_cast<uint8_t>(frame_skip);
    frame_input = InputFrame{};
    app = AppGlobals{};
    app.headless = 1;
    app.skip_drawing = draw ? 0 : 1;
    use_virtual_clock(1000);
    use_null_sound(1);
    gfx_init_null();
    menu.addon_mode = 0;
    front.running = 1;
    game::srand(2);
    select_mission(27);
    start_mission(START_CHOSEN);

    FightRun r;
    int hp = actor_pools.humans[mission_state.player_index].hit_points;
    for (int f = 1; f <= 600; ++f) {
        run_frame();
        r.digests.push_back(text_digest(state_dump_json(f).dump()));
        int now = actor_pools.humans[mission_state.player_index].hit_points;
        r.hits += now < hp;
        hp = now;
    }
    r.dead = actor_pools.humans[mission_state.player_index].hit_points <= 0;
    set_clock(nullptr, nullptr);
    return r;
}

TEST(FrameDrawing, DrawingRunningOrLeftOutGivesTheSameWorld) {
    for (int skip = 0; skip <= 1; ++skip) {
        FightRun drawn = play(skip, true);
        FightRun undrawn = play(skip, false);
        ASSERT_GE(drawn.hits, 2) << "the fight this test is about";
        ASSERT_TRUE(drawn.dead);
        ASSERT_EQ(drawn.digests.size(), undrawn.digests.size());
        for (size_t f = 0; f < drawn.digests.size(); ++f)
            ASSERT_EQ(drawn.digests[f], undrawn.digests[f]) << "frame skip " << skip << ", frame " << f + 1;
    }
}

}  // namespace
