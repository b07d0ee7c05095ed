/*
 * Records a run as its start settings plus one fixed-size command per frame, and reads such a file
 * back for playback. Recording runs from replay_record_open through one replay_record_frame per
 * frame to replay_record_close, with a running checksum and frame count kept between the calls.
 * replay_load checks the complete file before it sets the playback variables, and replay_frame
 * then decodes single commands from the bytes held in memory. Numbers pass through Out and In byte
 * by byte, so the file does not depend on the machine's byte order.
 */
#include "app/replay.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/config.h"
#include "core/file_write.h"
#include "core/file_read.h"
#include "mission/missions.h"
#include "screens/menu.h"

namespace {

constexpr char MAGIC[16] = {'S', 'T', 'E', 'L', 'L', 'G', 'A', 'R',
                            'D', ' ', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr char END_MAGIC[4] = {'E', 'N', 'D', '.'};

// Running 64-bit digest. Adding data in pieces gives the same result as adding it at once, so the
// recorder can sum as it writes and the loader can check in one pass. Both constants are part of
// the file format: with others, existing recordings fail their check.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void add(const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
};

// Little-endian writer and reader over a byte array.
struct Out {
    // Moves forward with each write; the caller's array must have room for everything written.
    uint8_t* p;
    void bytes(const void* v, size_t n) {
        std::memcpy(p, v, n);
        p += n;
    }
    void u8(uint32_t v) { *p++ = uint8_t(v); }
    // u8 keeps only the low byte, so 0x1234 goes out as 34 12.
    void u16(uint32_t v) { u8(v), u8(v >> 8); }
    void u32(uint32_t v) { u16(v), u16(v >> 16); }
    void u64(uint64_t v) { u32(uint32_t(v)), u32(uint32_t(v >> 32)); }
};
struct In {
    const uint8_t* p;
    void bytes(void* v, size_t n) {
        std::memcpy(v, p, n);
        p += n;
    }
    uint32_t u8() { return *p++; }
    // The low byte is read in its own statement because C++ does not fix the order in which the
    // two sides of | are evaluated.
    uint32_t u16() { uint32_t a = u8(); return a | u8() << 8; }
    uint32_t u32() { uint32_t a = u16(); return a | u16() << 16; }
    uint64_t u64() { uint64_t a = u32(); return a | uint64_t(u32()) << 32; }
};

// Format 1 for a run at normal difficulty (the bytes every earlier program wrote), 2 with
// the difficulty byte otherwise.
uint32_t format_of(const ReplayStart& s) { return s.difficulty == 0 ? 1 : 2; }
int header_size(uint32_t format) { return format == 1 ? REPLAY_HEADER_SIZE_1 : REPLAY_HEADER_SIZE; }

// The field order must match the reads in replay_load. For format 1 the last byte of out stays
// unset, so callers must use only header_size bytes.
void encode_start(const ReplayStart& s, uint8_t out[REPLAY_HEADER_SIZE]) {
    Out o{out};
    o.bytes(MAGIC, 16);
    o.u32(format_of(s));
    o.bytes(s.version, 16);
    o.u32(s.seed);
    o.u32(uint32_t(s.mission));
    o.bytes(s.addon, 64);
    o.u8(s.mouse_sensitivity), o.u8(s.invert_mouse), o.u8(s.effects), o.u8(s.frame_skip);
    o.u8(s.show_own_body);
    o.u64(s.addon_list);
    if (format_of(s) >= 2) o.u8(s.difficulty);
}

// The recording, written whole or not at all: an older file of the name stays until the run
// ends and the new one is complete.
FileWriter record_writer;
// Stream of record_writer; null means no recording is under way.
FILE* record_file = nullptr;
Fnv record_sum;
uint32_t record_frames = 0;

std::vector<uint8_t> play_data;  // the whole file while playing back
// -1 means nothing is loaded; 0 is a loaded replay without frames.
int play_frames = -1;
size_t play_header = REPLAY_HEADER_SIZE_1;  // bytes before the first frame
uint64_t play_digest = 0;

void say(char* error, int size, const char* path, const char* what) {
    std::snprintf(error, size_t(size), "%s: %s", path, what);
}

}  // namespace

void encode_replay_frame(const FrameCommand& f, uint8_t out[REPLAY_FRAME_SIZE]) {
    Out o{out};
    o.u16(f.player.controls);
    o.u8(uint8_t(f.player.mouse_dx)), o.u8(uint8_t(f.player.mouse_dy));
    o.u32(f.player.actions);
    o.u32(f.ui.actions);
    o.u16(uint16_t(f.ui.pointer_x)), o.u16(uint16_t(f.ui.pointer_y));
    o.u16(uint16_t(f.ui.scroll_rows));
}

