#include "render/world.h"

void draw_frame() {}
void set_view() {}
void draw_mesh(float, float, float, float, float, float, float, int, int) {}
void draw_mesh_untextured(float, float, float, float, float, float, float, int) {}
void draw_sky() {}
void draw_blocks() {}
void draw_humans() {}
void draw_bullets() {}
void draw_pickups() {}
void draw_grenades() {}
void draw_articles() {}
