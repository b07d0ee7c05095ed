#pragma once
// The graphics layer: a small fixed-function style pipeline on OpenGL 3.3 core.
//
// The picture is drawn into an offscreen buffer with a depth buffer: 640 x 480 for the
// original picture, which gfx_present shows scaled to the window with its aspect kept (black
// bars); with a render scale, the picture target's size (render/picture_target.h), shown
// over the whole window. Then it swaps.
// Two back ends share this interface: OpenGL (gfx_init) and a null back end (gfx_init_null)
// for --headless runs and tests, which keeps every buffer as a plain array and draws nothing.
//
// Pipeline, as the game relies on it:
// - colour = texture x diffuse (no texture set: the diffuse colour alone); alpha likewise;
// - alpha test: fragments pass only when alpha > 1/255 (so alpha 0 and 1 draw nothing);
// - alpha blending src-alpha / inv-src-alpha;
// - depth test less-or-equal with depth writes;
// - culling of triangles that appear counter-clockwise on screen;
// - linear fog by view depth: f = (end - z_view) / (end - start), clamped to 0..1,
//   colour = f x colour + (1 - f) x fog colour (world and mesh vertices only).
// Screen vertices are in pixels of the 640 x 480 buffer, origin top left, with pixel
// centres at whole coordinates (a rectangle from (0, 0) to (10, 10) covers pixels 0 to 9).
// With a render scale they are in the same 640 x 480 layout, drawn at the target's size.
#include <cstddef>
#include <cstdint>

#include <glm/mat4x4.hpp>

struct SDL_Window;

// Position, ARGB colour, texture coordinate.
struct WorldVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(WorldVertex) == 24, "world vertex is 24 bytes");

// Pre-transformed: x, y in buffer pixels, z = 0, rhw = 1, ARGB colour, texture coordinate.
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(ScreenVertex) == 28, "screen vertex is 28 bytes");

// Mesh vertex: position and texture coordinate; drawn white (then modulated by the texture).
struct MeshVertex {
    float x, y, z;
    float u, v;
};
static_assert(sizeof(MeshVertex) == 20, "mesh vertex is 20 bytes");

enum class Primitive : int {
    TriangleList = 0,  // 3 vertices per primitive
    TriangleFan = 1,   // primitives + 2 vertices
    LineStrip = 2,     // primitives + 1 vertices
    LineList = 3,      // 2 vertices per primitive
    TriangleStrip = 4, // primitives + 2 vertices
};
// Number of vertices a draw of `primitives` primitives reads.
int primitive_vertex_count(Primitive type, int primitives);

enum class GfxBackend : int { None = 0, OpenGL = 1, Null = 2 };

constexpr int MAX_VERTEX_BUFFERS = 64;

// A static vertex buffer: a plain array (kept by both back ends) and, on OpenGL, its GL buffer.
struct VertexBuffer {
    WorldVertex* vertices;  // null = slot free
    int vertex_count;
    uint32_t gl_buffer;
    uint32_t gl_array;
};

// Counters of the current frame (reset by gfx_begin_frame); kept by both back ends.
struct GfxStats {
    int draw_calls;
    int primitives;
    int frames;
};

// Timings kept when `timed` is set (the frame-time mode): gfx_present then waits until the
// picture is finished, so the present time holds the rasterising of the whole frame.
struct GfxTimes {
    bool timed;
    int64_t begin_ns;    // gfx_begin_frame of the current frame
    int64_t draw_ns;     // gfx_begin_frame to gfx_present: handing the frame to the driver
    int64_t present_ns;  // gfx_present: finishing, scaling into the window and swapping
    int64_t context_ns;  // creating the GL context and making it current (gfx_init)
    int64_t init_ns;     // the whole of gfx_init: context, shaders, framebuffer, first state
};

struct GfxGlobals {
    GfxBackend backend;
    SDL_Window* window;
    void* gl_context;
    // Render state.
    bool depth_test;
    bool cull_ccw;
    bool alpha_blend;
    bool alpha_test;
    bool fog;
    float fog_start, fog_end;
    uint32_t fog_color;     // ARGB
    int texture_slot;       // -1 = none
    glm::mat4 world, view, projection;
    VertexBuffer vertex_buffers[MAX_VERTEX_BUFFERS];
    GfxStats stats;
    GfxTimes times;
    // Where the 640 x 480 picture lands in the window (pixels), set by gfx_present.
    int view_x, view_y, view_w, view_h;
};
extern GfxGlobals gfx;

