/*
 * Holds the render state, vertex buffers and counters in the shared gfx, and passes work on to the
 * gl_ functions while on_gl() is true. Initialisation resets that state before choosing a back
 * end; setters then change it, and draw calls check their arguments and count themselves before GL
 * sees them. On the null back end the same checks and counts run, so only the GL step is left out.
 * A frame goes from gfx_begin_frame through draws to gfx_present, which on GL also refreshes the
 * view rectangle that gfx_window_to_buffer reads.
 */
#include "render/gfx.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/matrix.h"
#include "platform/window.h"
#include "render/gfx_internal.h"
#include "render/picture_target.h"

// Static storage starts zeroed: the back end is None and the vertex buffer slots are free before
// any initialisation.
GfxGlobals gfx;

namespace {
bool on_gl() { return gfx.backend == GfxBackend::OpenGL; }

// Changes plain memory only, so gfx_init must call gl_apply_state afterwards to bring the GL
// enables in line. Vertex buffers, counters and timings are left as they are. The picture target
// starts as 640 x 480; gl_begin_frame replaces it from the window's size.
void reset_state() {
    gfx.depth_test = true;
    gfx.cull_ccw = true;
    gfx.alpha_blend = true;
    gfx.alpha_test = true;
    gfx.fog = false;
    gfx.fog_start = 0.0f;
    gfx.fog_end = 1.0f;
    gfx.fog_color = 0;
    gfx.texture_slot = -1;
    gfx.world = matrix_identity();
    gfx.view = matrix_identity();
    gfx.projection = matrix_identity();
    gfx.view_x = 0;
    gfx.view_y = 0;
    gfx.view_w = 640;
    gfx.view_h = 480;
    picture_target = picture_target_for(640, 480, 0);
}

// The range is tested before the array is indexed. A non-null vertices pointer is what marks a
// slot as in use.
bool vb_valid(int vb) {
    return vb >= 0 && vb < MAX_VERTEX_BUFFERS && gfx.vertex_buffers[vb].vertices;
}
}  // namespace

// Four triangles take 12 vertices as a list but 6 as a strip or fan, which share vertices. An
// unknown type gives 0.
int primitive_vertex_count(Primitive type, int primitives) {
    if (primitives <= 0) return 0;
    switch (type) {
    case Primitive::TriangleList: return primitives * 3;
    case Primitive::TriangleFan:
    case Primitive::TriangleStrip: return primitives + 2;
    case Primitive::LineStrip: return primitives + 1;
    case Primitive::LineList: return primitives * 2;
    }
    return 0;
}

uint32_t gfx_window_flags() { return SDL_WINDOW_OPENGL; }

void gfx_set_window_attributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A depth buffer of the window's own serves the picture drawn at the window's size
    // straight into it (render/picture_target.h), when the game starts at a render scale;
    // every other picture has a depth buffer of its own. Without one (the original picture,
    // scaled into the window) Mesa's software rasteriser fills the window by its fast path
    // for plain pictures.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, platform_state.render_scale != 0 ? 16 : 0);
}

static int init_error = 0;
static char init_detail[160];
int gfx_init_error() { return init_error; }
const char* gfx_init_detail() { return init_detail; }

bool gfx_init(SDL_Window* window) {
    // Releases the previous context and buffers first, so gfx_init can be called again.
    gfx_shutdown();
    reset_state();
    init_error = 0;
    init_detail[0] = 0;
    if (!window) {
        init_error = 1;
        return false;
    }
    gfx.window = window;
    const int64_t start = gfx_time_ns();
    const bool made = gl_init(window);
    gfx.times.init_ns = gfx_time_ns() - start;
    if (!made) {
        // gl_init normally records step 1 or 2 itself; 2 is the fallback when it recorded none.
        if (!init_error) init_error = 2;
        gfx.window = nullptr;
        return false;
    }
    // Set only after gl_init succeeds, because on_gl() opens the way to GL for the rest of the
    // layer.
    gfx.backend = GfxBackend::OpenGL;
    gl_apply_state();
    return true;
}

// Called by gl_init to tell which step failed, and what the driver offered.
void gfx_note_init_error(int step, const char* detail) {
    init_error = step;
    // Text longer than 159 characters is cut to leave room for the terminator; null becomes an
    // empty string.
    std::snprintf(init_detail, sizeof init_detail, "%s", detail ? detail : "");
}

void gfx_init_null() {
    gfx_shutdown();
    reset_state();
    gfx.backend = GfxBackend::Null;
}

void gfx_shutdown() {
    // Must run before gl_shutdown and before the back end is cleared: releasing a buffer deletes
    // its GL objects, which needs the context and on_gl() still true.
    for (int i = 0; i < MAX_VERTEX_BUFFERS; i++)
        if (gfx.vertex_buffers[i].vertices) gfx_release_vertex_buffer(i);
    if (on_gl()) gl_shutdown();
    gfx.backend = GfxBackend::None;
    gfx.window = nullptr;
    gfx.gl_context = nullptr;
}

