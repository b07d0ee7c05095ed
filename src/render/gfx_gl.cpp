// OpenGL 3.3 core back end (not yet drawing).
#include "render/device.h"
#include "render/gfx_internal.h"

bool gl_init(SDL_Window*) { return false; }
void gl_shutdown() {}
void gl_clear(bool, bool, uint32_t, float) {}
void gl_begin_frame() {}
void gl_present() {}
void gl_apply_state() {}
void gl_upload_vertex_buffer(VertexBuffer*) {}
void gl_release_vertex_buffer(VertexBuffer*) {}
void gl_draw_vertex_buffer(const VertexBuffer*, Primitive, int, int) {}
void gl_draw_world(Primitive, const WorldVertex*, int) {}
void gl_draw_screen(Primitive, const ScreenVertex*, int) {}
void gl_draw_mesh_vertices(Primitive, const MeshVertex*, int) {}
bool gl_read_pixels(uint32_t*) { return false; }
uint32_t gl_create_texture(const uint8_t* const*, int, int, int, bool, int) { return 0; }
void gl_release_texture(uint32_t) {}
void gl_upload_mesh(Mesh*) {}
void gl_release_mesh(Mesh*) {}
void gl_draw_mesh_range(const Mesh*, int, int) {}
