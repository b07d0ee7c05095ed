#include "app/settings.h"

#include <cstdio>

#include "actors/actors.h"
#include "core/config_file.h"
#include "app/game.h"
#include "audio/sound.h"
#include "core/config.h"
#include "platform/window.h"
#include "render/gfx.h"
#include "render/looks.h"
#include "render/picture_target.h"
#include "screens/options_screen.h"

namespace {

uint8_t* config_bytes() { return reinterpret_cast<uint8_t*>(&config); }

// Only the byte that changed is written, into the file as it is on disk: settings the
// command line or the start-up changed for this run only (--nosound, a failed sound start)
// stay out of the file. The file is read and written back under its lock (a config set at the
// same time loses nothing), whole or not at all; one that cannot be read is left alone.
void save_field(int field, int value) {
    char error[WRITE_PATH_MAX + 200];
    bool saved = write_config_byte(options_screen.saved_to, field, value, error, sizeof error);
    // The screen says so too; the reason goes where the game's other warnings go.
    if (!saved) std::fprintf(stderr, "stellgard: %s\n", error);
    options_screen.save_failed = !saved;
}

}  // namespace

void set_option(int field, int value) {
    if (field < 0 || field >= int(sizeof(Config))) return;
    config_bytes()[field] = uint8_t(value);
    switch (field) {
    case CONFIG_BYTE(full_screen): set_full_screen(value); break;
    case CONFIG_BYTE(sound):
        // A start still running on its thread is finished first, so the device is not opened
        // twice and its result cannot turn off what the player turns on here.
        take_sound_start(true);
        config.sound = uint8_t(value);
        // Sound comes on only when the device opens; the sounds load with it.
        if (value && !sound_state.device_open) {
            config.sound = uint8_t(sound_init());
            if (config.sound)
                load_sounds();
            else
                report_no_sound_device();
        }
        break;
    case CONFIG_BYTE(key_by_position): platform_state.keys_by_position = value != 0; break;
    case CONFIG_BYTE(integer_scale): platform_state.integer_scale = value != 0; break;
    case CONFIG_BYTE(render_scale): platform_state.render_scale = render_scale_percent(uint8_t(value)); break;
    case CONFIG_BYTE(vsync): gfx_set_vsync(value != 0); break;
    case CONFIG_BYTE(texture_filter): gfx_set_texture_filter(value); break;
    case CONFIG_BYTE(anti_aliasing): gfx_set_anti_aliasing(value); break;
    case CONFIG_BYTE(gamma): gfx_set_gamma(value); break;
    case CONFIG_BYTE(volume): sound_set_master_volume(config_volume_percent(uint8_t(value))); break;
    case CONFIG_BYTE(window_scale): set_window_scale(value); break;
    case CONFIG_BYTE(show_own_body): viewer.show_own_body = value != 0; break;
    default: break;
    }
    save_field(field, config_bytes()[field]);
}

int options_screen_frame(const UiCommand& ui, const InputFrame& in) {
    OptionsInput done = options_input(ui, in);
    if (done.field >= 0) set_option(done.field, done.value);
    return done.used_escape;
}
