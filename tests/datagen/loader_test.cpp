// The data pack through the game's own loaders (null graphics back end): every texture,
// skin, sky and mesh the game names fills its slot, the running and walking frames blend.
#include <gtest/gtest.h>

#include <string>

#include <cstdlib>

#include <unistd.h>

#include <SDL.h>

#include "actors/human.h"
#include "app/game.h"
#include "audio/sound.h"
#include "core/config.h"
#include "pack_reader.h"
#include "render/device.h"

namespace {

// Runs the test body inside the game folder (the game opens "./data/..." from there).
class PackLoad : public testing::Test {
protected:
    char old_dir[4096] = {};
    void SetUp() override {
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        ASSERT_EQ(chdir(shared_pack_dir().c_str()), 0) << "no data pack at " << shared_pack_dir();
        ASSERT_EQ(create_device(nullptr), 1);
    }
    void TearDown() override {
        release_meshes();
        release_device();
        if (old_dir[0]) {
            EXPECT_EQ(chdir(old_dir), 0);
        }
    }
};

}  // namespace

TEST_F(PackLoad, StartUpTexturesFillTheirSlots) {
    for (int i = 0; i < TEXTURE_SLOTS; ++i) {
        if (!STARTUP_TEXTURES[i]) continue;
        EXPECT_TRUE(texture_loaded(i)) << STARTUP_TEXTURES[i];
        EXPECT_GT(device_state.texture_table[i].width, 0) << STARTUP_TEXTURES[i];
    }
    EXPECT_TRUE(texture_loaded(30)) << "./data/char.dds";
    EXPECT_EQ(device_state.texture_table[30].levels, 1);
}

TEST_F(PackLoad, SkinsAndSkiesLoad) {
    for (int i = 0; i < SKIN_COUNT; ++i) {
        EXPECT_EQ(load_texture(20, SKIN_FILES[i], 2), 1) << SKIN_FILES[i];
        EXPECT_TRUE(texture_loaded(20));
    }
    for (int s = 1; s <= 5; ++s) {
        std::string path = "./data/sky/sky" + std::to_string(s) + ".bmp";
        EXPECT_EQ(load_texture(35, path.c_str()), 1) << path;
    }
}

TEST_F(PackLoad, EveryMeshAndEveryInBetweenLoads) {
    load_startup_meshes();
    for (int i = 0; i < MESH_SLOTS; ++i) {
        if (!MESH_FILES[i]) continue;
        SCOPED_TRACE(MESH_FILES[i]);
        ASSERT_TRUE(mesh_loaded(i));
        EXPECT_GT(device_state.mesh_table[i].vertex_count, 0);
        EXPECT_GT(device_state.mesh_table[i].index_count, 0);
        EXPECT_EQ(mesh_subset_count(i), 1);
        // the game's reader and ours agree on the file
        PackMesh x = read_x(pack_path(std::string("./data/") + MESH_FILES[i]));
        ASSERT_TRUE(x.ok);
        EXPECT_EQ(device_state.mesh_table[i].vertex_count, x.vertex_count());
        EXPECT_EQ(device_state.mesh_table[i].index_count, int(x.tris.size()));
        EXPECT_FLOAT_EQ(device_state.mesh_table[i].vertices[0].x, x.pos[0]);
        EXPECT_FLOAT_EQ(device_state.mesh_table[i].vertices[0].v, x.uv[1]);
    }
    int legs = device_state.mesh_table[1].vertex_count;
    for (int slot : {2, 3, 4, 5, 6, 7, 17, 18, 19, 20}) EXPECT_EQ(device_state.mesh_table[slot].vertex_count, legs) << slot;
    for (int slot = 47; slot <= 56; ++slot) {
        ASSERT_TRUE(mesh_loaded(slot)) << slot;
        EXPECT_EQ(device_state.mesh_table[slot].vertex_count, legs) << slot;
    }
    // walk01 / walk02 midpoint: every vertex halfway between the two frames
    const Mesh &a = device_state.mesh_table[17], &b = device_state.mesh_table[18], &mid = device_state.mesh_table[47];
    for (int i = 0; i < legs; i += 7) {
        EXPECT_NEAR(mid.vertices[i].y, 0.5f * (a.vertices[i].y + b.vertices[i].y), 1e-5f);
        EXPECT_NEAR(mid.vertices[i].z, 0.5f * (a.vertices[i].z + b.vertices[i].z), 1e-5f);
    }
}

TEST(PackSound, TheFourteenSamplesLoadIntoTheMixer) {
    // SDL_mixer on SDL's silent audio driver: the game's own start-up loading of slots 0..13
    char old_dir[4096] = {};
    ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
    ASSERT_EQ(chdir(shared_pack_dir().c_str()), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int was_null = sound_state.null_backend;
    use_null_sound(0);
    bool opened = sound_init();
    if (opened) {
        load_sounds();
        for (int i = 0; i < SOUND_FILE_COUNT; ++i) EXPECT_NE(sound_state.chunks[i], nullptr) << SOUND_FILES[i];
        for (int i = 0; i < SOUND_FILE_COUNT; ++i) sound_release(i);
        sound_end();
    }
    unsetenv("SDL_AUDIODRIVER");
    use_null_sound(was_null);
    EXPECT_EQ(chdir(old_dir), 0);
    if (!opened) GTEST_SKIP() << "no audio device could be opened";
}

TEST(PackSound, TheStartOnItsOwnThreadLoadsTheSamplesAndLaterCallsWaitForIt) {
    // The game's start: the device and slots 0..13 on a thread of their own, on SDL's silent
    // driver; a call made at once (the add-on slot) waits for it and finds the device open.
    char old_dir[4096] = {};
    ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
    ASSERT_EQ(chdir(shared_pack_dir().c_str()), 0);
    int was_null = sound_state.null_backend;
    use_null_sound(0);
    struct Case {
        const char* driver;
        int sound_at_take;  // config.sound when the result is taken (0: turned off meanwhile)
        int opened;
        int sound_after;
    } cases[] = {
        {"dummy", 1, 1, 1},
        {"dummy", 0, 1, 0},
        {"no_such_audio_driver", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        config.sound = 1;
        sound_start_begin();
        EXPECT_TRUE(sound_start_pending());
        sound_load("./data/sound/ka.wav", ADDON_SOUND_SLOT);
        EXPECT_TRUE(sound_start_done());  // the load waited for the start
        EXPECT_EQ(sound_state.device_open, c.opened);
        for (int i = 0; i <= ADDON_SOUND_SLOT; ++i)
            EXPECT_EQ(sound_state.chunks[i] != nullptr, c.opened == 1) << "slot " << i;
        config.sound = uint8_t(c.sound_at_take);
        take_sound_start(false);
        EXPECT_FALSE(sound_start_pending());
        EXPECT_EQ(config.sound, c.sound_after);
        sound_end();
        SDL_Quit();
    }
    unsetenv("SDL_AUDIODRIVER");
    use_null_sound(was_null);
    config = Config{};
    EXPECT_EQ(chdir(old_dir), 0);
}
