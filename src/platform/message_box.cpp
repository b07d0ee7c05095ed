#include "platform/message_box.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>

#include "platform/text_convert.h"
#include "platform/window.h"

void show_message_box(const char* caption, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);

    char caption_utf8[256], text_utf8[768];
    game_text_to_utf8(caption, caption_utf8, sizeof caption_utf8);
    game_text_to_utf8(text, text_utf8, sizeof text_utf8);
    std::snprintf(plat.last_message, sizeof plat.last_message, "%s: %s", caption, text);
    std::fprintf(stderr, "%s: %s\n", caption_utf8, text_utf8);
    if (plat.message_boxes && display_available())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption_utf8, text_utf8, plat.window);
}
