#pragma once
// Every file the game and its tools write goes through here, whole or not at all.
//
// A regular file is written under a temporary name of its own beside the target (made with
// O_EXCL from the process id, a counter and random bits, so two writers never share one),
// flushed, synced, renamed over the target, and the folder synced: a full disk, a read-only
// folder, a crash or a SIGKILL part way leaves the old file as it was (at worst a hidden
// temporary file beside it), never a cut or empty one. A target that is not a regular file (a
// device such as /dev/full or /dev/null, a FIFO, /dev/stdout) is written in place; a FIFO
// nobody reads is refused at once instead of waited on.
//
// A failure gives false, keeps errno and, when the caller passes room for it, one line of
// text: "cannot write PATH: REASON".
#include <cstddef>
#include <cstdio>

constexpr int WRITE_PATH_MAX = 1024;

// One file being written. The bytes go through stream (an ordinary stdio stream, so fprintf
// works on it); commit or discard ends it.
struct FileWriter {
    FILE* stream = nullptr;
    int fd = -1;                     // the stream's descriptor (closed with it)
    void* sink = nullptr;            // where the stream's writes go (keeps their first error)
    bool in_place = false;           // a device or FIFO, written where it is
    char target[WRITE_PATH_MAX] = {};
    char temp[WRITE_PATH_MAX] = {};  // "" when in place
};

// Opens the temporary file beside path (or path itself when it is no regular file).
bool file_writer_open(FileWriter* w, const char* path, char* reason = nullptr,
                      size_t reason_size = 0);
// Flush, sync, rename over the target. After any failure (this one or an earlier write on the
// stream) the temporary file is removed and the target is untouched.
bool file_writer_commit(FileWriter* w, char* reason = nullptr, size_t reason_size = 0);
// Drops what was written; the target stays as it was.
void file_writer_discard(FileWriter* w);

// The whole of data as the file path.
bool write_whole_file(const char* path, const void* data, size_t size, char* reason = nullptr,
                      size_t reason_size = 0);

// An exclusive lock that writers of one file take around reading it, changing it and writing
// it back, so that two of them at once never lose a change: flock on "PATH.lock" beside it
// (made when missing and left there). Waits up to wait_ms for another holder; false with the
// reason when the lock cannot be made or is still held.
struct FileLock {
    int fd = -1;
};
bool lock_beside(const char* path, FileLock* lock, int wait_ms = 5000, char* reason = nullptr,
                 size_t reason_size = 0);
void unlock_beside(FileLock* lock);

// Test seam: the write that fails with ENOSPC after this many more bytes reach temporary
// files (-1, the default, never). Lets the tests show a full disk part way through a file.
void file_write_fail_after(long long bytes);

// Flushes stdout and says whether everything printed on it got out (a full disk, a closed
// pipe, a closed descriptor all fail); when not, one line on stderr, "PROGRAM: cannot write
// the output: REASON". Every program calls it before it exits.
bool stdout_written(const char* program);
