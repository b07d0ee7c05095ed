// config FILE (or config show FILE): every named byte of the settings record, the player's
// option bytes, and the 18 key bindings as virtual-key codes and as key names.
// config set FILE name=value ...: changes settings and writes the file back, whole or not at all.
#include <cstdio>
#include <cstring>

#include "core/config_file.h"
#include "core/config.h"
#include "core/file_read.h"
#include "tool.h"

namespace {

void print_config(const Config& c) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&c);
    nlohmann::json fields = nlohmann::json::object(), keys = nlohmann::json::object(),
                   names = nlohmann::json::object(), options = nlohmann::json::object();
    for (int i = 0; i < CONFIG_NAMED_FIELDS; i++) fields[CONFIG_FIELD_NAMES[i]] = bytes[i];
    for (int i = 0; i < CONFIG_KEY_BINDINGS; i++) {
        keys[CONFIG_FIELD_NAMES[i]] = key_code(bytes[i]);
        names[CONFIG_FIELD_NAMES[i]] = key_name(bytes[i]);
    }
    for (int i = 0; i < CONFIG_OPTION_FIELDS; i++)
        if (CONFIG_OPTION_NAMES[i])
            options[CONFIG_OPTION_NAMES[i]] = bytes[CONFIG_NAMED_FIELDS + i];
    print_json({{"fields", fields}, {"keys", keys}, {"key_names", names}, {"options", options}});
}

}  // namespace

void add_config_command(CLI::App& app, int* status) {
    auto* cmd = app.add_subcommand("config", "Print or change a settings file (config.dat)");
    auto file = std::make_shared<std::string>();
    cmd->add_option("file", *file, "settings file");
    auto show = [status](const std::string& path) {
        if (!read_config(path.c_str(), config_error_on_stderr)) {
            *status = 1;
            return;
        }
        print_config(config);
    };
    cmd->callback([cmd, file, show, status] {
        if (cmd->get_subcommands().empty()) {
            if (file->empty()) {
                std::fputs("config needs a file (or show FILE, set FILE name=value ...)\n", stderr);
                *status = 1;
                return;
            }
            show(*file);
        }
    });

    auto* show_cmd = cmd->add_subcommand("show", "Print a settings file");
    auto show_file = std::make_shared<std::string>();
    show_cmd->add_option("file", *show_file, "settings file")->required();
    show_cmd->callback([show_file, show] { show(*show_file); });

    auto* set_cmd = cmd->add_subcommand(
        "set", "Change settings (name=value; bindings take key names such as W, SPACE, "
               "LSHIFT, LBUTTON, UP) and write the file; a missing file starts all zero");
    auto set_file = std::make_shared<std::string>();
    auto assignments = std::make_shared<std::vector<std::string>>();
    set_cmd->add_option("file", *set_file, "settings file")->required();
    set_cmd->add_option("settings", *assignments, "name=value ...")->required();
    set_cmd->callback([set_file, assignments, status] {
        // Read, changed and written back under the file's lock, so that another config set
        // (or the game's options screen) at the same time loses none of its changes. A
        // short file leaves the rest 0, as the game reads it; one that cannot be read is
        // an error, never taken for an empty one.
        Config c{};
        ConfigEdit edit;
        char error[WRITE_PATH_MAX + 200];
        if (!begin_config_edit(&edit, set_file->c_str(), &c, error, sizeof error)) {
            std::fprintf(stderr, "config set: %s\n", error);
            *status = 1;
            return;
        }
        for (const std::string& a : *assignments) {
            if (!config_assign(&c, a.c_str(), error, sizeof error)) {
                cancel_config_edit(&edit);
                std::fprintf(stderr, "config set: %s\n", error);
                *status = 1;
                return;
            }
        }
        if (!finish_config_edit(&edit, c, error, sizeof error)) {
            std::fprintf(stderr, "config set: %s\n", error);
            *status = 1;
            return;
        }
        print_config(c);
    });
}
