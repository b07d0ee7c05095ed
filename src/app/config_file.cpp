/*
 * Copies the settings file's raw bytes over the global config, so both must share one layout.
 */
#include "app/config_file.h"

#include <cstdio>
#include <cstring>

#include "core/config.h"
#include "platform/message_box.h"
#include "platform/path_resolve.h"

int read_config(const char* file_name) {
    // Cleared before the open, so a failed open also leaves every setting 0.
    std::memset(&config, 0, sizeof config);
    std::FILE* f = open_regular_file(file_name);
    if (!f) {
        show_message_box("error", "config data open failed");
        return 0;
    }
    // How much was read does not matter: missing fields stay 0.
    size_t got = std::fread(&config, 1, sizeof config, f);
    (void)got;
    std::fclose(f);
    return 1;
}
