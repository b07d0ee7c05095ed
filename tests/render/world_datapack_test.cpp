// The world drawn with the default data pack (the build's game folder, made by
// stellgard-datagen): the shipped soldier, weapons, sky and effect sprites through draw_frame.
// Screenshots go to screenshots/world_pack/ in the build folder. Skipped without the pack.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/game.h"
#include "app/mission_start.h"
#include "core/angles.h"
#include "core/constants.h"
#include "core/effects.h"
#include "core/matrix.h"
#include "mission/mission.h"
#include "mission/missions.h"
#include "mission/world.h"
#include "platform/window.h"
#include "pack_window.h"
#include "render/device.h"
#include "render/gfx.h"
#include "render/world.h"
#include "screens/front.h"
#include "screens/hud.h"
#include "world_scene.h"

namespace {

// Renders the installed data pack through the real drawing path and judges the pictures by
// counting pixels. The suite opens one hidden window, moves into the pack folder and loads the
// meshes once; each test then starts from the small scene that prepare builds, or replaces it with
// a started mission. Most tests set the camera and call shoot, which leaves the frame in
// shot_pixels, while other holds a second picture to compare it with. A test that compares two
// shots must copy the first one away before the next shoot overwrites it.
uint32_t shot_pixels[640 * 480];
uint32_t other[640 * 480];

class WorldPack : public ::testing::Test {
protected:
    static inline PackWindow pack_window;
    // Set as the last step of SetUpTestSuite, so every early return there leaves it false and
    // SetUp skips each test instead of failing it.
    static inline bool have_pack = false;

    static void SetUpTestSuite() {
        if (!open_pack_window(pack_window, "pack")) return;
        load_texture(35, "./data/sky/sky1.bmp");
        have_pack = true;
    }
    static void TearDownTestSuite() {
        scene::load_blocks(nullptr, 0);
        release_meshes();
        close_pack_window(pack_window);
    }
    void SetUp() override {
        if (!have_pack) GTEST_SKIP() << "no data pack or no OpenGL display";
        prepare();
    }
    void prepare() {
        scene::clear_world_faded_in();
        scene::load_blocks(nullptr, 0);
        // The skin of every type used below, in the per-mission slots.
        int next = 20;
        const int types[] = {3, 39, 10};
        for (int t : types) {
            int skin = HUMAN_TYPES[t].skin;
            if (skins.texture_slot[skin] != -1) continue;
            ASSERT_EQ(load_texture(next, SKIN_FILES[skin], 2), 1) << SKIN_FILES[skin];
            skins.texture_slot[skin] = (int8_t)next++;
        }
        // Floor and a wall far behind, untextured (block textures come with the maps).
        Block b[2] = {scene::box(-300, -10, -300, 300, 0, 300, 0),
                      scene::box(-300, 0, 80, 300, 60, 90, 0)};
        scene::load_blocks(b, 2);
    }

