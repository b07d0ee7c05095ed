// The world drawn through the real OpenGL path (under Xvfb: Mesa's software renderer), from
// small scenes built here; each test checks pixels of the picture and saves it as
// screenshots/world/<name>.png in the build folder for looking at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "core/angles.h"
#include "core/constants.h"
#include "core/effects.h"
#include "core/matrix.h"
#include "mission/world.h"
#include "render/device.h"
#include "render/gfx.h"
#include "render/visibility.h"
#include "render/world.h"
#include "screens/front.h"
#include "screens/hud.h"
#include "world_assets.h"
#include "world_scene.h"

namespace {

constexpr uint32_t CLEAR_RGB = 0x0F0F0F;

SDL_Window* window = nullptr;
bool ready = false;
std::string asset_dir;
uint32_t pixels[640 * 480];

struct Rgb {
    int r, g, b;
};
Rgb rgb_of(uint32_t c) { return {(int)(c >> 16 & 255), (int)(c >> 8 & 255), (int)(c & 255)}; }
Rgb scaled(uint32_t c, float k) {
    Rgb x = rgb_of(c);
    return {(int)(x.r * k), (int)(x.g * k), (int)(x.b * k)};
}
int distance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
std::ostream& operator<<(std::ostream& o, Rgb c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb pixel(int x, int y) { return rgb_of(pixels[std::clamp(y, 0, 479) * 640 + std::clamp(x, 0, 639)]); }

// Mean colour of the square of half side r around (x, y).
Rgb mean(int x, int y, int r) {
    long s[3] = {0, 0, 0};
    int n = 0;
    for (int j = y - r; j <= y + r; j++)
        for (int i = x - r; i <= x + r; i++) {
            Rgb c = pixel(i, j);
            s[0] += c.r, s[1] += c.g, s[2] += c.b, n++;
        }
    return {(int)(s[0] / n), (int)(s[1] / n), (int)(s[2] / n)};
}

struct Box2 {
    int x0 = 640, y0 = 480, x1 = -1, y1 = -1, count = 0;
    int width() const { return count ? x1 - x0 + 1 : 0; }
    int height() const { return count ? y1 - y0 + 1 : 0; }
};
// Bounding box of the pixels (inside the area) that pass the test.
Box2 find(const std::function<bool(Rgb)>& test, int ax0 = 0, int ay0 = 0, int ax1 = 639,
          int ay1 = 479) {
    Box2 b;
    for (int y = ay0; y <= ay1; y++)
        for (int x = ax0; x <= ax1; x++)
            if (test(pixel(x, y))) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                b.count++;
            }
    return b;
}
auto near_colour(uint32_t c, int tol) {
    return [c, tol](Rgb p) { return distance(p, rgb_of(c)) <= tol; };
}
auto not_background() {
    return [](Rgb p) { return distance(p, rgb_of(CLEAR_RGB)) > 6; };
}

// Screen position of a world point in the last frame's view; false when behind the eye.
bool project(Vec3 p, int* sx, int* sy) {
    glm::mat4 vp = matrix_multiply(gfx.view, gfx.projection);
    Vec3 in_view = vec_transform_coord(p, gfx.view);
    if (in_view.z <= 0) return false;
    Vec3 ndc = vec_transform_coord(p, vp);
    *sx = (int)std::lround((ndc.x + 1) * 0.5f * 640 - 0.5f);
    *sy = (int)std::lround((1 - ndc.y) * 0.5f * 480 - 0.5f);
    return true;
}

void shoot(const char* name) {
    compute_particle_order();  // the particles' draw order, as the frame's step leaves it
    draw_frame(screen_frame_view());
    ASSERT_TRUE(gfx_read_pixels(pixels));
    std::string dir = std::string(STELLGARD_BINARY_DIR) + "/screenshots/world";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    save_screenshot((dir + "/" + name + ".png").c_str());
}

void look(float x, float y, float z, float yaw, float pitch) {
    mission_state.camera = Camera{x, y, z, yaw, pitch, 0};
}

int spawn_soldier(float x, float z, float yaw, int slot) {
    int i = spawn_human(x, 0, z, yaw, 3, 1, -1, -1, 0);  // type 3: pistol in slot 0, rifle in 1
    Human& h = actor_pools.humans[i];
    h.slot = (int8_t)slot;
    h.pitch = 0;
    h.arm_pitch = 0;
    return i;
}

class WorldRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        gfx_set_window_attributes();
        window = SDL_CreateWindow("world", 0, 0, 640, 480, gfx_window_flags() | SDL_WINDOW_HIDDEN);
        if (!window || !create_device(window) || gfx_is_null()) return;
        // One folder per process: ctest runs the tests of this suite side by side.
        asset_dir = std::string(STELLGARD_BINARY_DIR) + "/render_assets/world-" +
                    std::to_string((long)getpid());
        ready = assets::write_and_load(asset_dir);
    }
    static void TearDownTestSuite() {
        scene::load_blocks(nullptr, 0);
        release_meshes();
        release_device();
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::error_code ec;
        if (!asset_dir.empty()) std::filesystem::remove_all(asset_dir, ec);
    }
    void SetUp() override {
        if (!window || gfx_is_null()) GTEST_SKIP() << "no OpenGL display";
        ASSERT_TRUE(ready) << "test assets did not load";
        new_scene();
        scene::load_blocks(nullptr, 0);
    }
    // A new world on the suite's pictures, every screen faded in, the soldier's skin in its
    // slot.
    static void new_scene() {
        scene::clear_world_faded_in();
        skins.texture_slot[1] = assets::SKIN_TEXTURE;  // skin of human type 3
    }
};

