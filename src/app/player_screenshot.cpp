/*
 * Saves the current picture to a numbered file in the player's folder, reports the outcome on
 * stderr and shows it as a caption on the screen. The caption text is built by a separate function
 * that gets the home folder as an argument, so its result depends on its arguments alone.
 */
#include "app/player_screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/game_folders.h"
#include "render/gfx.h"
#include "screens/hud.h"

void screenshot_caption(char* out, int max, bool saved, const char* path, const char* reason,
                        const char* home) {
    if (!saved) {
        std::snprintf(out, size_t(max), "screenshot failed: %s", reason);
        return;
    }
    char shown[512];
    size_t home_len = home ? std::strlen(home) : 0;
    // The slash test keeps a home of /home/ann from matching /home/anna/a.png, and a home of just
    // "/" is never shortened.
    if (home_len > 1 && std::strncmp(path, home, home_len) == 0 && path[home_len] == '/')
        std::snprintf(shown, sizeof shown, "~%s", path + home_len);
    else
        std::snprintf(shown, sizeof shown, "%s", path);
    const char* prefix = "saved ";
    // With max 40, room is 33: a longer path shows "..." and its last 30 characters, 39 in all.
    // Shortening needs max to be at least 10.
    int room = max - 1 - int(std::strlen(prefix));
    int len = int(std::strlen(shown));
    if (len <= room)
        std::snprintf(out, size_t(max), "%s%s", prefix, shown);
    else
        std::snprintf(out, size_t(max), "%s...%s", prefix, shown + len - (room - 3));
}

int save_player_screenshot() {
    char path[512], reason[160], text[CAPTION_TEXT_MAX];
    bool saved = take_numbered_screenshot(player_folder(), nullptr, path, sizeof path, reason,
                                          sizeof reason);
    if (saved)
        std::fprintf(stderr, "stellgard: screenshot saved: %s\n", path);
    else
        std::fprintf(stderr, "stellgard: screenshot not saved%s%s: %s\n", path[0] ? " to " : "",
                     path, reason);
    screenshot_caption(text, sizeof text, saved, path, reason, std::getenv("HOME"));
    show_caption(8, 456, 9, 14, text, 255, saved ? 255 : 110, saved ? 255 : 110);
    return saved ? 1 : 0;
}
