// Contact sheets of the data pack, drawn with the game's placement rules by the software
// renderer: humans with their arms and weapons, every weapon in the hands, the leg frames,
// the articles and lying pickups, the skies, the skins, the glyph atlas and the HUD panel.
// The pictures land in <build>/datagen_view/ to be looked at; the checks make sure every
// model actually shows up on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "actors/human.h"
#include "actors/items.h"
#include "core/angles.h"
#include "core/constants.h"
#include "core/matrix.h"
#include "pack_reader.h"
#include "render/device.h"
#include "screens/front.h"
#include "soft_render.h"

namespace {


std::string out_dir() {
    std::string d = std::string(STELLGARD_BINARY_DIR) + "/datagen_view";
    std::filesystem::create_directories(d);
    return d;
}

struct Pack {
    PackMesh mesh[MESH_SLOTS];
    Picture tex[TEXTURE_SLOTS];
    Picture skin[SKIN_COUNT];
    Pack() {
        for (int i = 0; i < MESH_SLOTS; ++i)
            if (MESH_FILES[i]) mesh[i] = read_x(pack_path(std::string("./data/") + MESH_FILES[i]));
        for (int i = 0; i < TEXTURE_SLOTS; ++i)
            if (STARTUP_TEXTURES[i]) tex[i] = read_picture(pack_path(STARTUP_TEXTURES[i]));
        tex[30] = read_dds(pack_path("./data/char.dds"));
        for (int i = 0; i < SKIN_COUNT; ++i) skin[i] = read_bmp(pack_path(SKIN_FILES[i]));
    }
};
const Pack& pack() {
    static Pack p;
    return p;
}

void look(Canvas& c, Vec3 eye, Vec3 at, float fov_deg = 40) {
    c.view = matrix_look_at_lh(eye, at, Vec3{0, 1, 0});
    c.projection = matrix_perspective_fov_lh(fov_deg * PI / 180, float(c.w) / c.h, 0.1f, 80.0f);
}

struct Drawn {
    int body, legs, arms, weapon;
};

// One human as the game draws it (upright, tilt 0), with the given pieces.
Drawn draw_human(Canvas& c, float x, float z, float yaw, float pitch, int body_mesh, int skin, int legs_mesh, int weapon) {
    const Pack& p = pack();
    const Picture* s = &p.skin[skin];
    Drawn d{};
    d.body = draw_mesh(c, p.mesh[body_mesh], s, mesh_world(x, -0.02f, z, 0, yaw + PI, 0, 0.9f));
    d.legs = draw_mesh(c, p.mesh[legs_mesh], s, mesh_world(x, 0, z, 0, yaw + PI, 0, 0.9f));
    const WeaponSpec& w = WEAPON_SPECS[weapon];
    d.arms = draw_mesh(c, p.mesh[w.arms_model], s, mesh_world(x, 1.6f, z, pitch, yaw + PI, 0, 0.9f));
    if (weapon != 0) {
        Vec3 h{w.hand_offset[0] * 0.01f, w.hand_offset[1] * 0.01f, w.hand_offset[2] * 0.01f};
        rotate_vec(&h, 0, pitch, 0);
        h.y += 1.6f;
        rotate_vec(&h, 0, 0, yaw);
        d.weapon = draw_mesh(c, p.mesh[w.model], &p.tex[w.texture],
                             mesh_world(x + h.x, h.y, z + h.z, pitch, yaw + PI, 0, w.model_scale * 0.01f));
    }
    return d;
}

}  // namespace