// A floor slab of 40 x 40 units with the top at y = 0.
Block floor_slab() { return scene::box(-200, -10, -200, 200, 0, 200, assets::FLOOR_TEXTURE); }

TEST_F(WorldRender, BlockSeenFromOutsideShowsItsShading) {
    Block b[1] = {scene::box(0, 0, 0, 40, 30, 40, assets::PLAIN_TEXTURE)};
    scene::load_blocks(b, 1);
    // From the (-x, -z) corner, above: the top, the -z face and the -x face are in view.
    look(-1.8f, 4.6f, -1.8f, PI / 4, -0.45f);
    shoot("block_outside_plain");
    int x, y;
    ASSERT_TRUE(project({0.6f, 3.0f, 0.6f}, &x, &y));   // top face
    Rgb top = mean(x, y, 6);
    ASSERT_TRUE(project({2.0f, 1.5f, 0.0f}, &x, &y));   // -z face, on the right
    Rgb south = mean(x, y, 6);
    ASSERT_TRUE(project({0.0f, 1.5f, 2.0f}, &x, &y));   // -x face, on the left
    Rgb west = mean(x, y, 6);
    // The faces are lit by direction: up 233, -x 214, -z 199 (of 255), the texture colour
    // times that (the nearest points are within the fog start of 5 units).
    EXPECT_LE(distance(top, scaled(assets::PLAIN_RGB, 233 / 255.0f)), 3) << top;
    EXPECT_LE(distance(west, scaled(assets::PLAIN_RGB, 214 / 255.0f)), 3) << west;
    EXPECT_LE(distance(south, scaled(assets::PLAIN_RGB, 199 / 255.0f)), 3) << south;
    // No sky: the clear colour shows above the block.
    EXPECT_EQ(distance(pixel(320, 5), rgb_of(CLEAR_RGB)), 0) << pixel(320, 5);
    // The same with bricks, for the record.
    b[0] = scene::box(0, 0, 0, 40, 30, 40, assets::WALL_TEXTURE);
    scene::load_blocks(b, 1);
    shoot("block_outside");
    EXPECT_GT(find(near_colour(assets::WALL_RGB, 40)).count, 20000);
}

TEST_F(WorldRender, FacesAreCulledFromInsideABlock) {
    Block b[2] = {scene::box(-20, 0, -20, 20, 30, 20, assets::WALL_TEXTURE),
                  scene::box(-100, 0, 40, 100, 30, 60, assets::FLOOR_TEXTURE)};
    scene::load_blocks(b, 2);
    look(0, 1.5f, 0, 0, 0);  // inside the first block, facing the second one
    shoot("block_from_inside");
    // The faces of the block around the eye face away and are culled; the far block shows.
    Rgb c = mean(320, 240, 4);
    EXPECT_LT(distance(c, scaled(assets::FLOOR_RGB, 199.0f / 255)), 20) << c;
    Box2 wall = find(near_colour(assets::WALL_RGB, 40));
    EXPECT_EQ(wall.count, 0);
}

