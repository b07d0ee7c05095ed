// Which meshes the world drawing draws for humans, bullets, pickups, grenades and articles,
// and where: on the null back end with stand-in meshes whose triangle counts tell them apart
// (mesh slot s has s + 1 triangles), so the frame's primitive count names what was drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"
#include "core/constants.h"
#include "core/effects.h"
#include "core/matrix.h"
#include "mission/world.h"
#include "render/device.h"
#include "render/gfx.h"
#include "render/world.h"
#include "screens/front.h"
#include "screens/hud.h"
#include "world_scene.h"

namespace {


struct WorldModels : ::testing::Test {
    void SetUp() override {
        gfx_init_null();
        for (int& b : loaded_map.vertex_buffer) b = -1;
        scene::clear_world();
        for (int s = 0; s < MESH_SLOTS; s++) {
            Mesh& m = device_state.mesh_table[s];
            m = Mesh{};
            m.loaded = true;
            m.subset_count = 1;
            m.range_count = 1;
            m.ranges[0] = MeshRange{0, 3 * (s + 1), 0};
        }
    }
    void TearDown() override {
        for (Mesh& m : device_state.mesh_table) m = Mesh{};
        gfx_shutdown();
    }
    static int tris(int mesh) { return mesh + 1; }
    // Primitives and draws of one call of f.
    template <class F>
    static std::pair<int, int> count(F f) {
        gfx_begin_frame();
        f();
        return {gfx.stats.draw_calls, gfx.stats.primitives};
    }
    static Vec3 translation() { return {gfx.world[3][0], gfx.world[3][1], gfx.world[3][2]}; }
};

int spawn(float x, float y, float z, float yaw, int type, int slot, int frame) {
    int i = spawn_human(x, y, z, yaw, (int8_t)type, 1, -1, -1, 0);
    actor_pools.humans[i].slot = (int8_t)slot;
    actor_pools.humans[i].anim_frame = (int8_t)frame;
    actor_pools.humans[i].pitch = 0;
    actor_pools.humans[i].arm_pitch = 0;
    return i;
}

TEST_F(WorldModels, HumanIsBodyLegsArmsAndWeapon) {
    // Type 3: body mesh 0; M92F (mesh 13, pistol arms 9) in slot 0, AK47 (24, rifle arms 8) in 1.
    for (int frame = 0; frame < LEG_FRAME_COUNT; frame++) {
        for (int slot = 0; slot < 2; slot++) {
            scene::clear_world();
            spawn(1, 0, 2, 0.3f, 3, slot, frame);
            int arms = slot ? 8 : 9, weapon = slot ? 24 : 13;
            auto [draws, prims] = count(draw_humans);
            EXPECT_EQ(draws, 4);
            EXPECT_EQ(prims, tris(0) + tris(LEG_MESHES[frame]) + tris(arms) + tris(weapon))
                << frame << " " << slot;
        }
    }
    // Empty hands: arms 27, no weapon.
    scene::clear_world();
    spawn(0, 0, 0, 0, 13, 1, 0);
    auto [draws, prims] = count(draw_humans);
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(prims, tris(0) + tris(1) + tris(27));
    // A frame number from nowhere draws the standing legs rather than reading past the table.
    actor_pools.humans[0].anim_frame = 40;
    EXPECT_EQ(count(draw_humans).second, tris(0) + tris(1) + tris(27));
    actor_pools.humans[0].anim_frame = -3;
    EXPECT_EQ(count(draw_humans).second, tris(0) + tris(1) + tris(27));
}

TEST_F(WorldModels, LegFramesAlternateKeyFramesAndInBetweens) {
    EXPECT_EQ(LEG_MESHES[0], 1);
    const int running[12] = {56, 2, 51, 3, 52, 4, 53, 5, 54, 6, 55, 7};
    const int walking[8] = {50, 17, 47, 18, 48, 19, 49, 20};
    for (int k = 0; k < 12; k++) EXPECT_EQ(LEG_MESHES[1 + k], running[k]);
    for (int k = 0; k < 8; k++) EXPECT_EQ(LEG_MESHES[13 + k], walking[k]);
}

TEST_F(WorldModels, OwnHumanInTheEyeViewIsArmsAndWeaponOnlyWhenAsked) {
    int p = spawn(0, 0, 0, 0, 3, 1, 5);
    int other = spawn(3, 0, 3, 1, 3, 0, 0);
    mission_state.player_index = p;
    const int player_all = tris(0) + tris(LEG_MESHES[5]) + tris(8) + tris(24);
    const int other_all = tris(0) + tris(1) + tris(9) + tris(13);
    struct Case {
        int first_person, show_own_body, prims;
    } cases[] = {
        {1, 0, other_all},
        {1, 1, other_all + tris(8) + tris(24)},
        {0, 0, other_all + player_all},
        {0, 1, other_all + player_all},
    };
    for (const Case& c : cases) {
        mission_state.first_person = c.first_person;
        viewer.show_own_body = c.show_own_body;
        EXPECT_EQ(count(draw_humans).second, c.prims) << c.first_person << c.show_own_body;
    }
    // Free slots are skipped, dead and dying bodies are drawn.
    mission_state.first_person = 1;
    viewer.show_own_body = 0;
    actor_pools.humans[other].state = HUMAN_DEAD;
    EXPECT_EQ(count(draw_humans).second, other_all);
    actor_pools.humans[other].state = HUMAN_FREE;
    EXPECT_EQ(count(draw_humans).first, 0);
}

TEST_F(WorldModels, SkinIsSetOnlyWhenLoaded) {
    spawn(0, 0, 0, 0, 13, 1, 0);  // type 13: skin 23, empty hands (no weapon texture after)
    gfx_set_texture(7);
    draw_humans();
    EXPECT_EQ(gfx.texture_slot, 7);  // never loaded: the texture set last stays
    skins.texture_slot[23] = 24;
    draw_humans();
    EXPECT_EQ(gfx.texture_slot, 24);
    // With a weapon its texture is the last one set.
    scene::clear_world();
    skins.texture_slot[1] = 21;
    spawn(0, 0, 0, 0, 3, 1, 0);
    draw_humans();
    EXPECT_EQ(gfx.texture_slot, 33);  // AK47
}

TEST_F(WorldModels, WeaponSitsAtTheHandOffsetFromTheShoulder) {
    // M92F: hand offset (2, 7, 57) hundredths from the shoulder pivot 1.6 above the feet.
    struct Case {
        float yaw, pitch;
        Vec3 expect;  // offset from the feet
    } cases[] = {
        {0, 0, {0.02f, 1.67f, 0.57f}},
        {PI / 2, 0, {0.57f, 1.67f, -0.02f}},
        {PI, 0, {-0.02f, 1.67f, -0.57f}},
        // Aiming 90 degrees up turns (y, z) = (0.07, 0.57) to (0.57, -0.07).
        {0, PI / 2, {0.02f, 1.6f + 0.57f, -0.07f}},
    };
    for (const Case& c : cases) {
        scene::clear_world();
        int i = spawn(10, 1, -4, c.yaw, 3, 0, 0);
        actor_pools.humans[i].pitch = c.pitch;
        draw_humans();
        Vec3 t = translation();
        EXPECT_NEAR(t.x, 10 + c.expect.x, 1e-4f) << c.yaw << " " << c.pitch;
        EXPECT_NEAR(t.y, 1 + c.expect.y, 1e-4f) << c.yaw << " " << c.pitch;
        EXPECT_NEAR(t.z, -4 + c.expect.z, 1e-4f) << c.yaw << " " << c.pitch;
        // Scale 0.7 (model_scale 70) turned by yaw + pi and the aim pitch: the model's +z
        // axis (row 2) points backwards along the aim.
        Vec3 back{gfx.world[2][0] / 0.7f, gfx.world[2][1] / 0.7f, gfx.world[2][2] / 0.7f};
        Vec3 aim{0, 0, 1};
        rotate_vec(&aim, 0, c.pitch, c.yaw);
        EXPECT_NEAR(back.x, -aim.x, 1e-4f);
        EXPECT_NEAR(back.y, -aim.y, 1e-4f);
        EXPECT_NEAR(back.z, -aim.z, 1e-4f);
    }
}

TEST_F(WorldModels, MeshMatrixIsScaleThenRotateThenMove) {
    draw_mesh(1, 2, 3, 0.2f, 0.7f, -0.4f, 2.5f, 5, 4);
    EXPECT_EQ(gfx.texture_slot, 5);
    Vec3 p = vec_transform_coord(Vec3{0, 0, 1}, gfx.world);
    // (0, 0, 1) scaled to 2.5, rolled (no effect on z), pitched (+z dips for a positive
    // pitch about x), yawed, then moved.
    Vec3 expect{2.5f * std::cos(0.2f) * std::sin(0.7f), -2.5f * std::sin(0.2f),
                2.5f * std::cos(0.2f) * std::cos(0.7f)};
    EXPECT_NEAR(p.x, expect.x + 1, 1e-4f);
    EXPECT_NEAR(p.y, expect.y + 2, 1e-4f);
    EXPECT_NEAR(p.z, expect.z + 3, 1e-4f);
    // Every subset is drawn; an empty slot draws nothing.
    device_state.mesh_table[4].subset_count = 2;
    device_state.mesh_table[4].range_count = 2;
    device_state.mesh_table[4].ranges[1] = MeshRange{15, 6, 1};
    EXPECT_EQ(count([] { draw_mesh_untextured(0, 0, 0, 0, 0, 0, 1, 4); }),
              std::make_pair(2, tris(4) + 2));
    device_state.mesh_table[9] = Mesh{};
    EXPECT_EQ(count([] { draw_mesh(0, 0, 0, 0, 0, 0, 1, 3, 9); }).first, 0);
    EXPECT_EQ(count([] { draw_mesh(0, 0, 0, 0, 0, 0, 1, 3, 200); }).first, 0);
    EXPECT_EQ(count([] { draw_mesh(0, 0, 0, 0, 0, 0, 1, 3, -1); }).first, 0);
}

TEST_F(WorldModels, BulletsPickupsGrenadesArticles) {
    spawn_bullet(0, 1, 0, 0.5f, 0.1f, 10, 50, 40, 0, 1);
    spawn_bullet(1, 1, 0, 0.5f, 0.1f, 10, 50, 40, 0, 1);
    auto [draws, prims] = count(draw_bullets);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(prims, 2 * tris(12));
    EXPECT_EQ(gfx.texture_slot, 18);

    spawn_pickup(2, 0.08f, 1, 0.4f, 10, 30, 60, 0, 0, 0);   // AK47: mesh 24, texture 33, 60 %
    auto pick = count(draw_pickups);
    EXPECT_EQ(pick, std::make_pair(1, tris(24)));
    EXPECT_EQ(gfx.texture_slot, 33);
    // Lying on its side: the roll of pi/2 turns the model's up (+y) into the horizontal plane.
    Vec3 up{gfx.world[1][0], gfx.world[1][1], gfx.world[1][2]};
    EXPECT_NEAR(up.y, 0, 1e-4f);
    EXPECT_NEAR(vec_length(up), 0.6f, 1e-4f);
    EXPECT_NEAR(translation().x, 2, 1e-5f);

    throw_grenade(0, 1, 0, 0, 0, 0, 50, 1);
    EXPECT_EQ(count(draw_grenades), std::make_pair(1, tris(23)));
    EXPECT_EQ(gfx.texture_slot, 32);
    Vec3 g_up{gfx.world[1][0], gfx.world[1][1], gfx.world[1][2]};
    EXPECT_NEAR(g_up.y, 0, 1e-4f);

    spawn_article(0, 0.5f, 3, 0.2f, 8, 0);   // cardboard box: mesh 46, texture 49
    spawn_article(1, 0.5f, 3, 0.2f, 11, 0);  // cone: mesh 61, texture 57
    EXPECT_EQ(count(draw_articles), std::make_pair(2, tris(46) + tris(61)));
    EXPECT_EQ(gfx.texture_slot, 57);
    EXPECT_NEAR(gfx.world[0][0] * gfx.world[0][0] + gfx.world[0][1] * gfx.world[0][1] +
                    gfx.world[0][2] * gfx.world[0][2],
                0.25f, 1e-4f);  // scale 0.5
    // A destroyed (flying) article is drawn; a freed one is not; an unknown type is skipped.
    actor_pools.articles[0].hit_points = -10;
    actor_pools.articles[1].hit_points = 0;
    EXPECT_EQ(count(draw_articles).first, 1);
    actor_pools.articles[0].type = 40;
    EXPECT_EQ(count(draw_articles).first, 0);
}

// What each game state's frame draws of the world: the frame's primitives with one of every
// kind of object, less those of the same frame without them (the 2-D pass stays the same).
TEST_F(WorldModels, SceneOfEveryState) {
    auto frame = [](GameState state) {
        front.game_state = state;
        compute_particle_order();  // the particles' draw order, as the frame's step leaves it
        draw_frame(screen_frame_view());
        return gfx.stats.primitives;
    };
    auto fill = [] {
        spawn(0, 0, 3, 0, 13, 1, 0);                               // body 0, legs 1, arms 27
        spawn_bullet(0, 1, 2, 0, 0, 10, 50, 40, 0, 1);             // mesh 12
        spawn_pickup(1, 0.08f, 2, 0, 3, 15, 30, 0, 0, 0);          // M92F mesh 13
        throw_grenade(0, 1, 2, 0, 0, 0, 50, 1);                    // mesh 23
        spawn_article(-1, 0.3f, 3, 0, 8, 0);                       // mesh 46
        spawn_particle(0, 1, 2, 0, 0.3f, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 9, 12);
        spawn_decal(Vec3{0, 0.01f, 2}, nullptr, Vec3{0, 1, 0}, 0, 0.3f, 0, 255, 0, 14, -1, 0);
    };
    const int human = tris(0) + tris(1) + tris(27);
    const int sprites = 2, decal = 2;
    struct Case {
        GameState state;
        int sky, effects, world;
    } cases[] = {
        {GAME_PLAYING, 0, 1, human + tris(23) + tris(12) + tris(13) + tris(46) + decal + sprites},
        {GAME_PLAYING, 2, 0, human + tris(23) + tris(12) + tris(13) + tris(46) + sprites},
        {GAME_OPENING, 0, 1, human + tris(12) + tris(13) + decal + sprites},
        {GAME_MISSION_SELECT, 0, 1, human},
        {GAME_BRIEFING, 0, 1, 0},
        {GAME_RESULT, 0, 1, 0},
    };
    for (const Case& c : cases) {
        scene::clear_world();
        shell.sky_number = c.sky;
        config.effects = (uint8_t)c.effects;
        int empty = frame(c.state);
        fill();
        config.effects = (uint8_t)c.effects;
        EXPECT_EQ(frame(c.state) - empty, c.world) << c.state << " " << c.sky;
    }
    // The sky: in the game only with a sky number, in the opening always.
    scene::clear_world();
    int sky_counts[2];
    for (int k = 0; k < 2; k++) {
        device_state.mesh_table[26].loaded = k == 1;
        shell.sky_number = 0;
        sky_counts[k] = frame(GAME_PLAYING);
        shell.sky_number = 3;
        EXPECT_EQ(frame(GAME_PLAYING) - sky_counts[k], k == 1 ? tris(26) : 0);
        shell.sky_number = 0;
        sky_counts[k] = frame(GAME_OPENING);
    }
    EXPECT_EQ(sky_counts[1] - sky_counts[0], tris(26));
}

}  // namespace
