// Frame set-up rules of the world drawing that need no picture: fog colour by state and sky,
// the field of view through scopes, and the block draw calls (null back end).
#include <gtest/gtest.h>

#include "core/constants.h"
#include "render/device.h"
#include "render/gfx.h"
#include "render/world.h"
#include "screens/front.h"
#include "screens/hud.h"
#include "world_scene.h"

namespace {

struct WorldFrameTest : ::testing::Test {
    void SetUp() override {
        gfx_init_null();
        for (int& b : loaded_map.vertex_buffer) b = -1;
        scene::clear_world();
    }
    void TearDown() override {
        scene::load_blocks(nullptr, 0);
        gfx_shutdown();
    }
};

TEST_F(WorldFrameTest, FogColourByStateAndSky) {
    struct Case {
        GameState state;
        int sky;
        uint32_t argb;
    } cases[] = {
        {GAME_PLAYING, 0, 0xFF0F0F0F}, {GAME_PLAYING, 1, 0xFF3C5A50}, {GAME_PLAYING, 2, 0xFF19191E},
        {GAME_PLAYING, 3, 0xFF0A141E}, {GAME_PLAYING, 4, 0xFF1E0A0A}, {GAME_PLAYING, 5, 0xFF5A3728},
        {GAME_PLAYING, 6, 0xFF000000}, {GAME_PLAYING, -3, 0xFF000000}, {GAME_PLAYING, 200, 0xFF000000},
        {GAME_MISSION_SELECT, 1, 0xFF0A0A0A}, {GAME_OPENING, 5, 0xFF0A0A0A}, {GAME_BRIEFING, 2, 0xFF0A0A0A},
        {GAME_RESULT, 0, 0xFF0A0A0A},
    };
    for (const Case& c : cases) {
        front.game_state = c.state;
        shell.sky_number = c.sky;
        EXPECT_EQ(frame_fog_colour(screen_frame_view()), c.argb) << c.state << " " << c.sky;
    }
}

TEST_F(WorldFrameTest, FieldOfViewNarrowsOnlyThroughAScopeInFirstPerson) {
    mission_state.player_index = 3;
    Human& h = actor_pools.humans[3];
    h.state = HUMAN_READY;
    h.slot = 1;
    struct Case {
        int weapon;
        int scope_on;
        int first_person;
        float degrees;
    } cases[] = {
        {2, 1, 1, 15},   // PSG1
        {11, 1, 1, 30},  // AUG
        {1, 1, 1, 65},   // MP5 has no scope
        {2, 0, 1, 65},
        {2, 1, 0, 65},   // outside view keeps the normal field
        {11, 1, 0, 65},
    };
    for (const Case& c : cases) {
        h.weapon[1] = (int8_t)c.weapon;
        mission_state.scope_on = c.scope_on;
        mission_state.first_person = c.first_person;
        EXPECT_NEAR(frame_field_of_view(), c.degrees * DEG, 1e-6f) << c.weapon;
    }
    // The weapon of the selected slot counts.
    h.weapon[0] = WEAPON_PSG1;
    h.weapon[1] = WEAPON_MP5;
    mission_state.scope_on = 1;
    mission_state.first_person = 1;
    EXPECT_NEAR(frame_field_of_view(), 65 * DEG, 1e-6f);
    h.slot = 0;
    EXPECT_NEAR(frame_field_of_view(), 15 * DEG, 1e-6f);
    mission_state.player_index = -1;
    EXPECT_NEAR(frame_field_of_view(), 65 * DEG, 1e-6f);
}

// One colour draw per used texture, and ahead of them one depth draw for each solid texture
// drawn before the first one with see-through texels.
TEST_F(WorldFrameTest, BlocksAreOneDrawPerUsedTextureAfterADepthPass) {
    Block blocks[12];
    for (int i = 0; i < 12; i++) blocks[i] = scene::box(i * 10.0f, 0, 0, i * 10.0f + 5, 5, 5, i % 10);
    blocks[11].face_texture[2] = 10;   // invisible face
    blocks[10].face_texture[4] = -1;
    scene::load_blocks(blocks, 12);
    // 12 boxes of 6 faces, two of them invisible, two triangles each.
    const int triangles = (12 * 6 - 2) * 2;
    gfx_begin_frame();
    draw_blocks();
    EXPECT_EQ(gfx.stats.draw_calls, 10 + 10);  // untextured (none loaded): all solid
    EXPECT_EQ(gfx.stats.primitives, 2 * triangles);

    // Texture 4 has see-through texels: the depth pass ends before it. Boxes 0..3 have
    // textures 0..3 and 6 faces each; boxes 10 and 11 textures 0 and 1, each a face less.
    Texture saved = device_state.texture_table[4];
    device_state.texture_table[4].loaded = true;
    device_state.texture_table[4].opaque = false;
    gfx_begin_frame();
    draw_blocks();
    device_state.texture_table[4] = saved;
    EXPECT_EQ(gfx.stats.draw_calls, 4 + 10);
    EXPECT_EQ(gfx.stats.primitives, (4 * 6 + 2 * 5) * 2 + triangles);
    EXPECT_TRUE(gfx.alpha_blend);  // the caller's blending and alpha test are back
    EXPECT_TRUE(gfx.alpha_test);

    Block one[1] = {scene::box(0, 0, 0, 10, 10, 10, 3)};
    scene::load_blocks(one, 1);
    gfx_begin_frame();
    draw_blocks();
    EXPECT_EQ(gfx.stats.draw_calls, 2);
    EXPECT_EQ(gfx.stats.primitives, 24);
    EXPECT_EQ(gfx.texture_slot, 3);
}

}  // namespace
