// The data pack: every file the game names exists and reads back in its format, animation
// frames line up vertex by vertex, models sit where the game draws them, and two runs of
// datagen give the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include <unistd.h>

#include "actors/human.h"
#include "actors/items.h"
#include "core/config_file.h"
#include "audio/sound.h"
#include "core/config.h"
#include "pack_reader.h"
#include "render/device.h"

namespace {

std::vector<std::string> texture_files() {
    std::vector<std::string> files;
    for (int i = 0; i < TEXTURE_SLOTS; ++i)
        if (STARTUP_TEXTURES[i]) files.push_back(STARTUP_TEXTURES[i]);
    files.push_back("./data/char.dds");
    for (int i = 0; i < SKIN_COUNT; ++i) files.push_back(SKIN_FILES[i]);
    for (int s = 1; s <= 5; ++s) files.push_back("./data/sky/sky" + std::to_string(s) + ".bmp");
    return files;
}

std::vector<std::string> mesh_files() {
    std::vector<std::string> files;
    for (int i = 0; i < MESH_SLOTS; ++i)
        if (MESH_FILES[i]) files.push_back(std::string("./data/") + MESH_FILES[i]);
    return files;
}

PackMesh mesh_of_slot(int slot) { return read_x(pack_path(std::string("./data/") + MESH_FILES[slot])); }

// Position of vertex i as the game's drawing places it, for a model drawn at yaw pi (so
// the model's forward, -z in the file, is +z of the result) and the given scale.
struct P3 { float x, y, z; };
P3 drawn(const PackMesh& m, int i, float scale) {
    return P3{-m.pos[i * 3] * scale, m.pos[i * 3 + 1] * scale, -m.pos[i * 3 + 2] * scale};
}

}  // namespace

TEST(DataPack, EveryTextureTheGameNamesIsAPicture) {
    for (const std::string& f : texture_files()) {
        SCOPED_TRACE(f);
        Picture p = read_picture(pack_path(f));
        ASSERT_TRUE(p.ok);
        EXPECT_GE(p.w, 16);
        EXPECT_GE(p.h, 16);
        // power-of-two sizes keep every mip chain whole
        EXPECT_EQ(p.w & (p.w - 1), 0);
        EXPECT_EQ(p.h & (p.h - 1), 0);
    }
}

TEST(DataPack, SpritesAndOverlaysCarryAlpha) {
    // transparent somewhere and opaque somewhere: sprites, the atlas, the title, the scope
    for (const char* f : {"./data/smoke.dds", "./data/mflash.dds", "./data/blood.dds", "./data/yakkyou.dds",
                          "./data/char.dds", "./data/title.dds", "./data/scope.dds"}) {
        SCOPED_TRACE(f);
        Picture p = read_dds(pack_path(f));
        ASSERT_TRUE(p.ok);
        EXPECT_TRUE(p.has_alpha);
        int clear = 0, solid = 0;
        for (uint32_t c : p.argb) {
            clear += (c >> 24) <= 1;
            solid += (c >> 24) >= 200;
        }
        EXPECT_GT(clear, 0);
        EXPECT_GT(solid, 0);
    }
    // the scope overlay: clear in the middle, black at the corners
    Picture scope = read_dds(pack_path("./data/scope.dds"));
    ASSERT_TRUE(scope.ok);
    EXPECT_LE(scope.at(scope.w / 2, scope.h / 2) >> 24, 1u);
    EXPECT_EQ(scope.at(0, 0), 0xFF000000u);
}

TEST(DataPack, GlyphAtlasHoldsTextAndHudPieces) {
    Picture a = read_dds(pack_path("./data/char.dds"));
    ASSERT_TRUE(a.ok);
    ASSERT_EQ(a.w, a.h);
    int cell = a.w / 16;
    auto ink = [&](int code) {
        int n = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) n += (a.at((code % 16) * cell + x, (code / 16) * cell + y) >> 24) > 128;
        return n;
    };
    for (int c = 33; c < 127; ++c) EXPECT_GT(ink(c), cell * cell / 40) << "glyph " << c;
    EXPECT_EQ(ink(' '), 0);
    // the panel pieces, the magazine and spare icons and the crosshair brackets
    for (int c : {0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBD, 0xBE, 0xC0, 0xC1,
                  0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD0, 0xD1, 0xD2})
        EXPECT_GT(ink(c), 20) << "code " << c;
    // the brackets open towards the centre: ink on the outer side of their cells only
    auto column_ink = [&](int code, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = x0; x < x1; ++x) n += (a.at((code % 16) * cell + x, (code / 16) * cell + y) >> 24) > 128;
        return n;
    };
    EXPECT_GT(column_ink(0xBD, 0, cell / 4), 0);
    EXPECT_EQ(column_ink(0xBD, cell / 2, cell), 0);
    EXPECT_GT(column_ink(0xBE, cell * 3 / 4, cell), 0);
    EXPECT_EQ(column_ink(0xBE, 0, cell / 2), 0);
}

