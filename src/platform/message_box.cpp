#include "platform/message_box.h"

#include <cstdarg>
#include <cstdio>

void show_message_box(const char* caption, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "%s: %s\n", caption, text);
}