TEST(DataPackView, HumansFrontAndSide) {
    // six builds, each with a skin that belongs to it and a weapon
    struct Figure { int body, skin, weapon; };
    const Figure figures[6] = {{0, 1, 10}, {31, 14, 0}, {33, 9, 3}, {35, 13, 0}, {36, 8, 12}, {38, 0, 8}};
    for (int view = 0; view < 4; ++view) {
        Canvas c(1280, 720, 0xFF405060);
        const float yaws[4] = {PI, PI / 2, 0.75f * PI, 0};
        look(c, Vec3{0, 1.4f, -7.5f}, Vec3{0, 1.0f, 0});
        for (int i = 0; i < 6; ++i) {
            Drawn d = draw_human(c, -2.75f + i * 1.1f, 0, yaws[view], -0.1f, figures[i].body, figures[i].skin, 1, figures[i].weapon);
            EXPECT_GT(d.body, 400) << "body " << i;
            EXPECT_GT(d.legs, 200) << "legs " << i;
            EXPECT_GT(d.arms, 50) << "arms " << i;
            if (figures[i].weapon && view != 3) {  // seen from behind, the body hides a pistol
                EXPECT_GT(d.weapon, 20) << "weapon " << i;
            }
        }
        const char* names[4] = {"humans_front.bmp", "humans_side.bmp", "humans_three_quarter.bmp", "humans_back.bmp"};
        EXPECT_TRUE(save_canvas_bmp(c, out_dir() + "/" + names[view]));
    }
}

TEST(DataPackView, CiviliansRobotAndZombies) {
    // skins on the bodies their human types give them, with the types' own weapon
    const int types[10] = {10, 29, 30, 31, 32, 13, 21, 25, 36, 42};
    Canvas c(1400, 600, 0xFF405060);
    look(c, Vec3{0, 1.3f, -8.0f}, Vec3{0, 1.0f, 0}, 32);
    for (int i = 0; i < 10; ++i) {
        const HumanType& t = HUMAN_TYPES[types[i]];
        Drawn d = draw_human(c, -4.5f + i * 1.0f, 0, PI + 0.35f, -0.1f, t.body_model, t.skin, 1 + (i % 3) * 2, t.weapon_b);
        EXPECT_GT(d.body, 300) << "type " << types[i];
    }
    EXPECT_TRUE(save_canvas_bmp(c, out_dir() + "/humans_others.bmp"));
}

TEST(DataPackView, EveryWeaponInTheHands) {
    // seen from the human's left: guns point to the right of the picture
    const int weapons[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22};
    const int count = int(sizeof weapons / sizeof weapons[0]);
    for (int sheet = 0; sheet < 2; ++sheet) {
        Canvas c(1400, 600, 0xFF506070);
        look(c, Vec3{0, 1.6f, -7.0f}, Vec3{0, 1.1f, 0}, 32);
        for (int k = 0; k < 11; ++k) {
            int n = sheet * 11 + k;
            if (n >= count) break;
            Drawn d = draw_human(c, -4.4f + k * 0.88f, 0, PI / 2, 0, 0, 1 + (n % 5), 1, weapons[n]);
            EXPECT_GT(d.weapon, 10) << "weapon " << weapons[n];
        }
        EXPECT_TRUE(save_canvas_bmp(c, out_dir() + "/weapons_in_hands" + std::to_string(sheet + 1) + ".bmp"));
    }
}

TEST(DataPackView, WeaponsLarge) {
    // each weapon alone, close up, as the HUD turntable shows it (yaw pi/2)
    const Pack& p = pack();
    Canvas c(1400, 800, 0xFF303840);
    look(c, Vec3{0, 0, -7.0f}, Vec3{0, 0, 0}, 50);
    int n = 0;
    for (int id = 1; id < WEAPON_COUNT; ++id) {
        const WeaponSpec& w = WEAPON_SPECS[id];
        float x = -4.2f + (n % 5) * 2.1f, y = 2.5f - (n / 5) * 1.25f;
        int px = draw_mesh(c, p.mesh[w.model], &p.tex[w.texture], mesh_world(x, y, 0, 0, PI / 2, 0, w.model_scale * 0.02f));
        EXPECT_GT(px, 100) << "weapon " << id;
        ++n;
    }
    EXPECT_TRUE(save_canvas_bmp(c, out_dir() + "/weapons_large.bmp"));
}