// A closed room 10 x 4 x 10 units made of six blocks, the eye inside.
void build_room() {
    Block b[6] = {
        scene::box(-60, -10, -60, 60, 0, 60, assets::FLOOR_TEXTURE),   // floor
        scene::box(-60, 40, -60, 60, 50, 60, assets::WALL_TEXTURE),    // ceiling
        scene::box(-60, 0, 50, 60, 40, 60, assets::WALL_TEXTURE),      // north wall
        scene::box(-60, 0, -60, 60, 40, -50, assets::WALL_TEXTURE),    // south wall
        scene::box(50, 0, -50, 60, 40, 50, assets::WALL_TEXTURE),      // east wall
        scene::box(-60, 0, -50, -50, 40, 50, assets::WALL_TEXTURE),    // west wall
    };
    scene::load_blocks(b, 6);
}

TEST_F(WorldRender, RoomSeenFromInside) {
    build_room();
    look(-3.0f, 1.8f, -3.0f, PI / 4 + 0.2f, 0.05f);
    shoot("room_inside");
    int x, y;
    // The north wall faces -z (199), the east wall -x (214), the ceiling down (152): compare
    // brick centres at about the same distance from the eye.
    ASSERT_TRUE(project({1.0f, 2.8f, 5.0f}, &x, &y));
    Rgb north = mean(x, y, 3);
    ASSERT_TRUE(project({5.0f, 2.8f, 1.0f}, &x, &y));
    Rgb east = mean(x, y, 3);
    ASSERT_TRUE(project({1.5f, 4.0f, 2.0f}, &x, &y));
    Rgb ceiling = mean(x, y, 3);
    EXPECT_NEAR((float)east.r / north.r, 214.0f / 199, 0.06f) << east << north;
    EXPECT_NEAR((float)ceiling.r / north.r, 152.0f / 199, 0.06f) << ceiling << north;
    // Nothing of the clear colour: the room is closed.
    EXPECT_EQ(find([](Rgb p) { return distance(p, rgb_of(CLEAR_RGB)) < 3; }).count, 0);
}

TEST_F(WorldRender, FogThickensWithDistance) {
    shell.sky_number = 1;  // fog (60, 90, 80); draws the sky first, then clears the depth
    Block b[3] = {floor_slab(), scene::box(-40, 0, 30, -10, 40, 35, assets::PLAIN_TEXTURE),
                  scene::box(-400, 0, 600, 400, 300, 620, assets::PLAIN_TEXTURE)};
    scene::load_blocks(b, 3);
    look(0, 1.5f, 0, 0, 0);
    shoot("fog");
    int x, y;
    // The near wall (3 units, before the fog starts) keeps its colour.
    ASSERT_TRUE(project({-2.5f, 2.0f, 3.0f}, &x, &y));
    Rgb near_wall = mean(x, y, 4);
    EXPECT_LE(distance(near_wall, scaled(assets::PLAIN_RGB, 199 / 255.0f)), 3) << near_wall;
    // The far wall at 60 units: f = (70 - 60) / 65 of its colour, the rest fog.
    ASSERT_TRUE(project({-12.0f, 8.0f, 60.0f}, &x, &y));  // clear of the menu panel
    Rgb far_wall = mean(x, y, 3);
    float f = 10.0f / 65.0f;
    Rgb w = scaled(assets::PLAIN_RGB, 199 / 255.0f);
    Rgb expect{(int)(f * w.r + (1 - f) * 60), (int)(f * w.g + (1 - f) * 90),
               (int)(f * w.b + (1 - f) * 80)};
    EXPECT_LE(distance(far_wall, expect), 4) << far_wall << " " << expect;
    // In the menu's demo the same world is fogged dark grey; the opening has no fog at all.
    front.game_state = GAME_MISSION_SELECT;
    shoot("fog_menu");
    Rgb menu = mean(x, y, 3);
    Rgb expect_menu{(int)(f * w.r + (1 - f) * 10), (int)(f * w.g + (1 - f) * 10),
                    (int)(f * w.b + (1 - f) * 10)};
    EXPECT_LE(distance(menu, expect_menu), 4) << menu << " " << expect_menu;
    front.game_state = GAME_OPENING;
    shell.sky_number = 0;
    shoot("fog_opening");
    EXPECT_LE(distance(mean(x, y, 3), w), 3) << mean(x, y, 3);
}

