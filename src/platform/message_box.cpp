/*
 * Reports problems to the player and on stderr. Fatal texts are formatted, converted to UTF-8,
 * printed and, where a display allows, shown in a modal box. Files the game can do without get one
 * stderr line instead, with a mutex-guarded table of path digests holding back repeats.
 */
#include "platform/message_box.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "core/path_resolve.h"
#include "platform/stop_signal.h"
#include "core/text_convert.h"
#include "platform/window.h"

void show_message_box(const char* caption, const char* format, ...) {
    char text[1400];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);

    char caption_utf8[256], text_utf8[4800];
    game_text_to_utf8(caption, caption_utf8, sizeof caption_utf8);
    game_text_to_utf8(text, text_utf8, sizeof text_utf8);
    // Kept in the game's own encoding, before the UTF-8 conversion, and set even when no box is
    // shown.
    std::snprintf(platform_state.last_message, sizeof platform_state.last_message, "%s: %s", caption, text);
    std::fprintf(stderr, "%s: %s\n", caption_utf8, text_utf8);
    if (platform_state.message_boxes && display_available()) {
        // The box blocks this thread, so a stop flag would go unread until it closes; meanwhile
        // SIGINT or SIGTERM ends the process directly.
        stop_signal_ends_at_once(true);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption_utf8, text_utf8, platform_state.window);
        stop_signal_ends_at_once(false);
    }
}

void message_box_report(const char* caption, const char* text) {
    // Passing the text as an argument keeps a % in it from being read as a conversion.
    show_message_box(caption, "%s", text);
}

namespace {
constexpr int WARNED_MAX = 256;
uint64_t warned[WARNED_MAX];  // digests of the names already reported
int warned_count;
std::mutex warned_mutex;
}  // namespace

void warn_missing_file(const char* kind, const char* path) {
    if (!path || !path[0]) return;
    char last = path[std::strlen(path) - 1];
    if (last == '/' || last == '\\') return;  // a folder and no file name
    char resolved[512];
    std::error_code ec;
    // Paths already resolved into the player's folder arrive absolute.
    bool named = path[0] == '/'
                     ? std::snprintf(resolved, sizeof resolved, "%s", path) < int(sizeof resolved)
                     : resolve_game_path(path, resolved, sizeof resolved);
    if (named && std::filesystem::is_directory(resolved, ec)) return;  // the same, resolved
    // Digests the path as spelled, so a/b and a\b count as two names.
    uint64_t h = 1469598103934665603ull;
    for (const char* c = path; *c; ++c) h = (h ^ uint8_t(*c)) * 1099511628211ull;
    // The sound start's thread reports its files beside the main thread's textures.
    std::lock_guard<std::mutex> lock(warned_mutex);
    for (int i = 0; i < warned_count; ++i)
        if (warned[i] == h) return;
    // With 256 digests stored, further names are still reported but no longer remembered.
    if (warned_count < WARNED_MAX) warned[warned_count++] = h;
    bool there = named && std::filesystem::is_regular_file(resolved, ec);
    std::fprintf(stderr, "stellgard: warning: %s %s %s; the game goes on without it\n", kind,
                 path, there ? "cannot be read" : "is missing");
}