TEST(DataPackView, LegFrames) {
    const Pack& p = pack();
    Canvas c(1400, 420, 0xFF405060);
    look(c, Vec3{0, 0.8f, -9.0f}, Vec3{0, 0.6f, 0}, 26);
    const int frames[11] = {1, 2, 3, 4, 5, 6, 7, 17, 18, 19, 20};
    for (int i = 0; i < 11; ++i) {
        float x = -3.75f + i * 0.75f;
        int px = draw_mesh(c, p.mesh[frames[i]], &p.skin[1], mesh_world(x, 0, 0, 0, PI / 2 + PI, 0, 0.9f));
        EXPECT_GT(px, 200) << MESH_FILES[frames[i]];
    }
    EXPECT_TRUE(save_canvas_bmp(c, out_dir() + "/leg_frames.bmp"));
}

TEST(DataPackView, ArticlesPickupsAndBullet) {
    const Pack& p = pack();
    Canvas c(1280, 720, 0xFF405060);
    look(c, Vec3{0, 2.2f, -5.0f}, Vec3{0, 0.2f, 0.5f}, 45);
    fill_quad(c, 0, 0, 0, 0, 0);
    for (int t = 0; t < ARTICLE_ADDON; ++t) {
        const ArticleType& a = ARTICLE_TYPES[t];
        float x = -2.75f + (t % 6) * 1.1f, z = (t / 6) * 1.6f;
        int px = draw_mesh(c, p.mesh[a.mesh], &p.tex[a.texture], mesh_world(x, a.size * 0.01f, z, 0, PI + 0.4f, 0, 0.5f));
        EXPECT_GT(px, 100) << "article type " << t;
    }
    // weapons lying on the floor as pickups (on their side), a grenade and bullets
    for (int id = 1; id < WEAPON_COUNT; id += 3) {
        const WeaponSpec& w = WEAPON_SPECS[id];
        float x = -2.8f + (id / 3) * 0.8f;
        int px = draw_mesh(c, p.mesh[w.model], &p.tex[w.texture], mesh_world(x, 0.08f, -1.2f, 0, 0.3f, PI / 2, w.model_scale * 0.01f));
        EXPECT_GT(px, 10) << "pickup " << id;
    }
    for (int i = 0; i < 3; ++i) {
        int px = draw_mesh(c, p.mesh[12], &p.tex[18], mesh_world(2.6f, 0.9f + i * 0.25f, -1.0f, 0, PI + 0.7f + i * 0.3f, 0, 0.1f));
        EXPECT_GT(px, 3) << "bullet";
    }
    EXPECT_TRUE(save_canvas_bmp(c, out_dir() + "/articles.bmp"));
}

TEST(DataPackView, Skies) {
    const Pack& p = pack();
    for (int s = 1; s <= 5; ++s) {
        Picture sky = read_bmp(pack_path("./data/sky/sky" + std::to_string(s) + ".bmp"));
        ASSERT_TRUE(sky.ok);
        Canvas c(640, 480, 0xFF000000);
        look(c, Vec3{0, 0, 0}, Vec3{0.5f, 0.25f, 1.0f}, 65);
        int px = draw_mesh(c, p.mesh[26], &sky, mesh_world(0, 0, 0, 0, 0, 0, 20));
        // the dome fills the whole view from inside
        EXPECT_EQ(px, 640 * 480) << "sky " << s;
        EXPECT_TRUE(save_canvas_bmp(c, out_dir() + "/sky" + std::to_string(s) + ".bmp"));
    }
}

TEST(DataPackView, SkinsSheet) {
    const Pack& p = pack();
    Canvas c(1536, 1280, 0xFF202020);
    for (int i = 0; i < SKIN_COUNT; ++i)
        draw_quad(c, (i % 6) * 256.0f, (i / 6) * 256.0f, (i % 6) * 256.0f + 252, (i / 6) * 256.0f + 252, &p.skin[i], 0, 0, 1, 1, 0xFFFFFFFF);
    EXPECT_TRUE(save_canvas_bmp(c, out_dir() + "/skins.bmp"));
}

