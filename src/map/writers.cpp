// Writers of the map formats: .bd1 block maps, .pd1 point files and .msg message files. Each
// is written whole or not at all (core/file_write.h); a failure keeps errno.
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/file_write.h"
#include "map/block_map.h"
#include "map/points.h"

// Counts and records go out as raw memory, so the host's byte order becomes the file's: a count of
// 300 is stored as the bytes 2C 01.
static_assert(std::endian::native == std::endian::little, "the file formats are little-endian");

// The file under its name when every write went well, else nothing of it (errno kept).
static int finish(FileWriter* w, bool ok) {
    if (!ok) {
        // A failed write may leave errno at 0, so EIO stands in. The value is saved first because
        // discarding the file can itself change errno.
        int e = errno ? errno : EIO;
        file_writer_discard(w);
        errno = e;
        return 0;
    }
    return file_writer_commit(w) ? 1 : 0;
}

int write_block_map(const char* path, const char names[BLOCK_TEXTURES][TEXTURE_NAME_SIZE],
                    const Block* blocks, int count) {
    // 32767 is the largest count the file's int16_t can hold.
    if (count < 0 || count > 32767 || (count > 0 && !blocks)) return 0;
    FileWriter w;
    if (!file_writer_open(&w, path)) return 0;
    FILE* f = w.stream;
    char fields[BLOCK_TEXTURES][TEXTURE_NAME_SIZE];
    // Zeroing first and copying at most TEXTURE_NAME_SIZE - 1 characters keeps every field
    // terminated. Null names write all-zero fields.
    std::memset(fields, 0, sizeof fields);
    if (names)
        for (int t = 0; t < BLOCK_TEXTURES; t++)
            std::strncpy(fields[t], names[t], TEXTURE_NAME_SIZE - 1);
    int16_t count16 = (int16_t)count;
    bool ok = std::fwrite(fields, sizeof fields, 1, f) == 1 &&
              std::fwrite(&count16, sizeof count16, 1, f) == 1 &&
              (count == 0 || std::fwrite(blocks, sizeof(Block), (size_t)count, f) == (size_t)count);
    return finish(&w, ok);
}

int write_point_file(const char* path, const PointRecord* records, int count) {
    if (count < 0 || count > 32767 || (count > 0 && !records)) return 0;
    FileWriter w;
    if (!file_writer_open(&w, path)) return 0;
    FILE* f = w.stream;
    int16_t count16 = (int16_t)count;
    // The first failed write stops the chain. Three records make 2 + 3 * 20 = 62 bytes;
    // load_point_file takes at most MAX_POINTS records back.
    bool ok = std::fwrite(&count16, sizeof count16, 1, f) == 1 &&
              (count == 0 ||
               std::fwrite(records, sizeof(PointRecord), (size_t)count, f) == (size_t)count);
    return finish(&w, ok);
}

int write_mission_messages(const char* path, const char* const* messages, int count) {
    if (count < 0 || (count > 0 && !messages)) return 0;
    FileWriter w;
    if (!file_writer_open(&w, path)) return 0;
    FILE* f = w.stream;
    bool ok = true;
    for (int k = 0; k < count && ok; k++) {
        // A null message becomes an empty line, so the messages after it keep their index when
        // load_mission_messages reads them back.
        const char* m = messages[k] ? messages[k] : "";
        ok = std::fputs(m, f) >= 0 && std::fputc('\n', f) != EOF;
    }
    return finish(&w, ok);
}
