/*
 * Moves the settings record between memory and disk as raw bytes, so the layout of Config is the
 * file format. Reads go through read_config_record, which zeroes the record before filling it. An
 * edit runs in a fixed order: begin_config_edit locks and reads, the caller changes the record,
 * then finish_config_edit or cancel_config_edit releases the lock. config_assign works only on a
 * record in memory, so its result reaches the disk only if the caller writes it.
 */
#include "core/config_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/file_write.h"
#include "core/file_read.h"

// The record's bytes from the head of the file, whatever its size: a shorter file leaves the
// rest 0, bytes past the record are never read.
FileRead read_config_record(const char* file_name, Config* out) {
    std::memset(out, 0, sizeof *out);
    std::vector<uint8_t> bytes;
    uint64_t size = 0;
    FileRead r = read_outside_head(file_name, sizeof *out, &bytes, &size);
    if (r == FileRead::Ok) std::memcpy(out, bytes.data(), std::min(bytes.size(), sizeof *out));
    return r;
}

void config_error_on_stderr(const char* caption, const char* text) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

int read_config(const char* file_name, ConfigErrorReport report) {
    // The shared config is the target itself, so a failed read leaves it all zero instead of
    // keeping the earlier settings.
    if (read_config_record(file_name, &config) != FileRead::Ok) {
        report("error", "config data open failed");
        return 0;
    }
    // How much was read does not matter: missing fields stay 0.
    return 1;
}

int write_config(const char* file_name, const Config& c) {
    return write_whole_file(file_name, &c, sizeof c) ? 1 : 0;
}

int read_stored_config(const char* file_name, Config* out, char* error, int error_size) {
    FileRead r = read_config_record(file_name, out);
    if (r == FileRead::Ok) return 1;
    if (r == FileRead::Missing) return 0;
    // Anything else is there but cannot be read: never taken for an empty file.
    std::snprintf(error, size_t(error_size), "cannot read %s: %s", file_name,
                  r == FileRead::Unreadable ? std::strerror(errno) : file_read_reason(r));
    return -1;
}

int begin_config_edit(ConfigEdit* edit, const char* file_name, Config* stored, char* error,
                      int error_size) {
    std::snprintf(edit->path, sizeof edit->path, "%s", file_name);
    if (!lock_beside(file_name, &edit->lock, 2000, error, size_t(error_size))) return 0;
    // Only -1 stops the edit. A missing file returns 0 and goes on with a zeroed record, so the
    // first edit can create it.
    if (read_stored_config(file_name, stored, error, error_size) < 0) {
        unlock_beside(&edit->lock);
        return 0;
    }
    return 1;
}

int finish_config_edit(ConfigEdit* edit, const Config& c, char* error, int error_size) {
    bool ok = write_whole_file(edit->path, &c, sizeof c, error, size_t(error_size));
    // The lock goes whether or not the write worked, so a failed finish needs no cancel after it.
    unlock_beside(&edit->lock);
    return ok ? 1 : 0;
}

void cancel_config_edit(ConfigEdit* edit) { unlock_beside(&edit->lock); }

int write_config_byte(const char* file_name, int field, int value, char* error,
                      int error_size) {
    char own[WRITE_PATH_MAX + 200];
    // The calls below format into error without a null check, so a caller that passes none gets a
    // local buffer.
    if (!error) {
        error = own;
        error_size = sizeof own;
    }
    if (field < 0 || field >= int(sizeof(Config))) {
        std::snprintf(error, size_t(error_size), "no setting has the byte %d", field);
        return 0;
    }
    Config stored{};
    ConfigEdit edit;
    if (!begin_config_edit(&edit, file_name, &stored, error, error_size)) return 0;
    // The cast keeps the low eight bits: 256 is stored as 0.
    reinterpret_cast<uint8_t*>(&stored)[field] = uint8_t(value);
    return finish_config_edit(&edit, stored, error, error_size);
}

int config_assign(Config* c, const char* assignment, char* error, int error_size) {
    const char* eq = std::strchr(assignment, '=');
    // The first '=' splits the text, and "=5" is refused for its empty name.
    if (!eq || eq == assignment) {
        std::snprintf(error, size_t(error_size), "\"%s\" is not name=value", assignment);
        return 0;
    }
    std::string name(assignment, size_t(eq - assignment));
    const char* value = eq + 1;
    int index = config_field_index(name.c_str());
    if (index < 0) {
        std::snprintf(error, size_t(error_size), "no setting is called \"%s\"", name.c_str());
        return 0;
    }
    uint8_t* bytes = reinterpret_cast<uint8_t*>(c);
    // Fields below this index take key names only, so "on" or a number is looked up as a key here.
    if (index < CONFIG_KEY_BINDINGS) {
        int key = key_index_of_name(value);
        if (key < 0) {
            std::snprintf(error, size_t(error_size), "%s: no key is called \"%s\"", name.c_str(),
                          value);
            return 0;
        }
        bytes[index] = uint8_t(key);
        return 1;
    }
    if (!std::strcmp(value, "on") || !std::strcmp(value, "off")) {
        // The second letter decides: 'n' in "on" stores 1, 'f' in "off" stores 0.
        bytes[index] = value[1] == 'n';
        return 1;
    }
    char* end = nullptr;
    long v = std::strtol(value, &end, 10);
    // An empty value also leaves *end at zero, hence its own test; "12x" stops at the x and is
    // refused.
    if (!*value || *end || v < 0 || v > 255) {
        std::snprintf(error, size_t(error_size), "%s needs a number from 0 to 255, not \"%s\"",
                      name.c_str(), value);
        return 0;
    }
    bytes[index] = uint8_t(v);
    return 1;
}
