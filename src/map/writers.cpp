// Writers of the map formats: .bd1 block maps, .pd1 point files and .msg message files.
#include <bit>
#include <cstdio>
#include <cstring>

#include "map/block_map.h"
#include "map/points.h"

// Saves maps, points and messages by writing the structs straight from memory, which is why byte
// order matters. Each writer checks its arguments before opening, so a rejected call leaves an
// existing file untouched. The result also depends on fclose, since buffered data may fail to
// reach the disk only then.
static_assert(std::endian::native == std::endian::little, "the file formats are little-endian");

int write_block_map(const char* path, const char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE],
                    const Block* blocks, int count) {
    if (count < 0 || count > 32767 || (count > 0 && !blocks)) return 0;
    FILE* f = std::fopen(path, "wb");
    if (!f) return 0;
    char fields[BLOCK_TEXTURES][TEXTURE_NAME_SIZE];
    // Zeroing first keeps the last byte of each field NUL after a 30-character copy, and gives ten
    // empty names when names is null.
    std::memset(fields, 0, sizeof fields);
    if (names)
        for (int t = 0; t < BLOCK_TEXTURES; t++)
            std::strncpy(fields[t], names[t], TEXTURE_NAME_SIZE - 1);
    int16_t count16 = (int16_t)count;
    bool ok = std::fwrite(fields, sizeof fields, 1, f) == 1 &&
              std::fwrite(&count16, sizeof count16, 1, f) == 1 &&
              (count == 0 || std::fwrite(blocks, sizeof(Block), (size_t)count, f) == (size_t)count);
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}

int write_point_file(const char* path, const PointRecord* records, int count) {
    if (count < 0 || count > 32767 || (count > 0 && !records)) return 0;
    FILE* f = std::fopen(path, "wb");
    if (!f) return 0;
    int16_t count16 = (int16_t)count;
    bool ok = std::fwrite(&count16, sizeof count16, 1, f) == 1 &&
              (count == 0 ||
               std::fwrite(records, sizeof(PointRecord), (size_t)count, f) == (size_t)count);
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}

int write_mission_messages(const char* path, const char* const* messages, int count) {
    if (count < 0 || (count > 0 && !messages)) return 0;
    FILE* f = std::fopen(path, "wb");
    if (!f) return 0;
    bool ok = true;
    for (int k = 0; k < count && ok; k++) {
        // A null message still writes an empty line, so later messages keep their numbers. One of
        // 80 characters loads back as two entries, 72 and 8.
        const char* m = messages[k] ? messages[k] : "";
        ok = std::fputs(m, f) >= 0 && std::fputc('\n', f) != EOF;
    }
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}
