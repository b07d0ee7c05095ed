#include "render/device.h"
#include "render/draw2d.h"

void draw_font_text(const char*, float, float, uint32_t, int) {}
void draw_font_text_centered(const char*, float, float, float, uint32_t, int) {}
