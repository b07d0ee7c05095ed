#pragma once
// Reading a file the game did not write itself: the data pack, the player's folder and its
// add-ons, replays, scenarios, map sources, config.dat. Every such read goes through here, so
// that whatever folder a path comes from the same rules hold: the open never waits (a FIFO or
// a device is refused, not read), only a regular file is taken, its size is checked against
// the caller's bound before a byte is read, and it is read whole, in one pass, into memory.
// The parsers then work on those bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum class FileRead : uint8_t {
    Ok,
    Missing,     // no such file, or a game path that is refused or cannot be resolved
    NotRegular,  // a folder, a FIFO, a device, a socket
    TooLarge,    // more bytes than the caller's bound
    Unreadable,  // no permission, or a read error
};

// Bounds for the kinds of file; a reader passes the one that fits what it reads.
// Briefings, .mif, articles, messages, and the block and point files (a few KB at most).
constexpr size_t MAX_TEXT_FILE_BYTES = 1u << 20;
constexpr size_t MAX_DATA_FILE_BYTES = 64u << 20;   // images, meshes, sounds

// The whole file at path (any path: relative to the current directory or absolute) into
// *out, or the reason it was not read (*out is then empty).
FileRead read_outside_file(const char* path, size_t max_bytes, std::vector<uint8_t>* out);
FileRead read_outside_text(const char* path, size_t max_bytes, std::string* out);

// Only the first up to head_bytes of the file (fewer when it is shorter), with its whole size
// in *file_size: for a reader that checks a file's header before it takes the rest.
FileRead read_outside_head(const char* path, size_t head_bytes, std::vector<uint8_t>* out,
                           uint64_t* file_size);

// A game path (backslashes, any letter case) resolved inside the game folder and then the
// player's folder (resolve_game_path), then read as above.
FileRead read_game_file(const char* path, size_t max_bytes, std::vector<uint8_t>* out);

// An absolute path as it is (files the add-on scan found in the player's folder), any other
// as a game path.
FileRead read_game_or_absolute(const char* path, size_t max_bytes, std::vector<uint8_t>* out);

// After Missing or Unreadable, errno holds the system's reason.

// A few words for a message: "no such file", "not a regular file", ...
const char* file_read_reason(FileRead result);

// A read-only stream over bytes already read, for the readers that go line by line; the bytes
// must outlive it. Never null for a vector the caller owns (an empty one reads as at its end).
FILE* bytes_stream(const std::vector<uint8_t>& bytes);

// A game file read whole as read_game_file does, handed back as a stream over *bytes for the
// readers that go line by line; null when it was not read. *bytes must outlive the stream.
FILE* read_game_file_stream(const char* path, size_t max_bytes, std::vector<uint8_t>* bytes);

// Whether path names a regular file that could be opened for reading (opened and closed
// again without waiting, nothing read).
bool is_regular_file(const char* path);
// The same for a game path, resolved as read_game_file resolves it.
bool is_regular_game_file(const char* path);