TEST_F(WorldRender, SkyShowsBehindTheWorldOnlyWithASkyNumber) {
    Block b[1] = {floor_slab()};
    scene::load_blocks(b, 1);
    shell.sky_number = 3;
    look(0, 1.8f, 0, 0.3f, 0.35f);
    shoot("sky");
    Rgb top = mean(320, 40, 4);
    EXPECT_LT(distance(top, rgb_of(assets::SKY_TOP_RGB)), 30) << top;
    // The floor is drawn over the sky (the depth buffer was cleared after it).
    Box2 floor = find(near_colour(assets::FLOOR_RGB, 60), 0, 400, 639, 479);
    EXPECT_GT(floor.count, 640 * 40);
    shell.sky_number = 0;
    shoot("no_sky");
    EXPECT_EQ(distance(pixel(320, 40), rgb_of(CLEAR_RGB)), 0) << pixel(320, 40);
}

// The soldier at (0, 0, 3) drawn from the eye at (0, 1.3, 0); returns its bounding box.
Box2 soldier_shot(float yaw, int frame, int slot, const char* name) {
    int i = spawn_soldier(0, 3, yaw, slot);
    actor_pools.humans[i].anim_frame = (int8_t)frame;
    actor_pools.humans[i].legs_yaw = yaw;
    look(0, 1.3f, 0, 0, 0);
    shoot(name);
    return find(not_background());
}

TEST_F(WorldRender, SoldierFrontShowsTheFaceBackDoesNot) {
    Box2 front = soldier_shot(PI, 0, 1, "soldier_front_standing_rifle");
    int hx, hy;
    ASSERT_TRUE(project({0, 1.8f, 2.88f}, &hx, &hy));
    Box2 face = find(near_colour(assets::FACE_RGB, 30), hx - 30, hy - 30, hx + 30, hy + 30);
    EXPECT_GT(face.count, 60);
    // The whole figure stands on the floor line: from the feet up to about 2 units.
    int fx, fy, tx, ty;
    ASSERT_TRUE(project({0, 0, 3}, &fx, &fy));
    ASSERT_TRUE(project({0, 2.0f, 3}, &tx, &ty));
    EXPECT_NEAR(front.y1, fy, 12);
    EXPECT_NEAR(front.y0, ty, 16);
    EXPECT_GT(front.width(), 60);

    new_scene();
    soldier_shot(0, 0, 1, "soldier_back_standing_rifle");
    face = find(near_colour(assets::FACE_RGB, 30), hx - 30, hy - 30, hx + 30, hy + 30);
    EXPECT_LT(face.count, 10);
    Box2 helmet = find(near_colour(assets::HELMET_RGB, 20), hx - 30, hy - 30, hx + 30, hy + 30);
    EXPECT_GT(helmet.count, 100);
}

TEST_F(WorldRender, SoldierFromTheSideRunningWalkingStanding) {
    // Facing +x: seen from its left side, the weapon pointing to the right of the picture.
    Box2 standing = soldier_shot(PI / 2, 0, 1, "soldier_side_standing_rifle");
    int lx, ly;
    ASSERT_TRUE(project({0, 0.3f, 3}, &lx, &ly));
    auto legs_width = [&] { return find(not_background(), 0, ly - 20, 639, ly + 20).width(); };
    int stand_legs = legs_width();
    new_scene();
    soldier_shot(PI / 2, 3, 1, "soldier_side_running_rifle");  // a running stride
    int run_legs = legs_width();
    new_scene();
    soldier_shot(PI / 2, 14, 1, "soldier_side_walking_rifle");  // a walking key frame
    int walk_legs = legs_width();
    EXPECT_GT(run_legs, stand_legs + 30);
    EXPECT_GT(walk_legs, stand_legs + 10);
    EXPECT_GT(run_legs, walk_legs);
    // Rifle metal reaches well in front (to the right) of the body.
    int cx, cy;
    ASSERT_TRUE(project({0, 1.5f, 3}, &cx, &cy));
    new_scene();
    soldier_shot(PI / 2, 0, 1, "soldier_side_standing_rifle");
    Box2 rifle = find(near_colour(assets::METAL_RGB, 14), 0, cy - 60, 639, cy + 40);
    new_scene();
    soldier_shot(PI / 2, 0, 0, "soldier_side_standing_pistol");
    Box2 pistol = find(near_colour(assets::METAL_RGB, 14), 0, cy - 60, 639, cy + 40);
    int unit = 0, ux, uy;
    ASSERT_TRUE(project({1.0f, 1.5f, 3}, &ux, &uy));
    unit = ux - cx;  // pixels per world unit at the soldier
    EXPECT_GT(rifle.x1 - cx, unit * 0.75f) << rifle.x1 << " " << cx << " " << unit;
    EXPECT_GT(pistol.x1 - cx, unit * 0.55f);
    EXPECT_LT(pistol.x1, rifle.x1 - unit * 0.1f);
    EXPECT_GT(standing.height(), 0);
}