FrameCommand decode_replay_frame(const uint8_t in[REPLAY_FRAME_SIZE]) {
    In i{in};
    FrameCommand f{};
    f.player.controls = uint16_t(i.u16());
    f.player.mouse_dx = int8_t(i.u8());
    f.player.mouse_dy = int8_t(i.u8());
    // Bits outside the known masks are dropped, so decoding and encoding again can differ from the
    // input bytes.
    f.player.actions = i.u32() & PA_ALL;
    f.ui.actions = i.u32() & UI_ALL;
    f.ui.pointer_x = int16_t(i.u16());
    f.ui.pointer_y = int16_t(i.u16());
    f.ui.scroll_rows = int16_t(i.u16());
    return f;
}

ReplayStart replay_start_now(uint32_t seed, int mission, const char* addon) {
    ReplayStart s{};
    // Cut to 15 characters if longer, while replay_load compares against the full
    // STELLGARD_VERSION, so the version must fit.
    std::snprintf(s.version, sizeof s.version, "%s", STELLGARD_VERSION);
    s.seed = seed;
    s.mission = mission;
    std::snprintf(s.addon, sizeof s.addon, "%s", addon ? addon : "");
    s.mouse_sensitivity = config.mouse_sensitivity;
    s.invert_mouse = config.invert_mouse;
    s.effects = config.effects;
    s.frame_skip = config.frame_skip;
    s.show_own_body = config.show_own_body;
    s.difficulty = config.difficulty;
    Fnv list;
    for (int i = 0; i < menu.addon_count; ++i) {
        list.add(reinterpret_cast<const uint8_t*>(menu.addon_names[i]), sizeof menu.addon_names[i]);
        list.add(reinterpret_cast<const uint8_t*>(menu.addon_paths[i]), sizeof menu.addon_paths[i]);
    }
    // replay_load does not compare this digest; it only hands it back in the start.
    s.addon_list = list.h;
    return s;
}

void apply_replay_settings(const ReplayStart& s) {
    config.mouse_sensitivity = s.mouse_sensitivity;
    config.invert_mouse = s.invert_mouse;
    config.effects = s.effects;
    config.frame_skip = s.frame_skip;
    config.show_own_body = s.show_own_body;
    // A format 1 file gives 0 here, since replay_load leaves the field zeroed.
    config.difficulty = s.difficulty;
}

bool replay_record_open(const char* path, const ReplayStart& start, char* error, int error_size) {
    // After a failed open record_file is null, which turns later frame and close calls into
    // no-ops.
    record_file = file_writer_open(&record_writer, path) ? record_writer.stream : nullptr;
    if (!record_file) {
        say(error, error_size, path, std::strerror(errno));
        return false;
    }
    uint8_t header[REPLAY_HEADER_SIZE];
    encode_start(start, header);
    const size_t size = size_t(header_size(format_of(start)));
    record_sum = Fnv{};
    record_sum.add(header, size);
    record_frames = 0;
    std::fwrite(header, 1, size, record_file);
    return true;
}

bool replay_recording() { return record_file != nullptr; }

void replay_record_frame(const FrameCommand& f) {
    if (!record_file) return;
    uint8_t b[REPLAY_FRAME_SIZE];
    encode_replay_frame(f, b);
    record_sum.add(b, sizeof b);
    std::fwrite(b, 1, sizeof b, record_file);
    record_frames += 1;
}

bool replay_record_close(uint64_t final_digest, char* error, int error_size) {
    if (!record_file) return true;
    uint8_t end[REPLAY_END_SIZE];
    Out o{end};
    o.bytes(END_MAGIC, 4);
    o.u32(record_frames);
    o.u64(final_digest);
    // The checksum covers the first 16 bytes of the end record (4 magic, 4 count, 8 digest) but
    // not itself.
    Fnv sum = record_sum;
    sum.add(end, 16);
    o.u64(sum.h);
    std::fwrite(end, 1, sizeof end, record_file);
    // Cleared before the commit, so the recording is over even when the commit fails.
    record_file = nullptr;
    if (!file_writer_commit(&record_writer)) {
        std::snprintf(error, size_t(error_size), "cannot write the replay file: %s",
                      std::strerror(errno));
        return false;
    }
    return true;
}