// --- start-up and shutdown -----------------------------------------------------------------
// Whether showing a frame waits for the display's refresh (off by default; the game paces
// its frames itself either way). Kept across gfx_init and applied at once when GL is up.
void gfx_set_vsync(bool on);
bool gfx_vsync();
// Window flags the platform layer must pass to SDL_CreateWindow (SDL_WINDOW_OPENGL).
uint32_t gfx_window_flags();
// Sets the GL context attributes (3.3 core, double buffering); call before SDL_CreateWindow.
void gfx_set_window_attributes();
// Creates the GL context on the window, the 640 x 480 offscreen buffer and the shaders, and
// sets the default render state. false when the context or a resource cannot be made
// (gfx_init_error tells which step failed: 1 = no context, 2 = context lacks what we need).
bool gfx_init(SDL_Window* window);
int gfx_init_error();
// What the driver said or offered when gfx_init failed (its error, or its GL version and
// renderer); "" when nothing is known.
const char* gfx_init_detail();
// Selects the null back end: nothing is drawn, buffers are plain arrays.
void gfx_init_null();
// Releases every vertex buffer, the shaders, the offscreen buffer and the context.
void gfx_shutdown();
inline bool gfx_is_null() { return gfx.backend != GfxBackend::OpenGL; }

// --- frame ------------------------------------------------------------------------------------
// Clears the colour buffer to argb and/or the depth buffer to z.
void gfx_clear(bool target, bool depth, uint32_t argb, float z = 1.0f);
void gfx_begin_frame();
void gfx_end_frame();
// Shows the offscreen picture scaled into the window (letterboxed) and swaps buffers.
void gfx_present();
// Monotonic nanoseconds (the frame-time mode's clock).
int64_t gfx_time_ns();
// Waits until everything drawn so far is finished (benchmarks).
void gfx_finish();
// Maps a window pixel to a pixel of the 640 x 480 buffer (clamped into it).
void gfx_window_to_buffer(int window_x, int window_y, int* buffer_x, int* buffer_y);

// --- render state -------------------------------------------------------------------------------
void gfx_set_depth_test(bool on);
// While on, everything drawn lies at the far plane (depth 1, clipped as before): it shows only
// where nothing has been drawn since the depth buffer was cleared.
void gfx_set_depth_far(bool on);
// While on, draws write the depth buffer alone (the colour is left as it is), at exactly the
// depths a normal draw of the same vertices gives: a depth pass ahead of the colour pass.
void gfx_set_depth_only(bool on);
void gfx_set_cull_ccw(bool on);
void gfx_set_alpha_blend(bool on);
void gfx_set_alpha_test(bool on);
void gfx_set_fog(bool on);
void gfx_set_fog_params(float start, float end, uint32_t argb);
// Texture slot of the texture table for stage 0; -1 (or an empty slot) = untextured.
void gfx_set_texture(int slot);
void gfx_set_world(const glm::mat4& m);
void gfx_set_view(const glm::mat4& m);
void gfx_set_projection(const glm::mat4& m);

// --- static vertex buffers (world vertex format) ---------------------------------------------------
// Returns a buffer number, or -1 when the pool is full or count <= 0. The contents start zeroed.
int gfx_create_vertex_buffer(int vertex_count);
// Creates a buffer filled with a copy of the given vertices.
int gfx_create_vertex_buffer_from(const WorldVertex* vertices, int vertex_count);
// The buffer's vertex array for filling; gfx_unlock_vertex_buffer hands it to the GPU.
WorldVertex* gfx_lock_vertex_buffer(int vb);
void gfx_unlock_vertex_buffer(int vb);
// Draws `primitives` primitives starting at first_vertex; reads past the end are refused.
void gfx_draw_vertex_buffer(int vb, Primitive type, int first_vertex, int primitives);
// Draws runs of a triangle list in one call: run k is count[k] vertices from first[k]. A run
// that reads past the end (or is not whole triangles) refuses the draw.
void gfx_draw_vertex_buffer_runs(int vb, const int* first, const int* count, int runs);
void gfx_release_vertex_buffer(int vb);

// --- drawing from memory ---------------------------------------------------------------------------
void gfx_draw_world(Primitive type, const WorldVertex* vertices, int primitives);
void gfx_draw_screen(Primitive type, const ScreenVertex* vertices, int primitives);

// --- picture ---------------------------------------------------------------------------------------
// Reads the 640 x 480 picture as ARGB, top row first (null back end, or a picture of another
// size: fills black, false).
bool gfx_read_pixels(uint32_t* argb);
// The offscreen picture's size (640 x 480 unless a render scale is on).
void gfx_picture_size(int* w, int* h);
// Reads the whole offscreen picture (w x h must be gfx_picture_size) as ARGB, top row first.
bool gfx_read_picture(uint32_t* argb, int w, int h);
// The window's size in pixels (its drawable); 0 x 0 without a window.
void gfx_screen_size(int* w, int* h);
// Reads what the window shows of the frame drawn last (w x h must be gfx_screen_size) as
// ARGB, top row first: the picture as gfx_present puts it there, bars and scaling included.
bool gfx_read_screen(uint32_t* argb, int w, int h);
// Writes what the window shows, at its size, as a PNG file.
bool save_screenshot(const char* path);
// Writes the next free "screenshots/shotNNNN.png" under the folder (created when missing);
// the number chosen is stored in *number when given.
bool save_numbered_screenshot(const char* folder, int* number = nullptr);
// The same, telling what happened: path is the file written (or the one that failed), reason
// why it failed ("" on success).
bool take_numbered_screenshot(const char* folder, int* number, char* path, size_t path_size,
                              char* reason, size_t reason_size);
