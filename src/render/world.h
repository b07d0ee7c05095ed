#pragma once
// Drawing of the 3-D world: the frame, the view, the sky, the blocks and every model.

void draw_frame();
void set_view();
void draw_mesh(float x, float y, float z, float pitch, float yaw, float roll, float scale,
               int texture_slot, int mesh_slot);
void draw_mesh_untextured(float x, float y, float z, float pitch, float yaw, float roll,
                          float scale, int mesh_slot);
void draw_sky();
void draw_blocks();
void draw_humans();
void draw_bullets();
void draw_pickups();
void draw_grenades();
void draw_articles();