TEST_F(WorldRender, FramesForTheRecord) {
    // Every remaining view of the soldier, saved for looking at.
    const struct {
        float yaw;
        int frame, slot;
        const char* name;
    } shots[] = {
        {PI, 3, 1, "soldier_front_running_rifle"},  {PI, 14, 0, "soldier_front_walking_pistol"},
        {PI, 0, 0, "soldier_front_standing_pistol"}, {0, 7, 0, "soldier_back_running_pistol"},
        {0, 16, 1, "soldier_back_walking_rifle"},   {-PI / 2, 9, 0, "soldier_side_running_pistol"},
        {-PI / 2, 18, 0, "soldier_side_walking_pistol"}, {PI * 0.75f, 5, 1, "soldier_three_quarter_running_rifle"},
    };
    for (const auto& s : shots) {
        new_scene();
        Box2 b = soldier_shot(s.yaw, s.frame, s.slot, s.name);
        EXPECT_GT(b.count, 2000) << s.name;
    }
}

// Pixels that differ between the picture and an earlier copy, within the area.
Box2 changed(const uint32_t* before, int ax0, int ay0, int ax1, int ay1) {
    Box2 b;
    for (int y = ay0; y <= ay1; y++)
        for (int x = ax0; x <= ax1; x++)
            if (distance(rgb_of(before[y * 640 + x]), pixel(x, y)) > 8) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                b.count++;
            }
    return b;
}

uint32_t baseline[640 * 480];

TEST_F(WorldRender, FirstPersonShowsArmsAndWeaponOnlyWithOwnBody) {
    Block b[1] = {floor_slab()};
    scene::load_blocks(b, 1);
    int i = spawn_soldier(0, 0, 0, 1);
    mission_state.player_index = i;
    mission_state.first_person = 1;
    look(0, 1.9f, 0.01f, 0, 0);
    viewer.show_own_body = 0;
    shoot("first_person_no_own_body");
    std::copy(pixels, pixels + 640 * 480, baseline);
    // By default the player's own human is not drawn at all in the eye view: only the floor.
    EXPECT_EQ(find(near_colour(assets::FACE_RGB, 20)).count, 0);

    viewer.show_own_body = 1;
    shoot("first_person_rifle");
    // Arms and rifle come up from the bottom edge, right of the middle; nothing of the body
    // or legs is drawn (the upper half stays as it was).
    Box2 rifle = changed(baseline, 0, 0, 639, 479);
    EXPECT_EQ(changed(baseline, 0, 0, 639, 200).count, 0);
    EXPECT_GT(rifle.count, 640 * 480 / 20);
    EXPECT_EQ(rifle.y1, 479);
    EXPECT_GT(find(near_colour(assets::METAL_RGB, 12), 320, 240, 639, 479).count, 1500);
    EXPECT_GT(find(near_colour(assets::FACE_RGB, 20), 0, 240, 639, 479).count, 300);  // hands
    EXPECT_GT(find(near_colour(assets::UNIFORM_RGB, 24), 0, 240, 639, 479).count, 1500);

    actor_pools.humans[i].slot = 0;
    shoot("first_person_pistol");
    Box2 pistol = changed(baseline, 0, 0, 639, 479);
    EXPECT_EQ(changed(baseline, 0, 0, 639, 200).count, 0);
    EXPECT_GT(find(near_colour(assets::METAL_RGB, 12), 260, 240, 380, 479).count, 500);
    // Both hands hold the pistol in the middle.
    EXPECT_LT(std::abs((pistol.x0 + pistol.x1) / 2 - 320), 60);

    // Aiming up raises arms and weapon with the view.
    actor_pools.humans[i].pitch = 0.4f;
    look(0, 1.9f, 0.01f, 0, 0.4f);
    shoot("first_person_pistol_up");
    EXPECT_GT(find(near_colour(assets::METAL_RGB, 12), 260, 240, 380, 479).count, 500);
}