    void shoot(const char* name) {
        compute_particle_order();  // the particles' draw order, as the frame's step leaves it
        draw_frame(screen_frame_view());
        ASSERT_TRUE(gfx_read_pixels(shot_pixels));
        std::string dir = std::string(STELLGARD_BINARY_DIR) + "/screenshots/world_pack";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        save_screenshot((dir + "/" + name + ".png").c_str());
    }
    static int differing(const uint32_t* a, const uint32_t* b) {
        int n = 0;
        for (int i = 0; i < 640 * 480; i++) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
        return n;
    }
};

int place(int type, float x, float z, float yaw, int slot, int frame) {
    int i = spawn_human(x, 0, z, yaw, (int8_t)type, 1, -1, -1, 0);
    Human& h = actor_pools.humans[i];
    h.slot = (int8_t)slot;
    h.pitch = 0;
    h.arm_pitch = 0;
    h.anim_frame = (int8_t)frame;
    return i;
}

TEST_F(WorldPack, SoldierFromEverySideInEveryGait) {
    const struct {
        float yaw;
        int frame, slot;
        const char* name;
    } views[] = {
        {PI, 0, 1, "front_standing_rifle"},   {PI, 3, 1, "front_running_rifle"},
        {PI, 14, 0, "front_walking_pistol"},  {PI / 2, 0, 1, "side_standing_rifle"},
        {PI / 2, 5, 1, "side_running_rifle"}, {PI / 2, 16, 0, "side_walking_pistol"},
        {PI / 2, 0, 0, "side_standing_pistol"}, {0, 0, 0, "back_standing_pistol"},
        {0, 9, 1, "back_running_rifle"},      {0, 18, 1, "back_walking_rifle"},
    };
    const uint32_t* front = nullptr;
    static uint32_t front_copy[640 * 480];
    for (const auto& v : views) {
        prepare();
        place(3, 0, 3, v.yaw, v.slot, v.frame);
        mission_state.camera = Camera{0, 1.3f, 0, 0, 0, 0};
        shoot(v.name);
        int lit = 0;
        for (uint32_t p : shot_pixels) lit += (p & 0xFFFFFF) != 0x0F0F0F;
        EXPECT_GT(lit, 640 * 480 / 3) << v.name;  // floor, wall and the soldier
        if (!front) {
            std::copy(shot_pixels, shot_pixels + 640 * 480, front_copy);
            front = front_copy;
        } else {
            EXPECT_GT(differing(front, shot_pixels), 1000) << v.name;
        }
    }
}

TEST_F(WorldPack, FirstPersonShotWithFlashSmokeAndShellCase) {
    int i = place(3, 0, 0, 0, 1, 0);
    mission_state.player_index = i;
    mission_state.first_person = 1;
    mission_state.camera = Camera{0, 1.9f, 0.01f, 0, 0, 0};
    viewer.show_own_body = 0;
    shoot("first_person_no_own_body");
    std::copy(shot_pixels, shot_pixels + 640 * 480, other);
    viewer.show_own_body = 1;
    shoot("first_person_rifle");
    EXPECT_GT(differing(other, shot_pixels), 640 * 480 / 30);

    // One shot of the AK47: flash and two smokes at the muzzle, a shell case to the right.
    const Human& h = actor_pools.humans[i];
    const WeaponSpec& w = weapon_spec_of(h.weapon[1]);
    Vec3 m{w.muzzle_offset[0] * 0.01f, w.muzzle_offset[1] * 0.01f, w.muzzle_offset[2] * 0.01f};
    rotate_vec(&m, 0, h.pitch, 0);
    m.y += 1.6f;
    rotate_vec(&m, 0, 0, h.yaw);
    Vec3 f{0, 0, 1};
    spawn_particle(m.x, m.y, m.z, 0.7f, w.power * 0.003f, 0, 160, 0, 0, 0, 0, 0, 0, 0, 0, 1, 13);
    spawn_particle(m.x, m.y, m.z, 0.2f, w.power * 0.002f, 0, 120, f.x * 0.015f, 0.002f,
                   f.z * 0.015f, 0, 0, 0.015f, 0, -12, 12, 12);
    spawn_particle(m.x, m.y, m.z, 1.9f, w.power * 0.0016f, 0, 120, f.x * 0.045f, 0,
                   f.z * 0.045f, 0, 0, 0.018f, 0, -14, 10, 12);
    Vec3 e{w.eject_offset[0] * 0.01f, w.eject_offset[1] * 0.01f, w.eject_offset[2] * 0.01f};
    rotate_vec(&e, 0, h.pitch, 0);
    e.y += 1.6f;
    rotate_vec(&e, 0, 0, h.yaw);
    spawn_particle(e.x + 0.05f, e.y + 0.04f, e.z, 0.3f, w.power * 0.0006f, 0, 255, 0.06f, 0.07f,
                   0, 0.3f, -0.015f, 0, 0, 0, 25, 15);
    std::copy(shot_pixels, shot_pixels + 640 * 480, other);
    shoot("first_person_rifle_firing");
    EXPECT_GT(differing(other, shot_pixels), 500);
    for (Particle& p : effect_pools.particles) p.life = 0;  // the shot's flash and smoke gone, the scene kept
    actor_pools.humans[i].slot = 0;
    shoot("first_person_pistol");
}

TEST_F(WorldPack, SkyPickupsArticlesBulletsBloodAndDecal) {
    shell.sky_number = 1;
    Block b[1] = {scene::box(-300, -10, -300, 300, 0, 300, 0)};
    scene::load_blocks(b, 1);
    spawn_pickup(-0.6f, 0.08f, 2.0f, 1.2f, 10, 30, 60, 0, 0, 0);
    spawn_pickup(0.5f, 0.08f, 2.2f, -0.5f, 3, 15, 30, 0, 0, 0);
    spawn_pickup(0.0f, 0.08f, 3.0f, 0.3f, 2, 5, 10, 0, 0, 0);
    for (WeaponPickup& p : actor_pools.pickups) p.falling = 0;
    spawn_article(-1.6f, 0.28f, 3.5f, 0.4f, 8, 0);
    spawn_article(1.6f, 0.35f, 3.5f, 0.0f, 11, 0);
    spawn_article(0.9f, 0.1f, 2.6f, 0.0f, 0, 0);
    spawn_article(-1.0f, 0.56f, 4.8f, 2.5f, 7, 0);
    spawn_bullet(-0.5f, 1.3f, 2.5f, 0.5f, 0.05f, 10, 50, 40, 0, 1);
    spawn_particle(1.2f, 1.2f, 3.0f, 0.6f, 0.25f, 0, 255, 0, 0, 0, 0, 0, 0.01f, 0, -8, 20, 14);
    spawn_decal(Vec3{0.0f, 0.01f, 1.6f}, nullptr, Vec3{0, 1, 0}, 0.8f, 0.4f, 0, 255, 0, 14, -1, 0);
    mission_state.camera = Camera{0, 1.5f, 0, 0, -0.3f, 0};
    shoot("props_and_effects");
    int lit = 0;
    for (uint32_t p : shot_pixels) lit += (p & 0xFFFFFF) != 0x0F0F0F;
    EXPECT_GT(lit, 640 * 480 * 9 / 10);  // the sky fills what the floor leaves
    mission_state.camera = Camera{0, 1.8f, 0, 0.4f, 0.5f, 0};
    shoot("sky");
}

}  // namespace

