#pragma once
#include <cstdint>
// Reading the settings record from config.dat.

// Told that the settings file could not be read, with a caption and a line of text: the game
// shows it in a message box (message_box_report, platform/message_box.h), the tools
// write it on stderr.
using ConfigErrorReport = void (*)(const char* caption, const char* text);
// Writes "caption: text" on stderr.
void config_error_on_stderr(const char* caption, const char* text);

// Reads up to 47 bytes of file_name into config (zeroed first; a short file leaves the rest 0,
// bytes after the 47th are ignored). Returns 1, or 0 after report("error", "config data open
// failed") when the file cannot be opened.
int read_config(const char* file_name, ConfigErrorReport report);

#include "core/file_write.h"

struct Config;
enum class FileRead : uint8_t;

// The settings record as stored in file_name, read without the message box: *out is zeroed,
// then takes up to 47 bytes (a short file leaves the rest 0, later bytes are ignored).
// FileRead::Ok, or why the file was not read (*out then stays all zero).
FileRead read_config_record(const char* file_name, Config* out);

// Writes the record as the 47 bytes of file_name, whole or not at all (a failed write leaves
// the old file as it was). Returns 1, or 0 when the file cannot be written (errno says why).
int write_config(const char* file_name, const Config& c);

// The record as stored in file_name, read as the game reads it (a short file leaves the rest
// 0). Returns 1 when read, 0 when there is no such file (*out all zero), -1 when it is there but
// cannot be read (no permission, a folder or FIFO in its place, a read error), with one line in
// error. A file that cannot be read is never taken for an empty one.
int read_stored_config(const char* file_name, Config* out, char* error, int error_size);

// Changing a settings file without losing another program's change made at the same time: the
// file's lock is taken, the record read as it is now, the caller changes it, and it is written
// back before the lock is let go.
struct ConfigEdit {
    FileLock lock;
    char path[WRITE_PATH_MAX];
};
// Takes the lock and reads the record into *stored (a missing file gives all zero). Returns 1,
// or 0 with the reason in error (the lock, or a file that cannot be read); nothing is held then.
int begin_config_edit(ConfigEdit* edit, const char* file_name, Config* stored, char* error,
                      int error_size);
// Writes c whole and lets go of the lock. Returns 1, or 0 with the reason.
int finish_config_edit(ConfigEdit* edit, const Config& c, char* error, int error_size);
void cancel_config_edit(ConfigEdit* edit);

// Changes one byte of the file as it is on disk (a short or missing file reads as zeros) and
// writes it back whole, under the file's lock as begin_config_edit takes it: settings changed
// for this run only stay out, and a change another program makes at the same time stays in.
// Returns 1, or 0 with the reason in error (when given): a file that cannot be read is left.
int write_config_byte(const char* file_name, int field, int value, char* error = nullptr,
                      int error_size = 0);

// Applies one "name=value" to c. Bindings take key names (W, SPACE, LSHIFT, LBUTTON, UP ...),
// every other field a number 0..255 (or on / off). Returns 1, or 0 with the reason in error.
int config_assign(Config* c, const char* assignment, char* error, int error_size);