void gfx_clear(bool target, bool depth, uint32_t argb, float z) {
    if (on_gl()) gl_clear(target, depth, argb, z);
}

void gfx_begin_frame() {
    gfx.stats.draw_calls = 0;
    gfx.stats.primitives = 0;
    if (gfx.times.timed) gfx.times.begin_ns = gfx_time_ns();
    if (on_gl()) gl_begin_frame();
}

void gfx_end_frame() { gfx.stats.frames++; }

namespace {
// Kept outside gfx, so it can be set before a context exists; gl_init reads it through gfx_vsync.
bool vsync_wanted = false;
}

void gfx_set_vsync(bool on) {
    vsync_wanted = on;
    if (on_gl()) gl_set_vsync(on);
}
bool gfx_vsync() { return vsync_wanted; }

void gfx_present() {
    if (!gfx.times.timed) {
        if (on_gl()) gl_present();
        return;
    }
    // Taken before the first gl_finish, so waiting for queued drawing counts as present time. With
    // begin at 100, start at 130 and end at 180, draw_ns is 30 and present_ns is 50.
    int64_t start = gfx_time_ns();
    if (on_gl()) {
        gl_finish();
        gl_present();
        gl_finish();
    }
    int64_t end = gfx_time_ns();
    gfx.times.draw_ns = start - gfx.times.begin_ns;
    gfx.times.present_ns = end - start;
}

int64_t gfx_time_ns() {
    // The clock's starting point is arbitrary, so only differences between two readings mean
    // anything.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void gfx_finish() {
    if (on_gl()) gl_finish();
}

void gfx_window_to_buffer(int wx, int wy, int* bx, int* by) {
    // A view side of zero falls back to the layout size, which keeps the divisions below from
    // dividing by zero.
    int w = gfx.view_w > 0 ? gfx.view_w : 640;
    int h = gfx.view_h > 0 ? gfx.view_h : 480;
    // With view_x 80 and view_w 1280, window x 720 gives 640 * 640 / 1280 = 320. Multiplying first
    // keeps the precision that integer division would lose.
    long x = (long)(wx - gfx.view_x) * 640 / w;
    long y = (long)(wy - gfx.view_y) * 480 / h;
    if (wx < gfx.view_x) x = 0;
    if (wy < gfx.view_y) y = 0;
    *bx = (int)(x < 0 ? 0 : x > 639 ? 639 : x);
    *by = (int)(y < 0 ? 0 : y > 479 ? 479 : y);
}

// This and depth-only are not stored in gfx: they go straight to GL, and the null back end forgets
// them.
void gfx_set_depth_far(bool on) {
    if (on_gl()) gl_set_depth_far(on);
}
void gfx_set_depth_only(bool on) {
    if (on_gl()) gl_set_depth_only(on);
}
void gfx_set_depth_test(bool on) {
    gfx.depth_test = on;
    if (on_gl()) gl_apply_state();
}
void gfx_set_cull_ccw(bool on) {
    gfx.cull_ccw = on;
    if (on_gl()) gl_apply_state();
}
void gfx_set_alpha_blend(bool on) {
    gfx.alpha_blend = on;
    if (on_gl()) gl_apply_state();
}
// From here down the setters only store values; prepare() in the GL back end reads them at the
// next draw, so no GL call is needed.
void gfx_set_alpha_test(bool on) { gfx.alpha_test = on; }
void gfx_set_fog(bool on) { gfx.fog = on; }
void gfx_set_fog_params(float start, float end, uint32_t argb) {
    gfx.fog_start = start;
    gfx.fog_end = end;
    gfx.fog_color = argb;
}
void gfx_set_texture(int slot) { gfx.texture_slot = slot; }
void gfx_set_world(const glm::mat4& m) { gfx.world = m; }
void gfx_set_view(const glm::mat4& m) { gfx.view = m; }
void gfx_set_projection(const glm::mat4& m) { gfx.projection = m; }

int gfx_create_vertex_buffer(int vertex_count) {
    if (vertex_count <= 0) return -1;
    for (int i = 0; i < MAX_VERTEX_BUFFERS; i++) {
        VertexBuffer& b = gfx.vertex_buffers[i];
        if (b.vertices) continue;
        b.vertices = static_cast<WorldVertex*>(std::calloc(vertex_count, sizeof(WorldVertex)));
        // The slot's pointer is still null here, so a failed allocation leaves it free.
        if (!b.vertices) return -1;
        b.vertex_count = vertex_count;
        // Zero names tell gl_upload_vertex_buffer to create the GL buffer and vertex array.
        b.gl_buffer = 0;
        b.gl_array = 0;
        if (on_gl()) gl_upload_vertex_buffer(&b);
        return i;
    }
    return -1;
}