TEST_F(WorldRender, PickupsLieOnTheirSide) {
    Block b[1] = {floor_slab()};
    scene::load_blocks(b, 1);
    spawn_pickup(0, 0.08f, 2.0f, PI / 2, 10, 30, 60, 0, 0, 0);  // AK47 lying across the view
    actor_pools.pickups[0].falling = 0;
    spawn_pickup(1.2f, 0.08f, 2.5f, 0.4f, 3, 15, 30, 0, 0, 0);   // M92F
    actor_pools.pickups[1].falling = 0;
    look(0, 0.9f, 0.2f, 0, -0.45f);
    shoot("pickups");
    int x, y;
    ASSERT_TRUE(project({1.2f, 0.08f, 2.5f}, &x, &y));
    EXPECT_GT(find(near_colour(assets::METAL_RGB, 14), x - 40, y - 40, x + 40, y + 40).count, 30);

    // Seen from floor level the rifle is a thin line: its height (magazine, grip, stock:
    // over 0.2 units upright) now lies flat, so what stands up is only its width.
    actor_pools.pickups[1].weapon = WEAPON_NONE;
    look(0, 0.1f, 0.0f, 0, 0);
    shoot("pickups_floor_level");
    auto gun = [](Rgb p) {
        return distance(p, rgb_of(assets::METAL_RGB)) < 14 || distance(p, rgb_of(assets::WOOD_RGB)) < 30;
    };
    Box2 lying = find(gun);
    int ax, ay, bx, by;
    ASSERT_TRUE(project({0, 0.08f, 2.0f}, &ax, &ay));
    ASSERT_TRUE(project({0, 0.18f, 2.0f}, &bx, &by));
    int ten_cm = ay - by;
    EXPECT_GT(lying.width(), ten_cm * 6) << lying.width() << " " << ten_cm;
    EXPECT_LT(lying.height(), ten_cm * 1.2f) << lying.height() << " " << ten_cm;
}

TEST_F(WorldRender, ArticlesGrenadesAndBulletsInFlight) {
    Block b[1] = {floor_slab()};
    scene::load_blocks(b, 1);
    spawn_article(-0.8f, 0.28f, 3.0f, 0.5f, 8, 0);   // cardboard box
    spawn_article(0.9f, 0.35f, 3.0f, 0.0f, 11, 0);   // cone
    throw_grenade(0, 1.2f, 2.0f, 0, 0, 0, 50, 1);
    actor_pools.grenades[0].vx = actor_pools.grenades[0].vy = actor_pools.grenades[0].vz = 0;
    spawn_bullet(-0.4f, 1.5f, 2.2f, 0.6f, 0.05f, 10, 50, 40, 0, 1);
    spawn_bullet(0.3f, 1.7f, 4.0f, -0.3f, 0.0f, 10, 50, 40, 0, 1);
    look(0, 1.4f, 0, 0, -0.15f);
    shoot("articles_grenade_bullets");
    int x, y;
    ASSERT_TRUE(project({-0.8f, 0.28f, 3.0f}, &x, &y));
    EXPECT_GT(find(near_colour(assets::BOX_RGB, 40), x - 20, y - 20, x + 20, y + 20).count, 200);
    ASSERT_TRUE(project({0.9f, 0.3f, 3.0f}, &x, &y));
    EXPECT_GT(find(near_colour(assets::CONE_RGB, 50), x - 20, y - 30, x + 20, y + 30).count, 100);
    ASSERT_TRUE(project({-0.4f, 1.5f, 2.2f}, &x, &y));
    EXPECT_GT(find(near_colour(assets::BULLET_RGB, 40), x - 15, y - 15, x + 15, y + 15).count, 8);
    ASSERT_TRUE(project({0.3f, 1.7f, 4.0f}, &x, &y));
    EXPECT_GT(find(near_colour(assets::BULLET_RGB, 40), x - 15, y - 15, x + 15, y + 15).count, 3);
    ASSERT_TRUE(project({0, 1.2f, 2.0f}, &x, &y));
    EXPECT_GT(find(near_colour(assets::METAL_RGB, 16), x - 20, y - 20, x + 20, y + 20).count, 30);
}