TEST(DataPackView, GlyphsAndHudPanel) {
    const Pack& p = pack();
    const Picture& atlas = p.tex[30];
    ASSERT_TRUE(atlas.ok);
    // every glyph of the atlas in a 16 x 16 table
    Canvas g(640, 480, 0xFF304050);
    for (int code = 0; code < 256; ++code) {
        char s[2] = {char(code), 0};
        if (code == 0) continue;
        draw_text(g, atlas, s, 8 + (code % 16) * 28.0f, 8 + (code / 16) * 29.0f, 24, 27, 0xFFFFFFFF);
    }
    EXPECT_TRUE(save_canvas_bmp(g, out_dir() + "/glyphs.bmp"));

    // the full HUD panel at its screen places over a grey picture, with the sample texts
    Canvas h(640, 480, 0xFF6A7A70);
    const uint32_t frame = 0x96FFFFFF;
    auto row = [&](float x, float y, std::initializer_list<int> codes) {
        int i = 0;
        for (int code : codes) {
            char s[2] = {char(code), 0};
            draw_text(h, atlas, s, x + 32 * i++, y, 32, 32, frame);
        }
    };
    row(15, 375, {0xB3, 0xB4, 0xB4, 0xB4, 0xB4, 0xB4, 0xB4, 0xB5});
    row(15, 407, {0xC3, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xC5});
    row(15, 425, {0xB3, 0xB4, 0xB4, 0xB6, 0xB7, 0xB7, 0xB7, 0xB8, 0xB9});
    row(15, 457, {0xC3, 0xC4, 0xC4, 0xC6, 0xC7, 0xC7, 0xC7, 0xC8, 0xC9});
    row(385, 382, {0xB0, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB2});
    row(385, 414, {0xC0, 0xC1, 0xC1, 0xC1, 0xC1, 0xC1, 0xC1, 0xC2});
    row(385, 446, {0xD0, 0xD1, 0xD1, 0xD1, 0xD1, 0xD1, 0xD1, 0xD2});
    draw_text(h, atlas, "\xBB" "30 \xBA" "60", 23, 385, 24, 24, 0xFFFFFFFF);
    draw_text(h, atlas, "STATE", 23, 435, 18, 24, 0xFF00FF00);
    draw_text(h, atlas, "FINE", 195 - 2 * 18, 435, 18, 24, 0xFF00FF00);
    draw_text(h, atlas, WEAPON_NAMES[WEAPON_AK47], 394, 386, 16, 20, 0xFFFFFFFF);
    // bracket crosshair with a spread of 6 and its red lines
    draw_text(h, atlas, "\xBD", 305 - 6, 225, 32, 32, 0x50FFFFFF);
    draw_text(h, atlas, "\xBE", 304 + 6, 225, 32, 32, 0x50FFFFFF);
    fill_quad(h, 306, 240, 317, 241, 0xFFFF0000);
    fill_quad(h, 323, 240, 334, 241, 0xFFFF0000);
    fill_quad(h, 320, 226, 321, 237, 0xFFFF0000);
    fill_quad(h, 320, 243, 321, 254, 0xFFFF0000);
    draw_text(h, atlas, "RELOADING", 320 - 9 * 16, 300, 32, 32, 0xFFFFFFFF);
    draw_text(h, atlas, "mission successful", 320 - 9 * 25, 150, 25, 30, 0xFF0AFF14);
    draw_text(h, atlas, "Accuracy rate  57.1%", 320 - 10 * 20, 110, 20, 30, 0xFFFFFFFF);
    // the title image at its menu place
    draw_quad(h, 20, 20, 500, 100, &p.tex[31], 0, 0, 1, 1, 0xFFFFFFFF);
    EXPECT_TRUE(save_canvas_bmp(h, out_dir() + "/hud.bmp"));

    // scope overlay over the same picture
    Canvas s(640, 480, 0xFF6A7A70);
    draw_quad(s, 0, 0, 640, 480, &p.tex[10], 0, 0, 1, 1, 0xFFFFFFFF);
    EXPECT_EQ(s.argb[240 * 640 + 320], 0xFF6A7A70u);   // the middle stays clear
    EXPECT_EQ(s.argb[5 * 640 + 5], 0xFF000000u);       // the corners are black
    EXPECT_TRUE(save_canvas_bmp(s, out_dir() + "/scope.bmp"));
}
