// The replay reader on arbitrary bytes, as --replay reads a file: the input as it is, and once
// more with its check digest made to match (so the checks past the digest are reached too). A
// replay it accepts holds exactly the frames its size says, within the longest replay, with a
// sound header; one it refuses gives one line.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/replay.h"
#include "mission/missions.h"
#include "fuzz_map_common.h"

namespace {

void load(const uint8_t* data, size_t size) {
    write_input("fuzz.replay", data, size);
    ReplayStart start{};
    char error[256] = "";
    if (!replay_load("fuzz.replay", &start, error, sizeof error)) {
        if (!error[0] || std::strchr(error, '\n') || replay_playing()) abort();
        return;
    }
    int frames = replay_frame_count();
    // The header's size follows its format (the u32 after the magic): format 1 is shorter.
    uint32_t format = uint32_t(data[16]) | uint32_t(data[17]) << 8 | uint32_t(data[18]) << 16 |
                      uint32_t(data[19]) << 24;
    size_t head = format == 1 ? REPLAY_HEADER_SIZE_1 : REPLAY_HEADER_SIZE;
    if (!replay_playing() || frames < 0 || frames > REPLAY_MAX_FRAMES ||
        size != head + size_t(frames) * REPLAY_FRAME_SIZE + REPLAY_END_SIZE)
        abort();
    if (!std::memchr(start.version, 0, sizeof start.version) ||
        !std::memchr(start.addon, 0, sizeof start.addon) || start.mission < REPLAY_ADDON_AT_ONCE ||
        start.mission >= STANDARD_MISSIONS || (start.mission == REPLAY_ADDON_AT_ONCE && !start.addon[0]))
        abort();
    for (int i = 0; i < frames; i++) {
        FrameCommand f = replay_frame(i);
        if ((f.player.actions & ~uint32_t(PA_ALL)) || (f.ui.actions & ~uint32_t(UI_ALL))) abort();
    }
    FrameCommand past = replay_frame(frames);
    if (past.player.controls || past.player.actions || past.ui.actions) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_scratch_dir();
    load(data, size);
    if (size < 8) return 0;
    // The last 8 bytes: the digest of all before them.
    std::vector<uint8_t> fixed(data, data + size);
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i + 8 < size; ++i) h = (h ^ fixed[i]) * 1099511628211ull;
    for (int b = 0; b < 8; ++b) fixed[size - 8 + b] = uint8_t(h >> (8 * b));
    load(fixed.data(), fixed.size());
    return 0;
}
