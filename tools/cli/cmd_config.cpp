// config FILE: every named byte of the settings record, and the 18 key bindings as
// virtual-key codes.
#include <cstdio>
#include <cstring>

#include "core/config.h"
#include "platform/message_box.h"
#include "tool.h"

static const char* const FIELD_NAMES[26] = {
    "key_look_up", "key_look_down", "key_turn_left", "key_turn_right", "key_forward",
    "key_back", "key_strafe_left", "key_strafe_right", "key_walk", "key_jump",
    "key_reload", "key_drop", "key_scope", "key_fire_mode", "key_switch",
    "key_slot_0", "key_slot_1", "key_fire", "mouse_sensitivity", "full_screen",
    "sound", "effects", "brightness", "invert_mouse", "frame_skip", "crosshair_style",
};
constexpr int KEY_BINDINGS = 18;

// Reads the record as the game does: zeroed first, then up to 47 bytes; a shorter file leaves
// the rest 0. Returns 0 after the game's message when the file cannot be opened.
static int read_config_file(const char* path, Config* out) {
    std::memset(out, 0, sizeof *out);
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        show_message_box("error", "config data open failed");
        return 0;
    }
    size_t got = std::fread(out, 1, sizeof *out, f);
    (void)got;
    std::fclose(f);
    return 1;
}

void add_config_command(CLI::App& app, int* status) {
    auto* cmd = app.add_subcommand("config", "Print a settings file (config.dat)");
    auto file = std::make_shared<std::string>();
    cmd->add_option("file", *file, "settings file")->required();
    cmd->callback([file, status] {
        Config c;
        if (!read_config_file(file->c_str(), &c)) {
            *status = 1;
            return;
        }
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&c);
        nlohmann::json fields = nlohmann::json::object(), keys = nlohmann::json::object();
        for (int i = 0; i < 26; i++) fields[FIELD_NAMES[i]] = bytes[i];
        for (int i = 0; i < KEY_BINDINGS; i++) keys[FIELD_NAMES[i]] = key_code(bytes[i]);
        print_json({{"fields", fields}, {"keys", keys}});
    });
}