TEST_F(WorldRender, MuzzleFlashSmokeBloodMistAndDecal) {
    build_room();
    look(0, 1.6f, 0, 0, 0);
    shoot("effects_none");
    std::copy(pixels, pixels + 640 * 480, baseline);
    // A blood mark on the north wall (its face at z = 5, facing -z).
    spawn_decal(Vec3{1.6f, 0.9f, 4.99f}, nullptr, Vec3{0, 0, -1}, 0.3f, 0.5f, 0, 255, 0, 14, -1, 0);
    // Flash of a shot at (-0.6, 1.5, 2), its smoke drifting above, blood mist at (0.5, 1.9, 3).
    spawn_particle(-0.6f, 1.5f, 2.0f, 0.4f, 0.25f, 0, 160, 0, 0, 0, 0, 0, 0, 0, 0, 1, 13);
    spawn_particle(-1.2f, 2.4f, 3.0f, 0.1f, 0.35f, 0, 120, 0, 0.002f, 0, 0, 0, 0.015f, 0, -12, 12, 12);
    spawn_particle(0.5f, 1.9f, 3.0f, 1.0f, 0.3f, 0, 255, 0, 0, 0, 0, -0.009f, 0.01f, 0, -8, 20, 14);
    shoot("effects");
    int x, y;
    ASSERT_TRUE(project({1.6f, 0.9f, 5.0f}, &x, &y));
    Rgb decal = mean(x, y, 2);
    EXPECT_GT(decal.r, decal.g + 60) << decal;
    ASSERT_TRUE(project({-0.6f, 1.5f, 2.0f}, &x, &y));
    Rgb flash = mean(x, y, 2);
    EXPECT_GT(flash.r, 180) << flash;
    EXPECT_GT(flash.g, 130) << flash;
    EXPECT_LT(flash.b, flash.g - 40) << flash;
    // Smoke: light grey over the wall, every channel raised towards 200.
    ASSERT_TRUE(project({-1.2f, 2.4f, 3.0f}, &x, &y));
    Rgb smoke = mean(x, y, 2);
    Rgb wall = rgb_of(baseline[y * 640 + x]);
    EXPECT_GT(smoke.r, wall.r + 12) << smoke << wall;
    EXPECT_GT(smoke.b, wall.b + 12) << smoke << wall;
    ASSERT_TRUE(project({0.5f, 1.9f, 3.0f}, &x, &y));
    Rgb mist = mean(x, y, 2);
    EXPECT_GT(mist.r, mist.g + 60) << mist;

    // With effects off the decal is not drawn; the particles still are.
    config.effects = 0;
    shoot("effects_off");
    ASSERT_TRUE(project({1.6f, 0.9f, 5.0f}, &x, &y));
    EXPECT_EQ(changed(baseline, x - 20, y - 20, x + 20, y + 20).count, 0);
    ASSERT_TRUE(project({0.5f, 1.9f, 3.0f}, &x, &y));
    mist = mean(x, y, 2);
    EXPECT_GT(mist.r, mist.g + 60) << mist;

    // A decal on the floor and one seen from behind the wall it lies on.
    config.effects = 1;
    for (Particle& p : effect_pools.particles) p.life = 0;  // the effects gone, the room kept
    for (Decal& d : effect_pools.decals) d.life = 0;
    spawn_decal(Vec3{0.3f, 0.01f, 2.0f}, nullptr, Vec3{0, 1, 0}, 0.0f, 0.6f, 0, 255, 0, 14, -1, 0);
    look(0, 1.6f, 0, 0, -0.5f);
    shoot("decal_floor");
    ASSERT_TRUE(project({0.3f, 0.0f, 2.0f}, &x, &y));
    Rgb mark = mean(x, y, 2);
    EXPECT_GT(mark.r, mark.g + 50) << mark;
}

TEST_F(WorldRender, ParticlesBlendBackToFront) {
    Block b[1] = {floor_slab()};
    scene::load_blocks(b, 1);
    // A half-transparent smoke puff spawned first but nearer than a blood puff behind it: the
    // far one is drawn first, so the near smoke tints it instead of being hidden by it.
    spawn_particle(0, 1.5f, 2.0f, 0, 0.4f, 0, 120, 0, 0, 0, 0, 0, 0, 0, 0, 9, 12);
    spawn_particle(0, 1.5f, 3.0f, 0, 0.6f, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 9, 14);
    look(0, 1.5f, 0, 0, 0);
    shoot("particles_order");
    Rgb c = mean(320, 240, 2);
    EXPECT_GT(c.r, 110) << c;            // blood behind shows through
    EXPECT_GT(c.g, 40) << c;             // tinted grey by the smoke in front
}