TEST(DataPack, EveryMeshTheGameNamesParses) {
    for (const std::string& f : mesh_files()) {
        SCOPED_TRACE(f);
        PackMesh m = read_x(pack_path(f));
        ASSERT_TRUE(m.ok);
        EXPECT_GT(m.face_count(), 0);
        EXPECT_EQ(m.materials, 1);
        for (float t : m.uv) {
            EXPECT_GE(t, 0.0f);
            EXPECT_LE(t, 1.0f);
        }
    }
}

TEST(DataPack, AnimationFramesShareOneVertexOrder) {
    // legs: standing (1), running (2..7), walking (17..20); the in-between meshes blend
    // running and walking frames vertex by vertex, so faces and texture coordinates match
    PackMesh base = mesh_of_slot(1);
    ASSERT_TRUE(base.ok);
    for (int slot : {2, 3, 4, 5, 6, 7, 17, 18, 19, 20}) {
        SCOPED_TRACE(MESH_FILES[slot]);
        PackMesh f = mesh_of_slot(slot);
        ASSERT_TRUE(f.ok);
        EXPECT_EQ(f.vertex_count(), base.vertex_count());
        EXPECT_EQ(f.tris, base.tris);
        EXPECT_EQ(f.uv, base.uv);
        EXPECT_NE(f.pos, base.pos);   // a frame that moves nothing is no frame
    }
}

TEST(DataPack, HumansHaveTheirSize) {
    // bodies are drawn at scale 0.9, 0.02 below the feet; legs at scale 0.9 on the feet
    for (int slot : {0, 31, 33, 35, 36, 38}) {
        SCOPED_TRACE(MESH_FILES[slot]);
        PackMesh m = mesh_of_slot(slot);
        ASSERT_TRUE(m.ok);
        float top = -1e9f, bottom = 1e9f;
        for (int i = 0; i < m.vertex_count(); ++i) {
            float y = m.pos[i * 3 + 1] * 0.9f - 0.02f;
            top = std::max(top, y);
            bottom = std::min(bottom, y);
        }
        EXPECT_GT(top, 1.95f);    // above the eyes (1.9)
        EXPECT_LT(top, 2.12f);
        EXPECT_GT(bottom, 0.85f); // the upper body starts at the hips
        EXPECT_LT(bottom, 1.1f);
    }
    PackMesh legs = mesh_of_slot(1);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < legs.vertex_count(); ++i) {
        low = std::min(low, legs.pos[i * 3 + 1] * 0.9f);
        high = std::max(high, legs.pos[i * 3 + 1] * 0.9f);
    }
    EXPECT_NEAR(low, 0.0f, 0.01f);   // standing on the feet position
    // no frame pushes a foot into the floor
    for (int slot : {2, 3, 4, 5, 6, 7, 17, 18, 19, 20}) {
        PackMesh f = mesh_of_slot(slot);
        for (int i = 0; i < f.vertex_count(); ++i) EXPECT_GT(f.pos[i * 3 + 1] * 0.9f, -0.01f) << MESH_FILES[slot];
    }
    EXPECT_GT(high, 1.0f);
    EXPECT_LT(high, 1.2f);
}

TEST(DataPack, WeaponMuzzlesSitOnTheMuzzlePoints) {
    // Drawn at the hand offset with the model scale, facing forward, the farthest point of
    // each gun lies near its muzzle offset: the barrel points forward and the gun is in the
    // hands, not behind or beside the body.
    std::set<int> checked;
    for (int id = 1; id < WEAPON_COUNT; ++id) {
        const WeaponSpec& w = WEAPON_SPECS[id];
        if (id == WEAPON_GRENADE || id == WEAPON_CASE || checked.count(w.model)) continue;
        checked.insert(w.model);
        SCOPED_TRACE(MESH_FILES[w.model]);
        PackMesh m = mesh_of_slot(w.model);
        ASSERT_TRUE(m.ok);
        float s = w.model_scale * 0.01f;
        P3 far{0, 0, -1e9f};
        float back = 1e9f;
        for (int i = 0; i < m.vertex_count(); ++i) {
            P3 p = drawn(m, i, s);
            p = P3{p.x + w.hand_offset[0] * 0.01f, p.y + w.hand_offset[1] * 0.01f, p.z + w.hand_offset[2] * 0.01f};
            if (p.z > far.z) far = p;
            back = std::min(back, p.z);
        }
        EXPECT_NEAR(far.z, w.muzzle_offset[2] * 0.01f, 0.025f);
        EXPECT_NEAR(far.y, w.muzzle_offset[1] * 0.01f, 0.05f);
        EXPECT_NEAR(far.x, w.muzzle_offset[0] * 0.01f, 0.05f);
        EXPECT_GT(back, 0.0f);   // nothing reaches behind the shoulder pivot
    }
    EXPECT_GE(checked.size(), 17u);
}

