#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "actors/human.h"
#include "app/game.h"
#include "audio/sound.h"
#include "core/config.h"
#include "core/shell.h"
#include "mission/world.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "render/device.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/menu.h"

namespace {

class NullSound : public ::testing::Test {
protected:
    void SetUp() override {
        use_null_sound(1);
        config = Config{};
        config.sound = 1;
        world_reset(WORLD_RUN);
        front_reset();
    }
    void TearDown() override { use_null_sound(0); }
};

std::vector<int> played_volumes() {
    std::vector<int> v;
    for (int i = 0; i < sound_state.log_count; ++i)
        if (sound_state.log[i].op == SOUND_OP_PLAY) v.push_back(sound_state.log[i].volume);
    return v;
}

TEST_F(NullSound, VolumeFallsWithDistanceAndStopsAt100) {
    mission_state.camera = Camera{1.0f, 2.0f, 3.0f, 0.5f, 0.1f, 0.0f};
    struct Case {
        float distance;
        int volume;
        bool played;
        int expected;
    } cases[] = {
        // The factor is a little below 0.01, so an exact product loses its last unit.
        {0.0f, 100, true, 99},
        {0.0f, 50, true, 49},
        {0.0f, 65, true, 64},
        {10.0f, 100, true, 69},  // 3 x 10 = 30 off the 100
        {10.0f, 80, true, 55},
        {5.0f, 75, true, 63},    // 85 x 75 x 0.01 = 63.75
        {33.3f, 100, true, 0},   // d = 99.9: played, but at 0
        {33.3f, 1, true, 0},
        {33.4f, 100, false, 0},  // d = 100.2: not played
        {40.0f, 100, false, 0},
        {0.0f, 0, true, 0},
        {0.0f, 200, true, -55},  // the volume is taken as a signed byte (-56)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " " << c.volume);
        clear_sound_log();
        // Along a diagonal, to use all three axes.
        float s = c.distance / std::sqrt(3.0f);
        play_sound_at(1.0f + s, 2.0f - s, 3.0f + s, 7, uint8_t(c.volume));
        if (!c.played) {
            EXPECT_EQ(sound_state.log_count, 0);
        } else {
            ASSERT_EQ(sound_state.log_count, 1);
            EXPECT_EQ(sound_state.log[0].op, SOUND_OP_PLAY);
            EXPECT_EQ(sound_state.log[0].slot, 7);
            EXPECT_EQ(sound_state.log[0].volume, c.expected);
        }
    }
}

TEST_F(NullSound, SoundOffPlaysNothingAndABadPositionIsDropped) {
    config.sound = 0;
    play_sound_at(0, 0, 0, 1, 100);
    EXPECT_EQ(sound_state.log_total, 0);
    config.sound = 1;
    play_sound_at(NAN, 0, 0, 1, 100);
    play_sound_at(INFINITY, 0, 0, 1, 100);
    EXPECT_EQ(sound_state.log_total, 0);
}

TEST_F(NullSound, ManyPlaysInOneFrameAreAllPassedOn) {
    for (int i = 0; i < 40; ++i) play_sound_at(0, 0, 0, i % SOUND_SLOTS, 90);
    EXPECT_EQ(sound_state.log_count, 40);
    EXPECT_EQ(played_volumes(), std::vector<int>(40, 89));
}

TEST_F(NullSound, SilencedWeaponsUseSlot9) {
    int silenced = 0;
    for (int w = 0; w < WEAPON_COUNT; ++w) {
        const WeaponSpec& weapon = WEAPON_SPECS[w];
        clear_sound_log();
        play_sound_at(0, 0, 0, weapon.shot_sound, uint8_t(weapon.shot_volume));
        ASSERT_EQ(sound_state.log_count, 1);
        if (weapon.silenced) {
            ++silenced;
            EXPECT_EQ(sound_state.log[0].slot, 9) << "weapon " << w;
        } else {
            EXPECT_NE(sound_state.log[0].slot, 9) << "weapon " << w;
        }
    }
    EXPECT_EQ(silenced, 2);
}

TEST_F(NullSound, StartUpLoadsTheFourteenFilesInOrder) {
    load_sounds();
    ASSERT_EQ(sound_state.log_count, SOUND_FILE_COUNT);
    for (int slot = 0; slot < SOUND_FILE_COUNT; ++slot) {
        EXPECT_EQ(sound_state.log[slot].op, SOUND_OP_LOAD);
        EXPECT_EQ(sound_state.log[slot].slot, slot);
        EXPECT_STREQ(sound_state.log[slot].path, SOUND_FILES[slot]);
    }
    EXPECT_STREQ(sound_state.log[0].path, "./data/sound/bang1.wav");
    EXPECT_STREQ(sound_state.log[13].path, "./data/sound/bang5.wav");
}

// init_game and shutdown_game in an empty game folder, with the null back ends.
class SoundStartUp : public NullSound {
protected:
    void SetUp() override {
        NullSound::SetUp();
        platform_state.message_boxes = 0;
        app = AppGlobals{};
        app.headless = 1;
        use_virtual_clock(1000);
        old_dir = getcwd(nullptr, 0);
        std::string dir = std::string(testing::TempDir()) + "sound_empty";
        mkdir(dir.c_str(), 0755);
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        EXPECT_EQ(chdir(old_dir), 0);
        free(old_dir);
        set_clock(nullptr, nullptr);
        NullSound::TearDown();
    }
    std::vector<int> ops() const {
        std::vector<int> v;
        for (int i = 0; i < sound_state.log_count; ++i) v.push_back(sound_state.log[i].op);
        return v;
    }
    char* old_dir = nullptr;
};

TEST_F(SoundStartUp, SoundOnInitialisesLoadsAndEnds) {
    ASSERT_EQ(init_game(), 1);
    EXPECT_EQ(config.sound, 1);
    std::vector<int> expected{SOUND_OP_INIT};
    for (int i = 0; i < SOUND_FILE_COUNT; ++i) expected.push_back(SOUND_OP_LOAD);
    EXPECT_EQ(ops(), expected);
    // Leaves just the calls made by shutdown_game for the next check.
    clear_sound_log();
    shutdown_game();
    EXPECT_EQ(ops(), (std::vector<int>{SOUND_OP_END, SOUND_OP_UNLOAD_LIBRARY}));
}

TEST_F(SoundStartUp, FailedInitialisationTurnsSoundOffForTheRun) {
    sound_state.null_init_result = 0;
    testing::internal::CaptureStderr();
    ASSERT_EQ(init_game(), 1);
    // One line says why there is no sound, with the device's reason.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("stellgard: sound is off: no audio device opened (the null back end opens "
                       "none); the game plays on without sound\n"),
              std::string::npos)
        << err;
    size_t lines = 0;
    for (size_t at = err.find("sound is off"); at != std::string::npos; at = err.find("sound is off", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << err;
    EXPECT_EQ(config.sound, 0);
    EXPECT_EQ(ops(), (std::vector<int>{SOUND_OP_INIT}));
    play_sound_at(mission_state.camera.x, mission_state.camera.y, mission_state.camera.z, 0, 100);
    shutdown_game();
    EXPECT_EQ(ops(), (std::vector<int>{SOUND_OP_INIT}));  // no play, no end, no unload
}

TEST_F(SoundStartUp, SoundByteZeroCallsNothing) {
    config.sound = 0;
    ASSERT_EQ(init_game(), 1);
    front.running = 1;
    for (int f = 0; f < 20; ++f) run_frame();
    shutdown_game();
    EXPECT_EQ(sound_state.log_total, 0);
}

TEST_F(SoundStartUp, AddonArticleReleasesSlot14AlwaysAndLoadsItOnlyWithSound) {
    mkdir("addon", 0755);
    std::FILE* f = std::fopen("addon/crate.mif", "wb");
    std::fputs("Crate\nCrate run\nmap\\temp.bd1\nmap\\crate.pd1\n0\n0\n"
               "addon\\crate.txt\n!\n!\nBriefing.\n", f);
    std::fclose(f);
    f = std::fopen("addon/crate.txt", "wb");
    std::fputs("addon\\crate.x\naddon\\crate.bmp\n30\n5\naddon\\crate.wav\n1\n", f);
    std::fclose(f);
    gfx_init_null();
    menu.addon_mode = 1;
    menu.addon_count = 1;
    std::strcpy(menu.addon_paths[0], ".\\addon\\crate.mif");
    front.running = 1;

    for (int sound_on = 0; sound_on < 2; ++sound_on) {
        SCOPED_TRACE(sound_on);
        config.sound = uint8_t(sound_on);
        clear_sound_log();
        select_mission(0);
        ASSERT_EQ(front.running, 1) << platform_state.last_message;
        std::vector<int> expected{SOUND_OP_RELEASE};
        if (sound_on) expected.push_back(SOUND_OP_LOAD);
        ASSERT_EQ(ops(), expected);
        EXPECT_EQ(sound_state.log[0].slot, ADDON_SOUND_SLOT);
        if (sound_on) {
            EXPECT_EQ(sound_state.log[1].slot, ADDON_SOUND_SLOT);
            EXPECT_STREQ(sound_state.log[1].path, "addon\\crate.wav");
        }
    }
    gfx_shutdown();
}

// The SDL_mixer back end on SDL's disk audio driver: what is played ends up in a file.
std::string write_test_wav(const std::string& path) {
    const int rate = 22050, samples = 4410;  // 0.2 s of a square wave
    std::vector<int16_t> pcm(samples);
    // The sign changes every 25 samples, so a full wave takes 50 and the tone is 22050 / 50 = 441
    // Hz.
    for (int i = 0; i < samples; ++i) pcm[i] = int16_t((i / 25) % 2 ? 12000 : -12000);
    uint32_t data_bytes = uint32_t(pcm.size() * 2);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's head make 36.
    u32(36 + data_bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(data_bytes);
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    std::fclose(f);
    return path;
}

// Loudest sample the disk driver wrote.
int peak_of(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // -1 stands for no file, which differs from 0, a file holding nothing but silence.
    if (!f) return -1;
    int peak = 0;
    int16_t s;
    while (std::fread(&s, 2, 1, f) == 1) peak = std::max(peak, std::abs(int(s)));
    std::fclose(f);
    return peak;
}

// Returns the loudest sample written, or -2 if the mixer did not open. Filling one slot and
// playing another tests an empty slot.
int play_on_disk_driver(const std::string& dir, int slot_to_fill, int slot_to_play, int volume) {
    std::string out = dir + "/audio.raw";
    // A file left from the previous call would already be long enough to end the wait below.
    std::remove(out.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    use_null_sound(0);
    if (!sound_init()) return -2;
    std::string wav = write_test_wav(dir + "/tone.wav");
    sound_load(wav.c_str(), slot_to_fill);
    sound_play(slot_to_play, volume, 0);
    sound_play(slot_to_play, volume, 0);  // overlapping plays of one slot
    // The disk driver writes in real time: wait until the whole tone (0.2 s) and a margin are
    // in the file, however busy the machine is, for at most ten seconds.
    const long wanted = 44100L * 4 * 3 / 10;  // 0.3 s of 16-bit stereo at 44.1 kHz
    // The wanted size works out at 52920 bytes. Only the sleeps are counted: 500 rounds of 20 ms
    // make the ten seconds.
    for (int waited = 0; waited < 10000; waited += 20) {
        struct stat st {};
        if (stat(out.c_str(), &st) == 0 && st.st_size >= wanted) break;
        SDL_Delay(20);
    }
    sound_release(slot_to_fill);
    sound_end();
    return peak_of(out);
}

TEST(MixerBackEnd, PlaysIntoTheDiskDriverAndEmptySlotsAreSilent) {
    // A folder of this run's own: two test runs at once (two checkouts on one machine) would
    // otherwise write the same audio file and read each other's sound.
    std::string dir = std::string(testing::TempDir()) + "mixer-XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    char* old_dir = getcwd(nullptr, 0);
    // The loader resolves paths inside the game folder: work from the test folder.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    int loud = play_on_disk_driver(".", 3, 3, 100);
    int quiet = play_on_disk_driver(".", 3, 3, 20);
    int empty = play_on_disk_driver(".", 3, 4, 100);
    ASSERT_EQ(chdir(old_dir), 0);
    free(old_dir);
    std::remove((dir + "/audio.raw").c_str());
    std::remove((dir + "/tone.wav").c_str());
    rmdir(dir.c_str());
    unsetenv("SDL_AUDIODRIVER");
    SDL_Quit();
    ASSERT_NE(loud, -2) << "the disk audio driver did not open: " << SDL_GetError();
    EXPECT_GT(loud, 8000);
    EXPECT_GT(quiet, 500);
    EXPECT_LT(quiet, loud / 2);
    EXPECT_EQ(empty, 0);
}

}  // namespace

namespace {
// A RIFF WAVE file: the header as stated, then data_present bytes of silence.
std::string wav_file(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t data_stated,
                     uint32_t data_present) {
    // The stated and the present size are separate so that a header can claim data the file does
    // not hold.
    std::string b;
    // Shifting writes the low byte first on any machine: 8820 is 0x2274 and becomes 74 22 00 00.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b += char(v >> (8 * i)); };
    auto u16 = [&](uint16_t v) { b += char(v & 255); b += char(v >> 8); };
    b += "RIFF";
    u32(36 + data_stated);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(uint16_t(channels * bits / 8));
    u16(bits);
    b += "data";
    u32(data_stated);
    b += std::string(data_present, '\0');
    return b;
}

// fcntl fails on a number that is not open, so this counts the open ones below 1024. The figure is
// useful only compared with an earlier one.
int open_descriptors() {
    int n = 0;
    for (int fd = 0; fd < 1024; ++fd)
        if (fcntl(fd, F_GETFD) != -1) ++n;
    return n;
}
}  // namespace

// What a sound would take in the mixer is known from its header, before it is loaded.
TEST(WavHeader, ConvertedSizeFromTheHeaderAlone) {
    struct Case {
        const char* what;
        std::string bytes;
        long long converted;  // -1: refused
    };
    // Sizes are in the mixer's format, 4 bytes per frame at 44100 Hz, with one spare frame. 4410
    // frames at 22050 Hz become 8820, plus 1, times 4 = 35284 bytes.
    const Case cases[] = {
        {"22050 Hz mono 16-bit, 4410 frames", wav_file(22050, 1, 16, 8820, 8820), (8820LL + 1) * 4},
        {"44100 Hz stereo 16-bit", wav_file(44100, 2, 16, 4000, 4000), 1001LL * 4},
        {"data claims 3.6 GB in a 94-byte file", wav_file(11025, 2, 16, 3600000000u, 50), -1},
        {"1 Hz sample rate", wav_file(1, 1, 8, 100, 100), -1},
        {"no channels", wav_file(22050, 0, 16, 100, 100), -1},
        {"text", std::string("not a sound at all, just words"), -1},
        {"cut inside the header", wav_file(22050, 1, 16, 100, 100).substr(0, 30), -1},
    };
    for (const Case& c : cases) {
        const auto* p = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(wav_converted_bytes(p, c.bytes.size()), c.converted) << c.what;
    }
    // Six minutes of mono 8 kHz 8-bit: small on disk, over the limit once converted.
    std::string long_sound = wav_file(8000, 1, 8, 8000 * 360, 8000 * 360);
    // 360 s x 44100 x 4 is about 63.5 MB, from 2.88 MB on disk. The function still reports the
    // size here instead of -1, so comparing it with the limit is up to its caller.
    EXPECT_GT(wav_converted_bytes(reinterpret_cast<const uint8_t*>(long_sound.data()), long_sound.size()),
              MAX_SOUND_CONVERTED_BYTES);
}

// On the mixer: only real sounds fill a slot, and no load leaves a descriptor open, whatever
// the file holds (the add-on sound is loaded again at every briefing).
TEST(MixerBackEnd, HostileSoundsLeaveTheSlotEmptyAndNoDescriptorOpen) {
    std::string dir = std::string(testing::TempDir()) + "mixer_hostile";
    mkdir(dir.c_str(), 0755);
    char* old_dir = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    use_null_sound(0);
    ASSERT_TRUE(sound_init()) << SDL_GetError();
    auto write = [](const char* name, const std::string& bytes) {
        std::FILE* f = std::fopen(name, "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    write("good.wav", wav_file(22050, 1, 16, 8820, 8820));
    write("text.wav", "this is no sound");
    write("bomb.wav", wav_file(11025, 2, 16, 3600000000u, 50));
    write("long.wav", wav_file(8000, 1, 8, 8000 * 360, 8000 * 360));
    unlink("fifo.wav");
    ASSERT_EQ(mkfifo("fifo.wav", 0644), 0);
    alarm(60);  // a FIFO that is waited on fails the program
    const struct {
        const char* file;
        bool loads;
    } cases[] = {{"good.wav", true}, {"text.wav", false}, {"bomb.wav", false},
                 {"long.wav", false}, {"fifo.wav", false}, {"missing.wav", false}};
    int before = open_descriptors();
    for (int round = 0; round < 20; ++round)
        for (const auto& c : cases) {
            sound_load(c.file, ADDON_SOUND_SLOT);
            EXPECT_EQ(sound_state.chunks[ADDON_SOUND_SLOT] != nullptr, c.loads) << c.file;
            sound_release(ADDON_SOUND_SLOT);
        }
    EXPECT_EQ(open_descriptors(), before);
    alarm(0);
    sound_end();
    ASSERT_EQ(chdir(old_dir), 0);
    free(old_dir);
    std::remove((dir + "/audio.raw").c_str());
    std::remove((dir + "/tone.wav").c_str());
    rmdir(dir.c_str());
    unsetenv("SDL_AUDIODRIVER");
    SDL_Quit();
}

// No audio device at all: the mixer does not open, and loading and playing are silent no-ops.
TEST(MixerBackEnd, NoAudioDeviceLeavesEverySoundSilent) {
    setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
    use_null_sound(0);
    EXPECT_EQ(sound_init(), 0);
    EXPECT_EQ(sound_state.device_open, 0);
    sound_load("data/sound/none.wav", 3);
    EXPECT_EQ(sound_state.chunks[3], nullptr);
    sound_play(3, 100, 0);
    sound_release(3);
    sound_end();
    unsetenv("SDL_AUDIODRIVER");
    SDL_Quit();
}