int gfx_create_vertex_buffer_from(const WorldVertex* vertices, int vertex_count) {
    int vb = gfx_create_vertex_buffer(vertex_count);
    if (vb < 0) return -1;
    std::memcpy(gfx.vertex_buffers[vb].vertices, vertices, sizeof(WorldVertex) * vertex_count);
    // The creation above uploaded zeros; this sends the copied vertices.
    gfx_unlock_vertex_buffer(vb);
    return vb;
}

WorldVertex* gfx_lock_vertex_buffer(int vb) {
    // The pointer holds until the buffer is released. On GL, writes through it are not drawn until
    // the unlock uploads the whole array again.
    return vb_valid(vb) ? gfx.vertex_buffers[vb].vertices : nullptr;
}

void gfx_unlock_vertex_buffer(int vb) {
    if (vb_valid(vb) && on_gl()) gl_upload_vertex_buffer(&gfx.vertex_buffers[vb]);
}

void gfx_draw_vertex_buffer(int vb, Primitive type, int first_vertex, int primitives) {
    if (!vb_valid(vb) || first_vertex < 0 || primitives <= 0) return;
    int n = primitive_vertex_count(type, primitives);
    const VertexBuffer& b = gfx.vertex_buffers[vb];
    // Compares with what is left instead of adding, so the sum cannot overflow. With 10 vertices,
    // two listed triangles (6 vertices) fit from vertex 4 but are refused from 5.
    if (first_vertex > b.vertex_count || n > b.vertex_count - first_vertex) return;
    gfx.stats.draw_calls++;
    gfx.stats.primitives += primitives;
    if (on_gl()) gl_draw_vertex_buffer(&b, type, first_vertex, n);
}

void gfx_draw_vertex_buffer_runs(int vb, const int* first, const int* count, int runs) {
    if (!vb_valid(vb) || runs <= 0) return;
    const VertexBuffer& b = gfx.vertex_buffers[vb];
    int vertices = 0;
    for (int k = 0; k < runs; k++) {
        // All runs are checked before anything is counted or drawn, so one bad run drops the whole
        // call. Empty runs are allowed.
        if (first[k] < 0 || count[k] < 0 || first[k] > b.vertex_count ||
            count[k] > b.vertex_count - first[k] || count[k] % 3 != 0)
            return;
        vertices += count[k];
    }
    if (vertices == 0) return;
    // Counts as one draw call however many runs it has; runs of 6 and 9 vertices add 5 primitives.
    gfx.stats.draw_calls++;
    gfx.stats.primitives += vertices / 3;
    if (on_gl()) gl_draw_vertex_buffer_runs(&b, first, count, runs);
}

void gfx_release_vertex_buffer(int vb) {
    if (!vb_valid(vb)) return;
    VertexBuffer& b = gfx.vertex_buffers[vb];
    if (on_gl()) gl_release_vertex_buffer(&b);
    std::free(b.vertices);
    // Clearing the slot makes it free for reuse and turns a second release into a no-op.
    b = VertexBuffer{};
}

void gfx_draw_world(Primitive type, const WorldVertex* vertices, int primitives) {
    if (!vertices || primitives <= 0) return;
    gfx.stats.draw_calls++;
    gfx.stats.primitives += primitives;
    // The vertices are copied into a GL buffer during the call, so the caller may reuse the array
    // afterwards.
    if (on_gl()) gl_draw_world(type, vertices, primitive_vertex_count(type, primitives));
}

void gfx_draw_screen(Primitive type, const ScreenVertex* vertices, int primitives) {
    if (!vertices || primitives <= 0) return;
    gfx.stats.draw_calls++;
    gfx.stats.primitives += primitives;
    if (on_gl()) gl_draw_screen(type, vertices, primitive_vertex_count(type, primitives));
}

bool gfx_read_pixels(uint32_t* argb) {
    if (on_gl() && gl_read_pixels(argb)) return true;
    // argb must have room for 640 x 480 values even when the read fails, since the fill covers
    // them all.
    std::memset(argb, 0, 640 * 480 * 4);
    return false;
}

void gfx_picture_size(int* w, int* h) {
    *w = picture_target.width;
    *h = picture_target.height;
}

bool gfx_read_picture(uint32_t* argb, int w, int h) {
    // Unlike gfx_read_pixels, a failure leaves argb untouched.
    return on_gl() && gl_read_target(argb, w, h);
}

void gfx_screen_size(int* w, int* h) {
    *w = *h = 0;
    if (on_gl() && gfx.window) SDL_GL_GetDrawableSize(gfx.window, w, h);
}

bool gfx_read_screen(uint32_t* argb, int w, int h) {
    return on_gl() && gfx.window && gl_read_window(argb, w, h);
}
