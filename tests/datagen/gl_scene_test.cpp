// The data pack drawn by the game itself on the OpenGL path (under a virtual display):
// humans of every build with their skins, arms, legs in several frames and weapons, through
// the game's draw_humans; the articles, lying weapons and the sky; and every glyph of the
// atlas through the 2-D helpers. Screenshots land in <build>/datagen_view/ to be looked at.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "actors/actors.h"
#include "actors/human.h"
#include "actors/items.h"
#include "core/constants.h"
#include "core/effects.h"
#include "core/matrix.h"
#include "core/shell.h"
#include "mission/mission.h"
#include "mission/world.h"
#include "pack_reader.h"
#include "render/device.h"
#include "render/draw2d.h"
#include "render/gfx.h"
#include "render/gfx_internal.h"
#include "render/image.h"
#include "render/world.h"
#include "screens/front.h"
#include "screens/hud.h"

namespace {

uint32_t picture[640 * 480];

class GlPack : public testing::Test {
protected:
    SDL_Window* window = nullptr;
    char old_dir[4096] = {};
    void SetUp() override {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display";
        gfx_set_window_attributes();
        window = SDL_CreateWindow("datagen scene", 0, 0, 640, 480, gfx_window_flags() | SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << "no display: " << SDL_GetError();
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        ASSERT_EQ(chdir(shared_pack_dir().c_str()), 0);
        ASSERT_EQ(create_device(window), 1);
        if (gfx_is_null()) GTEST_SKIP() << "no OpenGL";
        load_startup_meshes();
    }
    void TearDown() override {
        release_meshes();
        if (window) release_device();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        if (old_dir[0]) {
            EXPECT_EQ(chdir(old_dir), 0);
        }
    }
    int lit_pixels(uint32_t background) {
        gfx_read_pixels(picture);
        int n = 0;
        for (uint32_t p : picture) n += (p & 0xFFFFFF) != (background & 0xFFFFFF);
        return n;
    }
    // The glyphs 1..255 of the atlas in a grid over the background.
    void draw_every_glyph(uint32_t background) {
        gfx_clear(true, true, background, 1.0f);
        gfx_set_fog(false);
        gfx_set_texture(30);
        for (int code = 1; code < 256; ++code)
            draw_glyph(uint8_t(code), 8 + (code % 16) * 39.0f, 8 + (code / 16) * 29.0f, 24, 27,
                       0xFFFFFFFF);
    }
    std::string shot(const char* name) {
        std::string dir = std::string(STELLGARD_BINARY_DIR) + "/datagen_view";
        std::filesystem::create_directories(dir);
        return dir + "/" + name;
    }
};

void place_human(int i, float x, float z, float yaw, int type, int weapon, int frame) {
    Human& h = actor_pools.humans[i];
    h = Human{};
    h.x = x; h.y = 0; h.z = z;
    h.yaw = yaw; h.legs_yaw = yaw; h.pitch = -0.05f;
    h.state = HUMAN_READY;
    h.type = int8_t(type);
    h.slot = 1;
    h.weapon[1] = int8_t(weapon);
    h.anim_frame = int8_t(frame);
}

}  // namespace

TEST_F(GlPack, HumansArticlesAndSky) {
    // skins of the humans below into the per-mission slots
    std::memset(skins.texture_slot, -1, sizeof skins.texture_slot);
    const int types[10] = {2, 11, 14, 18, 26, 0, 10, 29, 16, 39};
    const int weapons[10] = {10, 3, 1, 0, 12, 8, 9, 0, 2, 20};
    const int frames[10] = {0, 2, 4, 14, 0, 7, 16, 0, 9, 18};
    for (auto& h : actor_pools.humans) h.state = HUMAN_FREE;
    int next = 20;
    for (int i = 0; i < 10; ++i) {
        int skin = HUMAN_TYPES[types[i]].skin;
        if (skins.texture_slot[skin] == -1) {
            ASSERT_EQ(load_texture(next, SKIN_FILES[skin], 2), 1);
            skins.texture_slot[skin] = int8_t(next++);
        }
        place_human(i, -2.6f + (i % 5) * 1.3f, (i / 5) * 2.2f, i < 5 ? PI : 0.6f * PI, types[i], weapons[i], frames[i]);
    }
    ASSERT_EQ(load_texture(35, "./data/sky/sky1.bmp"), 1);
    mission_state.player_index = -1;
    mission_state.first_person = 0;
    mission_state.camera = Camera{};
    mission_state.camera.y = 1.5f;
    mission_state.camera.z = -5.5f;
    mission_state.camera.pitch = -0.12f;

    gfx_begin_frame();
    gfx_clear(true, true, 0xFF0F0F0F, 1.0f);
    gfx_set_fog(false);
    gfx_set_projection(matrix_perspective_fov_lh(65 * 0.017453289f, 4.0f / 3.0f, 0.1f, 80.0f));
    set_view();
    draw_sky();
    gfx_clear(false, true, 0, 1.0f);
    draw_humans();
    for (int t = 0; t < ARTICLE_ADDON; ++t) {
        const ArticleType& a = ARTICLE_TYPES[t];
        draw_mesh(-3.3f + t * 0.6f, a.size * 0.01f, -3.0f + (t % 2) * 0.5f, 0, PI + 0.3f, 0, 0.5f, a.texture, a.mesh);
    }
    for (int id = 1; id < WEAPON_COUNT; id += 4) {
        const WeaponSpec& w = WEAPON_SPECS[id];
        draw_mesh(-2.2f + id * 0.2f, 0.08f, -4.2f, 0, 0.4f, PI / 2, w.model_scale * 0.01f, w.texture, w.model);
    }
    gfx_end_frame();
    EXPECT_TRUE(save_screenshot(shot("gl_scene.png").c_str()));
    // the sky fills the background, so count the pixels that are not plain clear colour
    EXPECT_GT(lit_pixels(0xFF0F0F0F), 640 * 480 * 9 / 10);
    for (auto& h : actor_pools.humans) h.state = HUMAN_FREE;
}

TEST_F(GlPack, PlayingFrameFromTheEyes) {
    // A whole frame of play as the game draws it: the player (slot 0, an AK47 in hand, not
    // drawn in the eye view) looks at soldiers of two sides; the HUD panel, ammunition,
    // health, weapon name and bracket crosshair come from the glyph atlas.
    std::memset(skins.texture_slot, -1, sizeof skins.texture_slot);
    for (auto& h : actor_pools.humans) h.state = HUMAN_FREE;
    const int types[6] = {2, 2, 26, 0, 5, 18};
    int next = 20;
    for (int i = 0; i < 6; ++i) {
        int skin = HUMAN_TYPES[types[i]].skin;
        if (skins.texture_slot[skin] == -1) {
            ASSERT_EQ(load_texture(next, SKIN_FILES[skin], 2), 1);
            skins.texture_slot[skin] = int8_t(next++);
        }
    }
    place_human(0, 0, 0, 0, 2, 10, 0);
    actor_pools.humans[0].rounds[1] = 27;
    actor_pools.humans[0].spare[1] = 60;
    actor_pools.humans[0].hit_points = 100;
    actor_pools.humans[0].hit_direction = -180;
    place_human(1, -1.6f, 5.0f, PI - 0.4f, 26, 9, 3);
    place_human(2, 1.2f, 7.0f, PI + 0.3f, 0, 8, 15);
    place_human(3, 0.2f, 10.0f, PI, 5, 7, 0);
    place_human(4, 3.0f, 4.0f, -PI / 2, 18, 0, 6);
    place_human(5, -3.5f, 9.0f, PI / 2, 2, 1, 11);
    for (int i = 1; i < 6; ++i) actor_pools.humans[i].hit_points = 100;
    ASSERT_EQ(load_texture(35, "./data/sky/sky1.bmp"), 1);
    front.game_state = GAME_PLAYING;
    mission_state.player_index = 0;
    shell.sky_number = 1;
    front.hud_mode = 0;
    mission_state.play_fade = 300;
    front.fps = 34;
    mission_state.mission_result = MISSION_RUNNING;
    mission_state.first_person = 1;
    viewer.show_own_body = 0;
    mission_state.scope_on = 0;
    mission_state.camera = Camera{0, 1.9f, 0, 0, -0.08f, 0};
    compute_particle_order();  // the particles' draw order, as the frame's step leaves it
    draw_frame(screen_frame_view());
    EXPECT_TRUE(save_screenshot(shot("gl_playing.png").c_str()));
    gfx_read_pixels(picture);
    // the panel at the bottom left is lit by the frame pieces and the ammunition text
    int lit = 0;
    for (int y = 380; y < 410; ++y)
        for (int x = 20; x < 260; ++x) lit += (picture[y * 640 + x] & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 3000);
    for (auto& h : actor_pools.humans) h.state = HUMAN_FREE;
    front.game_state = GAME_OPENING;
    mission_state.player_index = -1;
}

TEST_F(GlPack, EveryGlyphOfTheAtlas) {
    gfx_begin_frame();
    draw_every_glyph(0xFF203040);
    draw_text_left("STELLGARD 0.97ft", 30, 400, 440, 14, 18, 0xFFFF8040);
    gfx_end_frame();
    EXPECT_TRUE(save_screenshot(shot("gl_glyphs.png").c_str()));
    EXPECT_GT(lit_pixels(0xFF203040), 20000);
}

namespace {
// Every level of a GL texture read back from the driver: RGBA bytes per level.
std::vector<std::vector<uint8_t>> read_levels(uint32_t gl_texture, int w, int h, int levels) {
    std::vector<std::vector<uint8_t>> out;
    for (int l = 0; l < levels; ++l) {
        std::vector<uint8_t> px(size_t(w) * h * 4);
        EXPECT_TRUE(gl_read_texture_level(gl_texture, l, w, h, px.data())) << "level " << l;
        out.push_back(std::move(px));
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    return out;
}
}  // namespace

TEST_F(GlPack, MipLevelsMadeAheadMatchTheDriversOwn) {
    // Pictures of every kind the pack carries chains for: start-up .bmp and .dds textures
    // (with alpha), a block texture's four levels, a skin's two, a sky.
    struct Case {
        const char* path;
        int levels;  // FULL_MIP_CHAIN or a count, as the game loads it
    } cases[] = {
        {"./data/model/weapon/psg1.bmp", FULL_MIP_CHAIN}, {"./data/article/pc.bmp", FULL_MIP_CHAIN},
        {"./data/scope.dds", FULL_MIP_CHAIN},             {"./data/smoke.dds", FULL_MIP_CHAIN},
        {"./data/title.dds", FULL_MIP_CHAIN},             {"./data/sky/sky1.bmp", FULL_MIP_CHAIN},
        {"./data/map10/brick.bmp", 4},                    {"./data/model/soldier0.bmp", 2},
    };
    int worst = 0;
    long values = 0, differing = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Image made;
        ASSERT_TRUE(decode_image_file(c.path, c.levels, &made));
        const int full = full_mip_count(made.width, made.height);
        const int total = c.levels == FULL_MIP_CHAIN ? full : std::min(c.levels, full);
        // The pack's own file brings every level the game asks for: nothing is left to make.
        ASSERT_EQ(made.level_count, total);
        ASSERT_EQ(load_texture(40, c.path, c.levels), 1);
        auto ahead = read_levels(device_state.texture_table[40].gl_texture, made.width, made.height, total);
        // The same top level with the rest made by the driver, as a picture without its
        // chain loads.
        uint32_t own = gl_create_texture(made.levels, made.width, made.height, 1, true, total);
        ASSERT_NE(own, 0u);
        auto driver = read_levels(own, made.width, made.height, total);
        gl_release_texture(own);
        EXPECT_EQ(ahead[0], driver[0]);
        for (int l = 1; l < total; ++l) {
            ASSERT_EQ(ahead[l].size(), driver[l].size());
            for (size_t i = 0; i < ahead[l].size(); ++i) {
                int d = std::abs(int(ahead[l][i]) - int(driver[l][i]));
                worst = std::max(worst, d);
                differing += d != 0;
            }
            values += long(ahead[l].size());
        }
        free_image(&made);
    }
    release_texture(40);
    // Both are the same 2 x 2 filter; another driver may round a mean the other way, but a
    // level made from the wrong texels, or rounding that drifts down the chain, parts by more.
    EXPECT_LE(worst, 1);
    std::printf("mip levels below the top: %ld channel values, %ld differ, at most by %d\n",
                values, differing, worst);
}

TEST_F(GlPack, PictureReachesTheWindowAsABlitWouldBringIt) {
    // A picture with sharp detail: every glyph of the atlas over a clear colour.
    gfx_begin_frame();
    draw_every_glyph(0xFF203040);
    gfx_end_frame();
    // Into window-sized targets as gl_present lays it out: 1:1, whole multiples (sharp) and
    // other sizes (smooth), each against glBlitFramebuffer with the same filter.
    struct Case {
        int w, h;
        bool smooth;
    } cases[] = {{640, 480, false}, {1280, 960, false}, {800, 600, true}, {1000, 750, true},
                 {512, 384, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        GLuint target = 0, colour = 0;
        glGenFramebuffers(1, &target);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, c.w, c.h);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        std::vector<uint8_t> drawn(size_t(c.w) * c.h * 4), blitted(drawn.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        gl_draw_picture(0, 0, c.w, c.h, c.smooth);
        glReadPixels(0, 0, c.w, c.h, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_picture_framebuffer());
        glBlitFramebuffer(0, 0, 640, 480, 0, 0, c.w, c.h, GL_COLOR_BUFFER_BIT,
                          c.smooth ? GL_LINEAR : GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glReadPixels(0, 0, c.w, c.h, GL_RGBA, GL_UNSIGNED_BYTE, blitted.data());
        int worst = 0;
        long differing = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            int d = std::abs(int(drawn[i]) - int(blitted[i]));
            worst = std::max(worst, d);
            differing += d != 0;
        }
        // Sharp or smooth, the same pixels: both sample the picture at the same points with
        // the same filter.
        EXPECT_EQ(worst, 0) << differing << " values differ";
        std::printf("%dx%d: %ld of %zu values differ, at most by %d\n", c.w, c.h, differing, drawn.size(), worst);
        glBindFramebuffer(GL_FRAMEBUFFER, gl_picture_framebuffer());
        glDeleteFramebuffers(1, &target);
        glDeleteRenderbuffers(1, &colour);
    }
    // The game draws on as before: the picture is still the one drawn.
    EXPECT_GT(lit_pixels(0xFF203040), 20000);
}