bool replay_load(const char* path, ReplayStart* start, char* error, int error_size) {
    // A failed load leaves nothing playing, even if an earlier one had succeeded; *start is then
    // untouched.
    play_frames = -1;
    // The first 20 bytes say whether this is a replay of a format this program reads; only
    // then is the rest read, and only up to the longest replay the format allows.
    std::vector<uint8_t> data;
    uint64_t file_size = 0;
    FileRead r = read_outside_head(path, 20, &data, &file_size);
    if (r != FileRead::Ok) {
        bool system = r == FileRead::Missing || r == FileRead::Unreadable;
        say(error, error_size, path, system ? std::strerror(errno) : file_read_reason(r));
        return false;
    }
    if (data.size() < 20 || std::memcmp(data.data(), MAGIC, 16) != 0) {
        say(error, error_size, path, "not a replay file");
        return false;
    }
    uint32_t format = In{data.data() + 16}.u32();
    if (format < REPLAY_FORMAT_OLDEST || format > REPLAY_FORMAT) {
        char what[96];
        std::snprintf(what, sizeof what, "replay format %u, this program reads formats %u to %u",
                      format, REPLAY_FORMAT_OLDEST, REPLAY_FORMAT);
        say(error, error_size, path, what);
        return false;
    }
    const size_t header = size_t(header_size(format));
    // 122 + 4000000 * 18 + 24 = 72000146 bytes. The larger header is used for both formats; a
    // spare byte in a format 1 file is caught by the frame size check below.
    constexpr uint64_t MAX_BYTES =
        REPLAY_HEADER_SIZE + uint64_t(REPLAY_MAX_FRAMES) * REPLAY_FRAME_SIZE + REPLAY_END_SIZE;
    if (file_size > MAX_BYTES) {
        char what[96];
        std::snprintf(what, sizeof what, "longer than a replay can be (%d frames at most)",
                      REPLAY_MAX_FRAMES);
        say(error, error_size, path, what);
        return false;
    }
    r = read_outside_file(path, MAX_BYTES, &data);
    if (r != FileRead::Ok) {
        say(error, error_size, path, file_read_reason(r));
        return false;
    }
    // The header size was worked out from the first read, so a different format now would put
    // every later offset in the wrong place.
    if (data.size() < 20 || std::memcmp(data.data(), MAGIC, 16) != 0 ||
        In{data.data() + 16}.u32() != format) {
        say(error, error_size, path, "not a replay file");  // changed since its head was read
        return false;
    }
    In in{data.data() + 20};
    // In has no end check, so this must come before the fields are read. It also keeps the
    // subtraction for body from wrapping below zero.
    if (data.size() < header + REPLAY_END_SIZE) {
        say(error, error_size, path, "truncated replay (the file ends inside its header)");
        return false;
    }
    ReplayStart s{};
    in.bytes(s.version, 16);
    s.seed = in.u32();
    s.mission = int32_t(in.u32());
    in.bytes(s.addon, 64);
    s.mouse_sensitivity = uint8_t(in.u8()), s.invert_mouse = uint8_t(in.u8());
    s.effects = uint8_t(in.u8()), s.frame_skip = uint8_t(in.u8()), s.show_own_body = uint8_t(in.u8());
    s.addon_list = in.u64();
    if (format >= 2) s.difficulty = uint8_t(in.u8());

    // A format 1 file with two frames has 121 + 36 + 24 = 181 bytes, so body is 36 and 36 / 18
    // matches the count of 2.
    size_t body = data.size() - header - REPLAY_END_SIZE;
    const uint8_t* end = data.data() + data.size() - REPLAY_END_SIZE;
    In tail{end};
    char end_magic[4];
    tail.bytes(end_magic, 4);
    uint32_t frames = tail.u32();
    uint64_t digest = tail.u64();
    uint64_t sum = tail.u64();
    if (std::memcmp(end_magic, END_MAGIC, 4) != 0 || body % REPLAY_FRAME_SIZE != 0 ||
        body / REPLAY_FRAME_SIZE != frames) {
        char what[96];
        // Counted as if no end record were there: the same file cut to 157 bytes reports (157 -
        // 121) / 18 = 2 frames.
        std::snprintf(what, sizeof what, "truncated replay (%zu whole frames and no end record)",
                      (data.size() - header) / REPLAY_FRAME_SIZE);
        say(error, error_size, path, what);
        return false;
    }
    Fnv check;
    // Everything except the stored checksum in the last 8 bytes, the same span the recorder
    // summed.
    check.add(data.data(), data.size() - 8);
    if (check.h != sum) {
        say(error, error_size, path, "corrupt replay (its check digest does not match)");
        return false;
    }
    // Both texts must end inside their arrays before strcmp and %s may use them. Starting an
    // add-on at once also needs an add-on name.
    if (std::memchr(s.version, 0, 16) == nullptr || std::memchr(s.addon, 0, 64) == nullptr ||
        s.mission < REPLAY_ADDON_AT_ONCE || s.mission >= STANDARD_MISSIONS ||
        (s.mission == REPLAY_ADDON_AT_ONCE && s.addon[0] == 0)) {
        say(error, error_size, path, "corrupt replay (bad header)");
        return false;
    }
    // A readable format is not enough: the version must match exactly.
    if (std::strcmp(s.version, STELLGARD_VERSION) != 0) {
        char what[96];
        std::snprintf(what, sizeof what, "recorded by stellgard %s, this is %s", s.version,
                      STELLGARD_VERSION);
        say(error, error_size, path, what);
        return false;
    }
    *start = s;
    play_data = std::move(data);
    // This makes replay_playing true, so it is set only after the last check. The size limit keeps
    // the count within an int.
    play_frames = int(frames);
    play_header = header;
    play_digest = digest;
    return true;
}

bool replay_playing() { return play_frames >= 0; }
int replay_frame_count() { return play_frames; }
uint64_t replay_final_digest() { return play_digest; }

FrameCommand replay_frame(int index) {
    // Also covers the state with nothing loaded, where play_frames is -1 and no index passes.
    if (index < 0 || index >= play_frames) return FrameCommand{};
    return decode_replay_frame(play_data.data() + play_header + size_t(index) * REPLAY_FRAME_SIZE);
}