TEST(DataPack, ArticlesStandOnTheFloor) {
    // drawn at scale 0.5 with the origin lifted by the type's size: the base meets the floor
    for (int t = 0; t < ARTICLE_ADDON; ++t) {
        const ArticleType& a = ARTICLE_TYPES[t];
        SCOPED_TRACE(MESH_FILES[a.mesh]);
        PackMesh m = mesh_of_slot(a.mesh);
        ASSERT_TRUE(m.ok);
        float low = 1e9f;
        for (int i = 0; i < m.vertex_count(); ++i) low = std::min(low, m.pos[i * 3 + 1] * 0.5f);
        EXPECT_NEAR(low + a.size * 0.01f, 0.0f, 0.01f);
    }
}

TEST(DataPack, SkyDomeFitsInsideTheFarPlane) {
    PackMesh sky = mesh_of_slot(26);
    ASSERT_TRUE(sky.ok);
    float far = 0;
    for (int i = 0; i < sky.vertex_count(); ++i) {
        float x = sky.pos[i * 3] * 20, y = sky.pos[i * 3 + 1] * 20, z = sky.pos[i * 3 + 2] * 20;
        far = std::max(far, std::sqrt(x * x + y * y + z * z));
    }
    EXPECT_LT(far, 80.0f);
    EXPECT_GT(far, 40.0f);
}

TEST(DataPack, SoundsAreShortMonoSamples) {
    for (int i = 0; i < SOUND_FILE_COUNT; ++i) {
        SCOPED_TRACE(SOUND_FILES[i]);
        Wave w = read_wav(pack_path(SOUND_FILES[i]));
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_GT(w.samples.size(), size_t(w.rate / 20));   // at least 50 ms
        EXPECT_LT(w.samples.size(), size_t(w.rate * 3));    // at most 3 s
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 16000);   // loud enough to be heard
        EXPECT_LT(std::abs(int(w.samples.back())), 200);   // no click at the end
    }
}

TEST(DataPack, ConfigHoldsPlayableDefaults) {
    std::string path = pack_path("./config.dat");
    ASSERT_EQ(read_bytes(path).size(), sizeof(Config));
    ASSERT_EQ(read_config(path.c_str(), config_error_on_stderr), 1);
    EXPECT_EQ(key_code(config.key_forward), 'W');
    EXPECT_EQ(key_code(config.key_back), 'S');
    EXPECT_EQ(key_code(config.key_strafe_left), 'A');
    EXPECT_EQ(key_code(config.key_strafe_right), 'D');
    EXPECT_EQ(key_code(config.key_fire), 0x01);    // left mouse button
    EXPECT_EQ(key_code(config.key_scope), 0x02);   // right mouse button
    EXPECT_EQ(key_code(config.key_jump), 0x20);
    EXPECT_EQ(key_code(config.key_reload), 'R');
    // every action has a key of its own
    const uint8_t* keys = &config.key_look_up;
    std::set<uint8_t> codes;
    for (int i = 0; i < 18; ++i) codes.insert(key_code(keys[i]));
    EXPECT_EQ(codes.size(), 18u);
    EXPECT_GT(config.mouse_sensitivity, 5);
    EXPECT_LT(config.mouse_sensitivity, 40);
    EXPECT_EQ(config.full_screen, 0);
    EXPECT_NE(config.sound, 0);
    EXPECT_NE(config.effects, 0);
    EXPECT_EQ(config.brightness, 0);
}

TEST(DataPack, TwoRunsWriteTheSameBytes) {
    // two fresh runs, in folders of this process only (tests may run side by side)
    std::string tag = std::to_string(::getpid());
    std::string a = std::string(STELLGARD_BINARY_DIR) + "/test_datagen_run_a" + tag;
    std::string b = std::string(STELLGARD_BINARY_DIR) + "/test_datagen_run_b" + tag;
    ASSERT_TRUE(run_datagen(a));
    ASSERT_TRUE(run_datagen(b));
    int files = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(a)) {
        if (!e.is_regular_file()) continue;
        std::string rel = std::filesystem::relative(e.path(), a).string();
        SCOPED_TRACE(rel);
        EXPECT_EQ(read_bytes(e.path().string()), read_bytes(b + "/" + rel));
        ++files;
    }
    int files_b = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(b)) files_b += e.is_regular_file();
    EXPECT_EQ(files, files_b);
    EXPECT_GT(files, 100);
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}