namespace {

// Default missions as the player sees them after a second of play: the eye view and the view
// from behind, with the in-game display.
TEST_F(WorldPack, DefaultMissionViews) {
    const int missions[] = {0, 5, 20, 53};
    for (int m : missions) {
        front.mission_choice = m;
        front.mission_files = mission_files(m);
        start_mission(START_CHOSEN);
        front.running = 1;
        for (int f = 0; f < 33; f++) game_state_frame();
        if (mission_state.player_index >= 0) actor_pools.humans[mission_state.player_index].pitch = -0.05f;  // level
        for (int fp = 1; fp >= 0; fp--) {
            mission_state.first_person = fp;
            for (int f = 0; f < 10; f++) update_camera();
            front.hud_mode = 0;
            char name[64];
            std::snprintf(name, sizeof name, "mission%02d_%s", m, fp ? "eye" : "behind");
            shoot(name);
            int lit = 0;
            for (uint32_t p : shot_pixels) lit += (p & 0xFFFFFF) != 0x0F0F0F;
            EXPECT_GT(lit, 640 * 480 / 2) << name;
            EXPECT_GT(gfx.stats.draw_calls, 10) << name;
        }
    }
}

}  // namespace

namespace {

// The opening's demo (sky, no fog) and the menu's demo (dark grey fog, no sky) as start-up
// and the menu set them up.
TEST_F(WorldPack, OpeningAndMenuDemos) {
    front.demo_mission = OPENING_MISSION;
    shell.sky_number = 1;
    start_mission(START_DEMO);
    front.game_state = GAME_OPENING;
    front.opening_frame = 0;
    front.list_fade = 0;
    mission_state.player_index = -1;
    mission_state.camera = Camera{-0.5f, 5.8f, 2.9f, -2.0245814f, 0.20943947f, 0.0f};
    front.running = 1;
    for (int f = 0; f < 150; f++) game_state_frame();
    ASSERT_EQ(front.game_state, GAME_OPENING);
    shoot("opening");
    int lit = 0;
    for (uint32_t p : shot_pixels) lit += (p & 0xFFFFFF) != 0x0F0F0F && (p & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 640 * 400 / 2);

    return_to_menu();
    for (int f = 0; f < 70; f++) game_state_frame();
    ASSERT_EQ(front.game_state, GAME_MISSION_SELECT);
    shoot("menu");
    EXPECT_GT(gfx.stats.draw_calls, 10);
}

}  // namespace

