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

struct Config;
enum class FileRead : uint8_t;

// The settings record as stored in file_name, read without the message box: *out is zeroed,
// then takes up to 47 bytes (a short file leaves the rest 0, later bytes are ignored).
// FileRead::Ok, or why the file was not read (*out then stays all zero).
FileRead read_config_record(const char* file_name, Config* out);

// Writes the record as the 47 bytes of file_name (through a temporary file beside it, so a
// failed write leaves the old file whole). Returns 1, or 0 when the file cannot be written.
int write_config(const char* file_name, const Config& c);

// Changes one byte of the file as it is on disk (a short or missing file reads as zeros) and
// writes it back whole as write_config does: settings changed for this run only stay out.
int write_config_byte(const char* file_name, int field, int value);

// Applies one "name=value" to c. Bindings take key names (W, SPACE, LSHIFT, LBUTTON, UP ...),
// every other field a number 0..255 (or on / off). Returns 1, or 0 with the reason in error.
int config_assign(Config* c, const char* assignment, char* error, int error_size);