// Culling on the CPU leaves every pixel as drawing everything gives, in views where it leaves
// much out: walls with boxes and soldiers behind them (touching the wall's back, a hair behind
// it, far off where the depth buffer's steps are coarse), the sky behind, a narrow scope view.
TEST_F(WorldRender, CullingChangesNoPixel) {
    Block b[] = {
        floor_slab(),
        scene::box(-100, 0, 40, 100, 40, 50, assets::WALL_TEXTURE),      // wall across +z
        scene::box(-30, 0, 50, -10, 20, 60, assets::PLAIN_TEXTURE),      // touching its back
        scene::box(10, 0, 50.1f, 30, 20, 60, assets::PLAIN_TEXTURE),     // a hair behind it
        scene::box(-20, 0, 80, 20, 60, 90, assets::PLAIN_TEXTURE),       // over its top
        // A thin far wall at 60 units and a box a hair behind it: there the depth buffer's
        // steps are thicker than both, the box shows through in places and must be drawn.
        scene::box(-300, 0, 599.5f, 300, 200, 600, assets::WALL_TEXTURE),
        scene::box(-100, 0, 600.5f, 100, 150, 612, assets::PLAIN_TEXTURE),
        scene::box(120, 0, -20, 130, 30, 60, assets::FLOOR_TEXTURE),     // a pillar to the side
    };
    scene::load_blocks(b, int(sizeof b / sizeof b[0]));
    spawn_soldier(0, 7, PI, 1);     // behind the near wall
    spawn_soldier(-5, 2, PI, 0);    // in front of it
    spawn_soldier(2, 61, PI, 1);    // behind the far wall
    shell.sky_number = 3;
    struct View {
        float x, y, z, yaw, pitch;
        int scope;  // 0 none, else the weapon whose scope is on in first person
    } views[] = {
        {0, 1.5f, 0, 0, 0, 0},          // facing the near wall
        {0, 1.5f, 3.5f, 0, 0.3f, 0},    // close to it, looking up at its top
        {-9.5f, 1.5f, 2, 0.9f, 0, 0},   // at its end, along it
        {0, 5, 20, 0, 0.05f, 0},        // past it (over the top), the far wall ahead
        {0, 1.5f, 50, 0, 0, 0},         // ten units before the far wall
        {3, 8, 5, 0.05f, 0, 0},         // over the near wall, the far one at 55 units
        {0, 3, -40, 0, 0, 0},           // far back, the near wall at 44 units
        {11, 1.5f, 0, 0.3f, 0, 0},      // the pillar's side
        {0, 1.5f, 0, 0, 0.05f, 2},      // through a scope at the near wall
        {0, 4.5f, 30, PI, -0.2f, 0},    // turned round, over the wall's top
    };
    int faces_left_out = 0, meshes_left_out = 0;
    static uint32_t everything[640 * 480];
    for (const View& v : views) {
        look(v.x, v.y, v.z, v.yaw, v.pitch);
        int p = -1;
        if (v.scope) {
            p = spawn_soldier(v.x, v.z, v.yaw, 1);
            actor_pools.humans[p].weapon[1] = (int8_t)v.scope;
            mission_state.player_index = p;
            mission_state.first_person = 1;
            mission_state.scope_on = 1;
        }
        set_world_culling(false);
        shoot("culling_off");
        std::memcpy(everything, pixels, sizeof pixels);
        set_world_culling(true);
        shoot("culling_on");
        VisibilityCounts c = visibility_counts();
        faces_left_out += c.faces - c.faces_shown;
        meshes_left_out += c.meshes - c.meshes_shown;
        int differ = 0;
        for (int i = 0; i < 640 * 480; i++) differ += pixels[i] != everything[i];
        EXPECT_EQ(differ, 0) << v.x << " " << v.y << " " << v.z << " yaw " << v.yaw;
        if (p >= 0) {
            actor_pools.humans[p].state = HUMAN_FREE;
            mission_state.player_index = -1;
            mission_state.first_person = 0;
            mission_state.scope_on = 0;
        }
    }
    // The views leave out plenty, or the comparison would show nothing.
    EXPECT_GT(faces_left_out, 100);
    EXPECT_GT(meshes_left_out, 10);
}

}  // namespace
