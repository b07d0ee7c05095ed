/*
 * Defines the one shared caption state; the functions have empty bodies.
 */
#include "render/hud.h"

HudGlobals hud;

void show_caption(float, float, float, float, const char*, uint8_t, uint8_t, uint8_t) {}
void age_captions() {}
void clear_captions() {}
void draw_captions() {}
void draw_screen_pass() {}
