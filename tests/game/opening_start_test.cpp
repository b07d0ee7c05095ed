// A mission named on the command line follows the start at once, so the opening is not shown:
// its world start still runs (the same random draws, the same state afterwards) but asks the
// front end for no texture and no block buffer. The chosen mission then loads its own.
#include <gtest/gtest.h>

#include "app/game.h"
#include "app/report.h"
#include "audio/sound.h"
#include "content_fixture.h"
#include "core/config.h"
#include "core/feedback.h"
#include "core/random.h"
#include "core/shell.h"
#include "mission/world.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {

WorldFeedback installed;
int texture_requests = 0, buffer_requests = 0;

void count_texture(int slot, const char* path, int mip_levels) {
    ++texture_requests;
    installed.load_texture(slot, path, mip_levels);
}
int count_buffer(const BlockVertex* vertices, int count) {
    ++buffer_requests;
    return installed.create_block_buffer(vertices, count);
}

struct StartRun {
    int opening_textures, opening_buffers;  // asked for while the opening started
    int mission_textures, mission_buffers;  // asked for while the chosen mission started
    uint32_t rand_after_opening;
    uint64_t digest_after_mission;
};

StartRun start(bool opening_unseen, int mission) {
    content_fixture::InGameFolder in_game;
    app = AppGlobals{};
    app.headless = 1;
    app.seed_given = 1;
    app.seed = 7;
    app.opening_unseen = opening_unseen;
    platform_state.message_boxes = 0;
    use_virtual_clock(1000);
    use_null_sound(1);
    installed = feedback;
    feedback.load_texture = count_texture;
    feedback.create_block_buffer = count_buffer;

    StartRun r{};
    texture_requests = buffer_requests = 0;
    EXPECT_EQ(init_game(), 1);
    r.opening_textures = texture_requests;
    r.opening_buffers = buffer_requests;
    r.rand_after_opening = random_state.rand_state;
    texture_requests = buffer_requests = 0;
    EXPECT_EQ(start_listed_mission(mission), 1);
    r.mission_textures = texture_requests;
    r.mission_buffers = buffer_requests;
    r.digest_after_mission = state_digest();

    feedback = installed;
    shutdown_game();
    set_clock(nullptr, nullptr);
    return r;
}

TEST(OpeningStart, UnseenOpeningLoadsNothingAndLeavesTheSameWorld) {
    for (int mission : {0, 5, 53}) {
        StartRun shown = start(false, mission);
        StartRun unseen = start(true, mission);
        EXPECT_GT(shown.opening_textures, 0) << "the opening's sky and skins at least";
        EXPECT_GT(shown.opening_buffers, 0);
        EXPECT_EQ(unseen.opening_textures, 0) << mission;
        EXPECT_EQ(unseen.opening_buffers, 0) << mission;
        EXPECT_EQ(unseen.rand_after_opening, shown.rand_after_opening) << mission;
        EXPECT_EQ(unseen.digest_after_mission, shown.digest_after_mission) << mission;
        // The feedback is whole again: the chosen mission loads what it shows.
        EXPECT_EQ(unseen.mission_textures, shown.mission_textures) << mission;
        EXPECT_EQ(unseen.mission_buffers, shown.mission_buffers) << mission;
        EXPECT_GT(unseen.mission_buffers, 0) << mission;
    }
}

}  // namespace
