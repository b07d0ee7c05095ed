#pragma once
// Hooks between the common graphics code (gfx.cpp) and the OpenGL back end (gfx_gl.cpp).
#include "render/gfx.h"

struct Texture;
struct Mesh;

bool gl_init(SDL_Window* window);
void gl_shutdown();
void gl_clear(bool target, bool depth, uint32_t argb, float z);
void gl_begin_frame();
void gl_present();
void gl_finish();
void gl_set_vsync(bool on);
void gl_apply_state();  // pushes the render state of gfx to GL
void gl_set_depth_far(bool on);
void gl_set_depth_only(bool on);
void gl_upload_vertex_buffer(VertexBuffer* vb);
void gl_release_vertex_buffer(VertexBuffer* vb);
void gl_draw_vertex_buffer(const VertexBuffer* vb, Primitive type, int first, int count);
void gl_draw_vertex_buffer_runs(const VertexBuffer* vb, const int* first, const int* count,
                                int runs);
void gl_draw_world(Primitive type, const WorldVertex* v, int count);
void gl_draw_screen(Primitive type, const ScreenVertex* v, int count);
bool gl_read_pixels(uint32_t* argb);
// The whole offscreen picture (w x h must be its size) as ARGB, top row first.
bool gl_read_target(uint32_t* argb, int w, int h);
// What the window shows (w x h must be the drawable's size) as ARGB, top row first.
bool gl_read_window(uint32_t* argb, int w, int h);
// Draws the 640 x 480 picture into the rectangle (x, y, w, h) of the bound framebuffer,
// bilinear when smooth, else each window pixel the nearest picture pixel; gl_present uses it.
// The game's render state is the same after.
void gl_draw_picture(int x, int y, int w, int h, bool smooth);
// The framebuffer object that holds the picture.
uint32_t gl_picture_framebuffer();
// Textures: RGBA8 levels, each level half the previous (at least 1). generate: build the rest.
uint32_t gl_create_texture(const uint8_t* const* levels, int width, int height, int level_count,
                           bool generate_rest, int total_levels);
void gl_release_texture(uint32_t id);
// One level of a texture as RGBA bytes (w x h texels of that level), read back from GL.
bool gl_read_texture_level(uint32_t id, int level, int w, int h, uint8_t* rgba);
void gl_upload_mesh(Mesh* m);
void gl_release_mesh(Mesh* m);
void gl_draw_mesh_range(const Mesh* m, int first, int count);
// Runs of the index list (first index, index count each) in one draw.
void gl_draw_mesh_runs(const Mesh* m, const int* first, const int* count, int runs);
// A texture of the given size, every texel transparent white (font glyph cache).
uint32_t gl_create_blank_texture(int width, int height);
// Replaces a rectangle of a texture with RGBA bytes (rows of w texels).
void gl_update_texture(uint32_t id, int x, int y, int w, int h, const uint8_t* rgba);
// Draws screen vertices with a texture that is not in the texture table.
void gl_draw_screen_texture(uint32_t id, Primitive type, const ScreenVertex* v, int count);
