// The world's work around a frame's picture: the player's damage flash is cleared only after
// a drawn frame that shows a mission played (not the briefing, the result, the list's demo or
// the opening), and frame skip decides which frames are drawn.
#include <gtest/gtest.h>

#include "actors/actors.h"
#include "core/config.h"
#include "core/shell.h"
#include "mission/world.h"

namespace {

TEST(WorldPicture, DamageFlashClearsOnlyAfterADrawnFrameOfPlay) {
    struct Case {
        WorldMode shown;
        int frame_skip, frame_counter;
        int after;
    } cases[] = {
        {WORLD_PLAY, 0, 0, -180},
        {WORLD_PLAY, 1, 1, -180},
        {WORLD_PLAY, 1, 3, 90},   // a skipped frame: the flash waits for the next drawn one
        {WORLD_STILL, 0, 0, 90},  // the result screen shows no flash
        {WORLD_MENU_DEMO, 0, 0, 90},
        {WORLD_OPENING, 0, 0, 90},
    };
    for (const Case& c : cases) {
        world_reset(WORLD_RUN);
        Human& p = actor_pools.humans[0];
        p.state = HUMAN_READY;
        p.hit_points = 50;
        p.hit_direction = 90;
        mission_state.player_index = 0;
        config.frame_skip = static_cast<uint8_t>(c.frame_skip);
        run.frame_counter = c.frame_counter;
        world_before_picture(c.shown);
        world_after_picture(c.shown);
        EXPECT_EQ(p.hit_direction, c.after) << c.shown << ' ' << c.frame_skip << ' ' << c.frame_counter;
    }
    config.frame_skip = 0;
}

}  // namespace