namespace {

// Every block texture in colour, in texture order, with the caller's blending and alpha test:
// no depth pass and no switching off for solid textures.
void draw_blocks_plain() {
    gfx_set_world(matrix_scaling(MAP_SCALE, MAP_SCALE, MAP_SCALE));
    for (int t = 0; t < BLOCK_TEXTURES; t++) {
        if (loaded_map.vertex_buffer[t] < 0 || loaded_map.face_count[t] <= 0) continue;
        gfx_set_texture(t);
        gfx_draw_vertex_buffer(loaded_map.vertex_buffer[t], Primitive::TriangleList, 0,
                               2 * loaded_map.face_count[t]);
    }
}

// The world part of a frame in its plain form: the sky drawn first over the whole picture and
// the depth cleared after it (the order the sky had before it was drawn behind the opaque
// world), the blocks without their depth pass, every mesh blended and alpha-tested.
void draw_world_sky_first() {
    gfx_begin_frame();
    gfx_clear(true, true, 0xFF0F0F0F, 1.0f);
    gfx_set_fog(true);
    gfx_set_fog_params(5.0f, 70.0f, frame_fog_colour(screen_frame_view()));
    gfx_set_projection(matrix_perspective_fov_lh(frame_field_of_view(), 1.3333334f, 0.1f, 80.0f));
    set_view();
    bool opening = front.game_state == GAME_OPENING;
    if (opening || shell.sky_number != 0) {
        gfx_set_fog(false);
        draw_sky();
        gfx_clear(false, true, 0, 1.0f);
        gfx_set_fog(!opening);
    }
    draw_blocks_plain();
    draw_humans();
    draw_grenades();
    draw_bullets();
    draw_pickups();
    draw_articles();
    if (config.effects != 0) draw_decals();
    draw_particles();
    gfx_set_fog(false);
    draw_screen_pass();
    gfx_end_frame();
}

// The frame as the game draws it (the sky after the opaque world at the far plane, the blocks
// after a depth pass, solid meshes without blending) gives the same picture as the plain form,
// pixel for pixel: in the opening and in the first missions that have a sky, in the
// eye view and from behind.
TEST_F(WorldPack, SkyBehindTheWorldKeepsThePicture) {
    int compared = 0;
    auto compare = [&](const char* name) {
        draw_frame(screen_frame_view());
        ASSERT_TRUE(gfx_read_pixels(shot_pixels));
        draw_world_sky_first();
        ASSERT_TRUE(gfx_read_pixels(other));
        int sky = 0;
        for (uint32_t p : other) sky += (p & 0xFFFFFF) != 0x0F0F0F;
        EXPECT_GT(sky, 640 * 480 / 4) << name;
        EXPECT_EQ(differing(shot_pixels, other), 0) << name;
        compared++;
    };
    front.demo_mission = OPENING_MISSION;
    shell.sky_number = 1;
    start_mission(START_DEMO);
    front.game_state = GAME_OPENING;
    mission_state.player_index = -1;
    mission_state.camera = Camera{-0.5f, 5.8f, 2.9f, -2.0245814f, 0.20943947f, 0.0f};
    front.running = 1;
    for (int f = 0; f < 150; f++) game_state_frame();
    compare("opening");
    for (int m = 0; m < STANDARD_MISSIONS && compared < 7; m++) {
        front.mission_choice = m;
        front.mission_files = mission_files(m);
        start_mission(START_CHOSEN);
        if (shell.sky_number == 0) continue;
        front.running = 1;
        for (int f = 0; f < 33; f++) game_state_frame();
        for (int fp = 1; fp >= 0; fp--) {
            mission_state.first_person = fp;
            for (int f = 0; f < 10; f++) update_camera();
            std::string name = "mission " + std::to_string(m) + (fp ? " eye" : " behind");
            compare(name.c_str());
        }
    }
    EXPECT_EQ(compared, 7);
}

}  // namespace

namespace {

// Where two solid block textures meet at exactly the same depth, the one drawn last (the
// higher texture number) shows, as in the plain form: the same box twice, textures 1 and 2,
// before a floor of texture 0, gives the picture of the texture-2 box alone.
TEST_F(WorldPack, DepthPassKeepsTheLastOfEqualDepths) {
    front.mission_choice = 0;
    front.mission_files = mission_files(0);
    start_mission(START_CHOSEN);
    scene::clear_world();
    mission_state.play_fade = 255;
    ASSERT_TRUE(texture_opaque(1) && texture_opaque(2) && texture_opaque(0));
    static uint32_t plain[640 * 480], alone[640 * 480];
    Block both[3] = {scene::box(-300, -10, -300, 300, 0, 300, 0),
                     scene::box(-20, 0, 30, 20, 30, 40, 1), scene::box(-20, 0, 30, 20, 30, 40, 2)};
    mission_state.camera = Camera{3.0f, 1.5f, 0.0f, 0.3f, 0.1f, 0.0f};
    scene::load_blocks(both, 3);
    shoot("equal_depths");
    draw_world_sky_first();
    ASSERT_TRUE(gfx_read_pixels(plain));
    EXPECT_EQ(differing(shot_pixels, plain), 0);
    Block one[2] = {both[0], both[2]};
    scene::load_blocks(one, 2);
    draw_frame(screen_frame_view());
    ASSERT_TRUE(gfx_read_pixels(alone));
    EXPECT_EQ(differing(shot_pixels, alone), 0);
    // The box is in view, and the two textures differ there.
    for (int& f : both[2].face_texture) f = 1;
    scene::load_blocks(both, 3);
    draw_frame(screen_frame_view());
    ASSERT_TRUE(gfx_read_pixels(plain));
    EXPECT_GT(differing(shot_pixels, plain), 640 * 480 / 10);
}

}  // namespace
