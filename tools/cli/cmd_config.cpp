// config FILE: every named byte of the settings record, and the 18 key bindings as
// virtual-key codes.
#include "app/config_file.h"
#include "core/config.h"
#include "tool.h"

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
        for (int i = 0; i < CONFIG_NAMED_FIELDS; i++) fields[CONFIG_FIELD_NAMES[i]] = bytes[i];
        for (int i = 0; i < KEY_BINDINGS; i++) keys[CONFIG_FIELD_NAMES[i]] = key_code(bytes[i]);
        print_json({{"fields", fields}, {"keys", keys}});
    });
}
