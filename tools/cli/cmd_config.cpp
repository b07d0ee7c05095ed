// config FILE: every named byte of the settings record, and the 18 key bindings as
// virtual-key codes.
#include "app/config_file.h"
#include "core/config.h"
#include "tool.h"

static const char* const FIELD_NAMES[26] = {
    "key_look_up", "key_look_down", "key_turn_left", "key_turn_right", "key_forward",
    "key_back", "key_strafe_left", "key_strafe_right", "key_walk", "key_jump",
    "key_reload", "key_drop", "key_scope", "key_fire_mode", "key_switch",
    "key_slot_0", "key_slot_1", "key_fire", "mouse_sensitivity", "full_screen",
    "sound", "effects", "brightness", "invert_mouse", "frame_skip", "crosshair_style",
};
constexpr int KEY_BINDINGS = 18;

void add_config_command(CLI::App& app, int* status) {
    auto* cmd = app.add_subcommand("config", "Print a settings file (config.dat)");
    auto file = std::make_shared<std::string>();
    cmd->add_option("file", *file, "settings file")->required();
    cmd->callback([file, status] {
        if (!read_config(file->c_str())) {
            *status = 1;
            return;
        }
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&config);
        nlohmann::json fields = nlohmann::json::object(), keys = nlohmann::json::object();
        for (int i = 0; i < 26; i++) fields[FIELD_NAMES[i]] = bytes[i];
        for (int i = 0; i < KEY_BINDINGS; i++) keys[FIELD_NAMES[i]] = key_code(bytes[i]);
        print_json({{"fields", fields}, {"keys", keys}});
    });
}
