// OpenGL 3.3 core back end: one small shader program reproduces the fixed-function pipeline
// the game uses (modulate, alpha test, alpha blend, linear vertex fog, culling), drawing into
// an offscreen buffer that gfx_present shows in the window: 640 x 480 for the original
// picture, else the picture target's size (render/picture_target.h).
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/window.h"
#include "render/device.h"
#include "render/gfx_internal.h"
#include "render/looks.h"
#include "render/looks_gl.h"
#include "render/picture_target.h"
#include "render/visibility.h"

void gfx_note_init_error(int step, const char* detail);

namespace {

// The three programs share one vertex shader; their fragment shaders differ only in what the
// state asks: the alpha test, none (the software rasteriser then tests depth before shading),
// or depth alone for a depth pass.
enum ProgramKind { PROGRAM_ALPHA_TEST = 0, PROGRAM_NO_ALPHA_TEST = 1, PROGRAM_DEPTH_ONLY = 2 };
constexpr int PROGRAM_COUNT = 3;
// The stream buffer for draws from memory: a frame of mission 53 writes about 20 kB.
constexpr GLsizeiptr STREAM_BYTES = 256 << 10;

struct Program {
    GLuint id;
    GLint u_world, u_view, u_proj, u_screen, u_has_tex, u_alpha_test, u_fog_on, u_fog_range,
        u_fog_color, u_tex, u_layout;
    // Last values sent, so unchanged uniforms are not sent again.
    int last_screen, last_has_tex, last_alpha_test, last_fog_on;
    int layout_serial;  // the target whose layout transform was sent last (0 = none)
    // The matrices and fog values last sent, each valid once its flag is set.
    bool matrices_sent, fog_sent;
    glm::mat4 last_world, last_view, last_proj;
    float last_fog[2];
    uint32_t last_fog_color;
};

struct GlState {
    SDL_GLContext context;
    Program programs[PROGRAM_COUNT];
    int current_program;  // -1 = none in use
    bool depth_only;      // draws write depth alone (gl_set_depth_only)
    GLuint fbo, color_texture, depth_rb;  // the picture
    int fbo_w, fbo_h;                      // its size
    // The picture at the window's own size is drawn straight into the window's back buffer
    // (no copy) where the window has a depth buffer (the game started at a render scale)
    // and the driver keeps that buffer's pixels across a swap (tested once at start-up): a
    // screenshot reads them back after the picture was shown.
    bool back_buffer_kept;
    bool window_depth;
    GLuint target_fb;          // what the frame draws into: fbo, or 0 for the window
    int target_w, target_h;    // its size
    int target_serial;                     // counts the targets the frames were drawn at
    bool target_full;   // the viewport covers the whole target (2-D), else the 3-D view
    // Draw the picture into the window: as it is, and through the gamma curve.
    GLuint picture_programs[2], picture_vao;
    GLuint stream_buffer;
    GLsizeiptr stream_used;  // bytes of the stream buffer's storage written so far
    GLuint world_vao, screen_vao, mesh_vao;  // for drawing from memory
    GLuint last_texture;
    GLuint last_sampler;  // the sampler bound on unit 0 (0: the texture's own filtering)
    GLuint override_texture;  // non-zero: used instead of the table's texture
    uint32_t row[640];
};
GlState gl;

const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec4 a_pos;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_world;
uniform mat4 u_view;
uniform mat4 u_proj;
uniform int u_screen;
uniform vec2 u_fog_range;
// Scaled picture (render scale on): layout x, y -> clip x = x * u_layout.x + u_layout.z,
// clip y = y * u_layout.y + u_layout.w over the whole target. Zero in the original picture.
uniform vec4 u_layout;
out vec4 v_color;
out vec2 v_uv;
out float v_fog;
// Every program shares this shader: the same position in each, so the depth pass and the
// colour pass meet exactly (the colour pass tests with less-or-equal).
invariant gl_Position;
// The picture's pixel centres sit at whole coordinates; GL puts them at halves. Shift by just
// under half a pixel so that edges on whole coordinates fill the same pixels.
const float SHIFT = 0.5 - 1.0 / 256.0;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    if (u_screen == 1) {
        gl_Position = vec4((a_pos.x + SHIFT) / 320.0 - 1.0, 1.0 - (a_pos.y + SHIFT) / 240.0,
                           a_pos.z * 2.0 - 1.0, 1.0);
        v_fog = 1.0;
    } else if (u_screen == 2) {
        // The layout at the target's size: edges on whole target pixels fill whole pixels.
        gl_Position = vec4(a_pos.x * u_layout.x + u_layout.z, a_pos.y * u_layout.y + u_layout.w,
                           a_pos.z * 2.0 - 1.0, 1.0);
        v_fog = 1.0;
    } else {
        vec4 eye = u_view * (u_world * vec4(a_pos.xyz, 1.0));
        vec4 c = u_proj * eye;
        float span = u_fog_range.y - u_fog_range.x;
        v_fog = span != 0.0 ? clamp((u_fog_range.y - eye.z) / span, 0.0, 1.0)
                            : (eye.z < u_fog_range.y ? 1.0 : 0.0);
        if (u_screen == 0) {  // the original picture's pixel centres
            c.x += c.w * SHIFT / 320.0;
            c.y -= c.w * SHIFT / 240.0;
        }
        c.z = 2.0 * c.z - c.w;  // depth 0..1 -> GL's -1..1
        gl_Position = c;
    }
}
)";

// The fragment shader's body; the programs put one of the lines below before it.
const char* FRAGMENT_SHADER = R"(
in vec4 v_color;
in vec2 v_uv;
in float v_fog;
uniform sampler2D u_tex;
uniform int u_has_tex;
uniform int u_alpha_test;
uniform int u_fog_on;
uniform vec3 u_fog_color;
out vec4 o_color;
void main() {
#if DEPTH_ONLY == 0
    vec4 c = v_color;
    if (u_has_tex == 1) c *= texture(u_tex, v_uv);
#if ALPHA_TEST == 1
    // Passes alpha greater than 1 of 255.
    if (u_alpha_test == 1 && c.a * 255.0 < 1.5) discard;
#endif
    if (u_fog_on == 1) c.rgb = mix(u_fog_color, c.rgb, v_fog);
    o_color = c;
#endif
}
)";
const char* FRAGMENT_HEADERS[PROGRAM_COUNT] = {
    "#version 330 core\n#define ALPHA_TEST 1\n#define DEPTH_ONLY 0\n",
    "#version 330 core\n#define ALPHA_TEST 0\n#define DEPTH_ONLY 0\n",
    "#version 330 core\n#define ALPHA_TEST 0\n#define DEPTH_ONLY 1\n",
};

GLuint compile(GLenum type, const char* header, const char* src) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {header, src};
    glShaderSource(s, header ? 2 : 1, header ? parts : parts + 1, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Links the two shaders into a program (its id in *id, kept for deleting even when the link
// fails) and puts it in use; false when either shader is missing or they do not link.
bool link_program(GLuint vs, GLuint fs, GLuint* id) {
    if (!vs || !fs) return false;
    *id = glCreateProgram();
    glAttachShader(*id, vs);
    glAttachShader(*id, fs);
    glLinkProgram(*id);
    GLint ok = 0;
    glGetProgramiv(*id, GL_LINK_STATUS, &ok);
    if (ok) glUseProgram(*id);
    return ok != 0;
}

bool build_program(Program* p, GLuint vs, const char* fragment_header) {
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_header, FRAGMENT_SHADER);
    *p = Program{};
    const bool ok = link_program(vs, fs, &p->id);
    if (fs) glDeleteShader(fs);
    if (!ok) return false;
    p->u_world = glGetUniformLocation(p->id, "u_world");
    p->u_view = glGetUniformLocation(p->id, "u_view");
    p->u_proj = glGetUniformLocation(p->id, "u_proj");
    p->u_screen = glGetUniformLocation(p->id, "u_screen");
    p->u_has_tex = glGetUniformLocation(p->id, "u_has_tex");
    p->u_alpha_test = glGetUniformLocation(p->id, "u_alpha_test");
    p->u_fog_on = glGetUniformLocation(p->id, "u_fog_on");
    p->u_fog_range = glGetUniformLocation(p->id, "u_fog_range");
    p->u_fog_color = glGetUniformLocation(p->id, "u_fog_color");
    p->u_tex = glGetUniformLocation(p->id, "u_tex");
    p->u_layout = glGetUniformLocation(p->id, "u_layout");
    if (p->u_tex >= 0) glUniform1i(p->u_tex, 0);
    p->last_screen = p->last_has_tex = p->last_alpha_test = p->last_fog_on = -1;
    return true;
}

// The picture's way into the window: one rectangle over the viewport sampling the picture.
// Drawn by programs of the game's own, so the driver compiles nothing of its own for it (a
// blit would have Mesa's software rasteriser build its blitting shaders at the first frame).
// Without a gamma curve the program does nothing but sample, and the rectangle is two
// triangles with the viewport's edges: Mesa's software rasteriser then copies or filters it
// with its own fast code for plain pictures (where the picture's buffer holds its bytes as
// the window does and the window has no depth buffer), several times cheaper than shading.
const char* PICTURE_VERTEX_SHADER = R"(#version 330 core
out vec2 v_uv;
void main() {
    vec2 p = vec2((gl_VertexID & 1) != 0 ? 1.0 : -1.0, (gl_VertexID & 2) != 0 ? 1.0 : -1.0);
    v_uv = (p + 1.0) * 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* PICTURE_FRAGMENT_SHADER = R"(
in vec2 v_uv;
uniform sampler2D u_picture;
// The gamma curve (render/looks.h): 256 texels, colour byte in, byte out.
uniform sampler2D u_curve;
out vec4 o_color;
void main() {
    o_color = texture(u_picture, v_uv);
#if GAMMA == 1
    ivec3 c = ivec3(o_color.rgb * 255.0 + 0.5);
    o_color.rgb = vec3(texelFetch(u_curve, ivec2(c.r, 0), 0).r,
                       texelFetch(u_curve, ivec2(c.g, 0), 0).r,
                       texelFetch(u_curve, ivec2(c.b, 0), 0).r);
#endif
}
)";
const char* PICTURE_FRAGMENT_HEADERS[2] = {
    "#version 330 core\n#define GAMMA 0\n",
    "#version 330 core\n#define GAMMA 1\n",
};

bool build_picture_programs() {
    GLuint vs = compile(GL_VERTEX_SHADER, nullptr, PICTURE_VERTEX_SHADER);
    bool ok = vs != 0;
    for (int i = 0; i < 2 && ok; i++) {
        GLuint fs = compile(GL_FRAGMENT_SHADER, PICTURE_FRAGMENT_HEADERS[i], PICTURE_FRAGMENT_SHADER);
        ok = link_program(vs, fs, &gl.picture_programs[i]);
        if (fs) glDeleteShader(fs);
        if (!ok) break;
        glUniform1i(glGetUniformLocation(gl.picture_programs[i], "u_picture"), 0);
        GLint curve = glGetUniformLocation(gl.picture_programs[i], "u_curve");
        if (curve >= 0) glUniform1i(curve, 1);
    }
    if (vs) glDeleteShader(vs);
    if (!ok) return false;
    glGenVertexArrays(1, &gl.picture_vao);
    return true;
}

bool build_programs() {
    GLuint vs = compile(GL_VERTEX_SHADER, nullptr, VERTEX_SHADER);
    if (!vs) return false;
    bool ok = true;
    for (int i = 0; i < PROGRAM_COUNT && ok; i++)
        ok = build_program(&gl.programs[i], vs, FRAGMENT_HEADERS[i]);
    glDeleteShader(vs);
    if (ok) ok = build_picture_programs();
    // The game compiles no other shader: the driver may drop what it keeps for compiling
    // (with Mesa, the shading language's built-in function library, about 6 MB).
    glReleaseShaderCompiler();
    gl.current_program = -1;
    gl.last_texture = ~0u;
    return ok;
}

void delete_programs() {
    for (Program& p : gl.programs)
        if (p.id) glDeleteProgram(p.id);
    for (GLuint p : gl.picture_programs)
        if (p) glDeleteProgram(p);
    if (gl.picture_vao) glDeleteVertexArrays(1, &gl.picture_vao);
}

// The picture's buffers at w x h (made again when the target's size changes).
bool build_framebuffer(int w, int h) {
    if (!gl.fbo) glGenFramebuffers(1, &gl.fbo);
    if (!gl.color_texture) glGenTextures(1, &gl.color_texture);
    glBindTexture(GL_TEXTURE_2D, gl.color_texture);
    // Eight bits a channel, with the bytes in the window's order (B, G, R, A): Mesa keeps an
    // unsized RGBA texture in the order its pixels are given in. The window is then filled
    // from it by plain copying or filtering, and it is read back (GL_BGRA) without reordering.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    gl.last_texture = ~0u;
    if (!gl.depth_rb) glGenRenderbuffers(1, &gl.depth_rb);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.depth_rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
    gl.fbo_w = w;
    gl.fbo_h = h;
    glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl.color_texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.depth_rb);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Vertex layouts: 0 = position, 1 = ARGB colour (bytes B, G, R, A in memory), 2 = uv.
void layout_world() {
    // These calls write into the bound vertex array and tie it to the bound GL_ARRAY_BUFFER, so
    // both must be bound before any layout function runs.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, (void*)0);
    glEnableVertexAttribArray(1);
    // GL_BGRA puts the bytes back in order: 0xFF804020 lies in little-endian memory as 20 40 80 FF
    // and reaches the shader as r = 0x80, g = 0x40, b = 0x20, a = 0xFF, scaled to 0..1.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 24, (void*)12);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, (void*)16);
}
void layout_screen() {
    glEnableVertexAttribArray(0);
    // The fourth float, rhw, is passed along, but the shader's screen branch writes w = 1 itself.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 28, (void*)0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 28, (void*)16);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 28, (void*)20);
}
// Meshes carry no colour: attribute 1 stays at its constant white.
void layout_mesh() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, (void*)0);
    // With the array off, the shader reads the constant that gl_init sets by glVertexAttrib4f.
    // That constant belongs to the context, not to the vertex array.
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 20, (void*)12);
}

GLenum gl_mode(Primitive t) {
    switch (t) {
    case Primitive::TriangleList: return GL_TRIANGLES;
    case Primitive::TriangleFan: return GL_TRIANGLE_FAN;
    case Primitive::LineStrip: return GL_LINE_STRIP;
    case Primitive::LineList: return GL_LINES;
    case Primitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    }
    return GL_TRIANGLES;
}

void set_int(GLint loc, int* last, int value) {
    if (*last == value || loc < 0) return;
    *last = value;
    glUniform1i(loc, value);
}

void set_matrix(Program* p, GLint loc, glm::mat4* last, const glm::mat4& m) {
    if (p->matrices_sent && std::memcmp(last, &m, sizeof m) == 0) return;
    *last = m;
    glUniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]);
}

// The program the state asks for, in use.
Program* use_program() {
    int kind = gl.depth_only ? PROGRAM_DEPTH_ONLY
               : gfx.alpha_test ? PROGRAM_ALPHA_TEST
                                : PROGRAM_NO_ALPHA_TEST;
    if (kind != gl.current_program) {
        glUseProgram(gl.programs[kind].id);
        gl.current_program = kind;
    }
    return &gl.programs[kind];
}

// GL's viewport on a rectangle of the target (whose rows run top down).
void viewport_on(const Viewport& r) { glViewport(r.x, gl.target_h - r.y - r.h, r.w, r.h); }

// A scaled picture draws the 2-D layer over the whole target and the 3-D view in its
// rectangle; the original picture is one 640 x 480 viewport for both.
void use_viewport(bool whole_target) {
    if (picture_target.original || gl.target_full == whole_target) return;
    gl.target_full = whole_target;
    if (whole_target) glViewport(0, 0, gl.target_w, gl.target_h);
    else viewport_on(picture_target.view);
}

// The layout transform of the target (render/picture_target.h) in clip coordinates.
void send_layout(Program* p) {
    if (p->layout_serial == gl.target_serial || p->u_layout < 0) return;
    p->layout_serial = gl.target_serial;
    const PictureTarget& t = picture_target;
    const float w = float(t.width), h = float(t.height);
    // Moved up and left by 1/256 pixel: an edge through pixel centres (10 layout units are
    // 22.5 pixels at 1080 lines) fills the pixels right of and below it, never those left of
    // or above it, as the original's rule does.
    const float nudge = 1.0f / 256.0f;
    glUniform4f(p->u_layout, 2.0f * t.scale / w, -2.0f * t.scale / h,
                2.0f * (t.origin_x - nudge) / w - 1.0f, 1.0f - 2.0f * (t.origin_y - nudge) / h);
}

// Sends the per-draw state: transforms (3-D only), texture, alpha test, fog.
void prepare(bool screen) {
    Program* p = use_program();
    const bool original = picture_target.original;
    use_viewport(screen);
    // 0: 3-D, 1: 2-D, in the original picture; 3: 3-D, 2: 2-D, at the target's size.
    set_int(p->u_screen, &p->last_screen, original ? (screen ? 1 : 0) : (screen ? 2 : 3));
    if (screen && !original) send_layout(p);
    // Unchanged values are not sent again (compared bit for bit).
    if (!screen) {
        set_matrix(p, p->u_world, &p->last_world, gfx.world);
        set_matrix(p, p->u_view, &p->last_view, gfx.view);
        set_matrix(p, p->u_proj, &p->last_proj, gfx.projection);
        p->matrices_sent = true;
    }
    if (gl.depth_only) return;  // no colour: texture and fog do not matter
    int fog = (gfx.fog && !screen) ? 1 : 0;
    if (fog) {
        float range[2] = {gfx.fog_start, gfx.fog_end};
        if (!p->fog_sent || std::memcmp(range, p->last_fog, sizeof range) != 0 ||
            p->last_fog_color != gfx.fog_color) {
            glUniform2f(p->u_fog_range, range[0], range[1]);
            uint32_t c = gfx.fog_color;
            glUniform3f(p->u_fog_color, ((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f,
                        (c & 255) / 255.0f);
            std::memcpy(p->last_fog, range, sizeof range);
            p->last_fog_color = c;
            p->fog_sent = true;
        }
    }
    GLuint tex = gl.override_texture;
    int s = gfx.texture_slot;
    if (!tex && s >= 0 && s < TEXTURE_SLOTS && device_state.texture_table[s].loaded)
        tex = device_state.texture_table[s].gl_texture;
    if (tex != gl.last_texture) {
        glBindTexture(GL_TEXTURE_2D, tex);
        gl.last_texture = tex;
    }
    // The world's textures through the chosen filtering; the 2-D layer keeps its own.
    GLuint sampler = screen ? 0 : gl_looks_world_sampler();
    if (sampler != gl.last_sampler) {
        glBindSampler(0, sampler);
        gl.last_sampler = sampler;
    }
    set_int(p->u_has_tex, &p->last_has_tex, tex ? 1 : 0);
    set_int(p->u_alpha_test, &p->last_alpha_test, gfx.alpha_test ? 1 : 0);
    set_int(p->u_fog_on, &p->last_fog_on, fog);
}

// Draws from memory go one after the other into one buffer, each at the first place past the
// last that is a whole number of its vertices, written without waiting: what queued draws read
// is never written again, as a full buffer is replaced by fresh storage (the driver keeps the
// old one for the draws that read it). Returns the first vertex of the copy.
int stream(GLuint vao, const void* data, size_t bytes, size_t stride) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.stream_buffer);
    if (GLsizeiptr(bytes) > STREAM_BYTES) {  // larger than the buffer: storage of its own
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STREAM_DRAW);
        gl.stream_used = STREAM_BYTES;  // the next draw starts a fresh buffer
        return 0;
    }
    GLsizeiptr first = (gl.stream_used + GLsizeiptr(stride) - 1) / GLsizeiptr(stride);
    GLsizeiptr at = first * GLsizeiptr(stride);
    if (at + GLsizeiptr(bytes) > STREAM_BYTES) {
        glBufferData(GL_ARRAY_BUFFER, STREAM_BYTES, nullptr, GL_STREAM_DRAW);
        first = at = 0;
    }
    void* p = glMapBufferRange(GL_ARRAY_BUFFER, at, GLsizeiptr(bytes),
                               GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT |
                                   GL_MAP_INVALIDATE_RANGE_BIT);
    if (p) {
        std::memcpy(p, data, bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    gl.stream_used = at + GLsizeiptr(bytes);
    return int(first);
}

bool probe_back_buffer_kept(SDL_Window* window);

// Clears to black what lies outside the rectangle v (top-down) of the bound w x h buffer.
void clear_outside(const Viewport& v, int w, int h) {
    const Viewport sides[4] = {
        {0, 0, v.x, h},                          // left
        {v.x + v.w, 0, w - v.x - v.w, h},        // right
        {v.x, 0, v.w, v.y},                      // above
        {v.x, v.y + v.h, v.w, h - v.y - v.h},    // below
    };
    glClearColor(0, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    for (const Viewport& r : sides) {
        if (r.w <= 0 || r.h <= 0) continue;
        glScissor(r.x, h - r.y - r.h, r.w, r.h);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

bool gl_init(SDL_Window* window) {
    gl = GlState{};
    gfx_set_window_attributes();
    int64_t start = gfx_time_ns();
    gl.context = SDL_GL_CreateContext(window);
    if (!gl.context) {
        gfx_note_init_error(1, SDL_GetError());
        return false;
    }
    gfx.gl_context = gl.context;
    SDL_GL_MakeCurrent(window, gl.context);
    gfx.times.context_ns = gfx_time_ns() - start;
    gl_set_vsync(gfx_vsync());  // the game paces its own frames either way
    if (epoxy_gl_version() < 33 || !build_programs() || !build_framebuffer(640, 480)) {
        char found[160];
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        std::snprintf(found, sizeof found, "OpenGL %s on %s", version ? version : "(unknown)",
                      renderer ? renderer : "(unknown)");
        gfx_note_init_error(2, found);
        delete_programs();
        SDL_GL_DeleteContext(gl.context);
        gl = GlState{};
        gfx.gl_context = nullptr;
        return false;
    }
    glGenBuffers(1, &gl.stream_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl.stream_buffer);
    glBufferData(GL_ARRAY_BUFFER, STREAM_BYTES, nullptr, GL_STREAM_DRAW);
    gl.stream_used = 0;
    glGenVertexArrays(1, &gl.world_vao);
    glBindVertexArray(gl.world_vao);
    layout_world();
    glGenVertexArrays(1, &gl.screen_vao);
    glBindVertexArray(gl.screen_vao);
    layout_screen();
    glGenVertexArrays(1, &gl.mesh_vao);
    glBindVertexArray(gl.mesh_vao);
    layout_mesh();
    glVertexAttrib4f(1, 1.0f, 1.0f, 1.0f, 1.0f);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Triangles that appear counter-clockwise on screen are the back faces.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    gl.back_buffer_kept = probe_back_buffer_kept(window);
    int depth_bits = 0;
    gl.window_depth = SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth_bits) == 0 && depth_bits > 0;
    gl.target_fb = gl.fbo;
    gl.target_w = 640;
    gl.target_h = 480;
    glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
    glViewport(0, 0, 640, 480);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_looks_init();
    return true;
}

void gl_shutdown() {
    if (!gl.context) return;
    glDeleteVertexArrays(1, &gl.world_vao);
    glDeleteVertexArrays(1, &gl.screen_vao);
    glDeleteVertexArrays(1, &gl.mesh_vao);
    glDeleteBuffers(1, &gl.stream_buffer);
    glDeleteFramebuffers(1, &gl.fbo);
    glDeleteTextures(1, &gl.color_texture);
    glDeleteRenderbuffers(1, &gl.depth_rb);
    gl_looks_shutdown();
    delete_programs();
    SDL_GL_DeleteContext(gl.context);
    gl = GlState{};
}

void gl_clear(bool target, bool depth, uint32_t argb, float z) {
    GLbitfield bits = 0;
    if (target) {
        glClearColor(((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f,
                     (argb & 255) / 255.0f, (argb >> 24) / 255.0f);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glClearDepth(z);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (!bits) return;
    glClear(bits);
    // A scaled picture is black beside the 3-D view. (The whole buffer is cleared first: the
    // software rasteriser clears a whole buffer far faster than a part of it.)
    const PictureTarget& t = picture_target;
    if (!t.original && target) clear_outside(t.view, t.width, t.height);
}

namespace {


// The picture's way into the window of dw x dh drawable pixels, in the bound framebuffer 0:
// the original picture letterboxed (whole multiples with sharp pixels), a scaled one over
// the whole window (copied pixel for pixel at native size). Nothing to do when the frame was
// drawn into the window.
void compose_window(int dw, int dh) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    if (gl.target_fb == 0) return;
    if (!picture_target.original) {
        gl_draw_picture(0, 0, dw, dh, gl.fbo_w != dw || gl.fbo_h != dh);
        return;
    }
    // The largest 4:3 rectangle that fits, centred (the same rule the pointer mapping uses),
    // black beside it.
    Viewport vp = picture_viewport(dw, dh, platform_state.integer_scale);
    clear_outside(vp, dw, dh);
    gl_draw_picture(vp.x, vp.y, vp.w, vp.h, !(platform_state.integer_scale || (vp.w == 640 && vp.h == 480)));
}

// Whether the window's back buffer still holds its pixels after a swap: cleared to a colour,
// swapped, read back (the window shows that near-black colour for one frame at start-up).
bool probe_back_buffer_kept(SDL_Window* window) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(3 / 255.0f, 5 / 255.0f, 7 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    uint32_t pixel = 0;
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &pixel);
    return (pixel & 0xFFFFFF) == 0x030507;
}

}  // namespace

void gl_begin_frame() {
    int dw = 640, dh = 480;
    SDL_GL_GetDrawableSize(gfx.window, &dw, &dh);
    const PictureTarget t = picture_target_for(dw, dh, platform_state.render_scale);
    const PictureTarget& was = picture_target;
    // (A gamma curve is applied on the way into the window, so the frame is drawn apart.)
    const bool into_window = !t.original && gl.window_depth && gl.back_buffer_kept &&
                             t.width == dw && t.height == dh && gfx_gamma() == 0;
    if (!into_window && (t.width != gl.fbo_w || t.height != gl.fbo_h))
        build_framebuffer(t.width, t.height);
    gl.target_fb = into_window ? 0 : gl.fbo;
    gl.target_w = t.width;
    gl.target_h = t.height;
    if (t.width != was.width || t.height != was.height || t.original != was.original ||
        t.view.x != was.view.x || t.view.y != was.view.y || t.view.w != was.view.w ||
        t.view.h != was.view.h || t.scale != was.scale)
        gl.target_serial++;
    picture_target = t;
    glBindFramebuffer(GL_FRAMEBUFFER, gl.target_fb);
    if (t.original) {
        gl_looks_begin_frame(gl.target_fb, 640, 480, 0, 0, 640, 480);
        glViewport(0, 0, 640, 480);
        glLineWidth(1.0f);
        return;
    }
    gl_looks_begin_frame(gl.target_fb, t.width, t.height, t.view.x,
                         t.height - t.view.y - t.view.h, t.view.w, t.view.h);
    gl.target_full = false;
    viewport_on(t.view);
    // Lines as thick as one layout pixel at the target's size.
    float line = float(int(t.scale + 0.5f));
    glLineWidth(line < 1.0f ? 1.0f : line);
}

void gl_present() {
    int dw = 640, dh = 480, ww = 640, wh = 480;
    SDL_GL_GetDrawableSize(gfx.window, &dw, &dh);
    SDL_GetWindowSize(gfx.window, &ww, &wh);
    gl_looks_resolve();
    if (dw <= 0 || dh <= 0) return;
    compose_window(dw, dh);
    SDL_GL_SwapWindow(gfx.window);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.target_fb);
    // Where the 640 x 480 layout lies in the drawable.
    Viewport vp;
    if (picture_target.original) {
        vp = picture_viewport(dw, dh, platform_state.integer_scale);
        glViewport(0, 0, 640, 480);
    } else {
        const Viewport& a = picture_target.area;
        const int64_t tw = gl.target_w, th = gl.target_h;
        vp = Viewport{int(a.x * dw / tw), int(a.y * dh / th), int(a.w * dw / tw),
                      int(a.h * dh / th)};
        gl.target_full = false;
        viewport_on(picture_target.view);
    }
    int x = vp.x, y = vp.y, w = vp.w, h = vp.h;
    // Window coordinates of the picture (the drawable may be larger on high-density screens).
    gfx.view_x = x * ww / dw;
    gfx.view_y = y * wh / dh;
    gfx.view_w = w * ww / dw;
    gfx.view_h = h * wh / dh;
}

void gl_draw_picture(int x, int y, int w, int h, bool smooth) {
    // Nothing of the game's state but the enables is in the way; they are put back after.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (gl.depth_only) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(x, y, w, h);
    glUseProgram(gl.picture_programs[gl_looks_bind_curve() ? 1 : 0]);
    if (gl.last_sampler) glBindSampler(0, 0);
    gl.last_sampler = 0;
    glBindTexture(GL_TEXTURE_2D, gl.color_texture);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(gl.picture_vao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    gl.last_texture = ~0u;
    gl.current_program = -1;
    if (gl.depth_only) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl_apply_state();
}

uint32_t gl_picture_framebuffer() { return gl.fbo; }

void gl_finish() { glFinish(); }

void gl_set_vsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

// Alpha test and fog have no switch in core GL; prepare sends them to the shader instead.
void gl_apply_state() {
    if (gfx.depth_test) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    if (gfx.cull_ccw) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    if (gfx.alpha_blend) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
}

// A depth range of 1 to 1 flattens the depth after clipping, so with GL_LEQUAL it passes only
// where the buffer still holds 1.
void gl_set_depth_far(bool on) { glDepthRange(on ? 1.0 : 0.0, 1.0); }

void gl_set_depth_only(bool on) {
    if (gl.depth_only == on) return;
    gl.depth_only = on;
    GLboolean c = on ? GL_FALSE : GL_TRUE;
    glColorMask(c, c, c, c);
}

void gl_upload_vertex_buffer(VertexBuffer* vb) {
    // The first upload creates the objects and records the layout; later ones only replace the
    // contents, so gl_array stays valid.
    if (!vb->gl_buffer) {
        glGenBuffers(1, &vb->gl_buffer);
        glGenVertexArrays(1, &vb->gl_array);
        glBindVertexArray(vb->gl_array);
        glBindBuffer(GL_ARRAY_BUFFER, vb->gl_buffer);
        layout_world();
    }
    glBindBuffer(GL_ARRAY_BUFFER, vb->gl_buffer);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)vb->vertex_count * 24, vb->vertices, GL_STATIC_DRAW);
}

void gl_release_vertex_buffer(VertexBuffer* vb) {
    if (vb->gl_buffer) glDeleteBuffers(1, &vb->gl_buffer);
    if (vb->gl_array) glDeleteVertexArrays(1, &vb->gl_array);
    // Zeroed names make the next upload create new objects.
    vb->gl_buffer = vb->gl_array = 0;
}

void gl_draw_vertex_buffer(const VertexBuffer* vb, Primitive type, int first, int count) {
    if (!vb->gl_array) return;
    prepare(false);
    // The vertex array already remembers its buffer and layout, so nothing else needs binding.
    glBindVertexArray(vb->gl_array);
    glDrawArrays(gl_mode(type), first, count);
}

void gl_draw_vertex_buffer_runs(const VertexBuffer* vb, const int* first, const int* count,
                                int runs) {
    if (!vb->gl_array) return;
    prepare(false);
    glBindVertexArray(vb->gl_array);
    glMultiDrawArrays(GL_TRIANGLES, first, count, runs);
}

void gl_draw_world(Primitive type, const WorldVertex* v, int count) {
    prepare(false);
    int first = stream(gl.world_vao, v, sizeof(WorldVertex) * count, sizeof(WorldVertex));
    glDrawArrays(gl_mode(type), first, count);
}

void gl_draw_screen(Primitive type, const ScreenVertex* v, int count) {
    prepare(true);
    int first = stream(gl.screen_vao, v, sizeof(ScreenVertex) * count, sizeof(ScreenVertex));
    glDrawArrays(gl_mode(type), first, count);
}

namespace {
// Reads w x h pixels of the bound read framebuffer as ARGB, top row first.
void read_rows(uint32_t* argb, int w, int h) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, argb);
    for (int y = 0; y < h / 2; y++)
        std::swap_ranges(argb + size_t(y) * w, argb + size_t(y + 1) * w,
                         argb + size_t(h - 1 - y) * w);
}

// The viewport the frame's drawing had before the window was composed.
void restore_picture_viewport() {
    glBindFramebuffer(GL_FRAMEBUFFER, gl.target_fb);
    if (picture_target.original) {
        glViewport(0, 0, 640, 480);
        return;
    }
    gl.target_full = false;
    viewport_on(picture_target.view);
}
}  // namespace

bool gl_read_target(uint32_t* argb, int w, int h) {
    if (w != gl.target_w || h != gl.target_h) return false;
    gl_looks_resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, gl.target_fb);
    if (gl.target_fb == 0) glReadBuffer(GL_BACK);
    read_rows(argb, w, h);
    gl_looks_apply_curve(argb, w * h);  // what the screen shows
    return true;
}

bool gl_read_window(uint32_t* argb, int w, int h) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(gfx.window, &dw, &dh);
    if (w != dw || h != dh || w <= 0 || h <= 0) return false;
    gl_looks_resolve();
    // The frame's picture put into the back buffer as gfx_present shows it; the next frame
    // puts it there again before it is swapped.
    compose_window(dw, dh);
    glReadBuffer(GL_BACK);
    read_rows(argb, w, h);
    restore_picture_viewport();
    return true;
}

bool gl_read_pixels(uint32_t* argb) {
    if (!picture_target.original) return false;
    gl_looks_resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, 640, 480, GL_BGRA, GL_UNSIGNED_BYTE, argb);
    // GL's rows run bottom up; the picture's top down.
    for (int y = 0; y < 240; y++) {
        uint32_t* a = argb + y * 640;
        uint32_t* b = argb + (479 - y) * 640;
        std::memcpy(gl.row, a, sizeof gl.row);
        std::memcpy(a, b, sizeof gl.row);
        std::memcpy(b, gl.row, sizeof gl.row);
    }
    // What the screen shows: through the gamma curve when one is chosen.
    gl_looks_apply_curve(argb, 640 * 480);
    return true;
}

// levels holds level_count tightly packed RGBA images, largest first. Returns 0 without a context
// or levels; otherwise the caller owns the texture and frees it with gl_release_texture.
uint32_t gl_create_texture(const uint8_t* const* levels, int width, int height, int level_count,
                           bool generate_rest, int total_levels) {
    if (!gl.context || level_count <= 0) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int w = width, h = height;
    for (int i = 0; i < level_count; i++) {
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, levels[i]);
        // Each level halves both sides but not below 1: 64 x 16, 32 x 8, 16 x 4, 8 x 2, 4 x 1, 2 x
        // 1, 1 x 1.
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    if (total_levels < level_count) total_levels = level_count;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // GL treats a mipmapped texture as incomplete if a level up to this limit is missing, so a
    // chain that stops before 1 x 1 must lower it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, total_levels - 1);
    if (generate_rest && total_levels > level_count) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    total_levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl.last_texture = ~0u;
    return id;
}

void gl_release_texture(uint32_t id) {
    if (!gl.context || !id) return;
    GLuint t = id;
    glDeleteTextures(1, &t);
    // GL may hand the same name to the next texture, and deleting a bound texture unbinds it. A
    // stale cache entry could then make prepare skip a bind it needs.
    gl.last_texture = ~0u;
}

bool gl_read_texture_level(uint32_t id, int level, int w, int h, uint8_t* rgba) {
    if (!gl.context || !id || w <= 0 || h <= 0) return false;
    glBindTexture(GL_TEXTURE_2D, id);
    GLint tw = 0, th = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &tw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &th);
    bool ok = tw == w && th == h;
    if (ok) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    gl.last_texture = ~0u;
    return ok;
}

// A mesh without vertices or indices gets no GL objects, and gl_draw_mesh_range then skips it.
void gl_upload_mesh(Mesh* m) {
    if (!gl.context || m->vertex_count <= 0 || m->index_count <= 0) return;
    if (!m->gl_buffer) {
        glGenBuffers(1, &m->gl_buffer);
        glGenBuffers(1, &m->gl_index_buffer);
        glGenVertexArrays(1, &m->gl_array);
        glBindVertexArray(m->gl_array);
        glBindBuffer(GL_ARRAY_BUFFER, m->gl_buffer);
        layout_mesh();
        // The index buffer binding is stored in the vertex array, so a draw only has to bind the
        // array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->gl_index_buffer);
    }
    // Bound before the index upload, because GL_ELEMENT_ARRAY_BUFFER refers to the buffer of
    // whichever vertex array is bound.
    glBindVertexArray(m->gl_array);
    glBindBuffer(GL_ARRAY_BUFFER, m->gl_buffer);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)m->vertex_count * 20, m->vertices, GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)m->index_count * 4, m->indices,
                 GL_STATIC_DRAW);
}

void gl_release_mesh(Mesh* m) {
    if (gl.context) {
        if (m->gl_buffer) glDeleteBuffers(1, &m->gl_buffer);
        if (m->gl_index_buffer) glDeleteBuffers(1, &m->gl_index_buffer);
        if (m->gl_array) glDeleteVertexArrays(1, &m->gl_array);
    }
    // The names are cleared even without a context, so a later upload starts afresh instead of
    // using dead ones.
    m->gl_buffer = m->gl_index_buffer = m->gl_array = 0;
}

// first_index counts indices, not triangles, and becomes a byte offset at 4 bytes each: 6 gives
// 24. The frame counters are not touched here.
void gl_draw_mesh_range(const Mesh* m, int first_index, int index_count) {
    if (!m->gl_array) return;
    prepare(false);
    glBindVertexArray(m->gl_array);
    glDrawElements(GL_TRIANGLES, index_count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>((uintptr_t)first_index * 4));
}

void gl_draw_mesh_runs(const Mesh* m, const int* first, const int* count, int runs) {
    if (!m->gl_array || runs <= 0) return;
    static const void* offsets[MAX_FAR_TRIANGLES];
    if (runs > MAX_FAR_TRIANGLES) return;
    for (int k = 0; k < runs; k++) offsets[k] = reinterpret_cast<const void*>((uintptr_t)first[k] * 4);
    prepare(false);
    glBindVertexArray(m->gl_array);
    glMultiDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offsets, runs);
}

uint32_t gl_create_blank_texture(int width, int height) {
    if (!gl.context || width <= 0 || height <= 0) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Passing no data leaves the pixels undefined until gl_update_texture fills them; the font
    // code draws only cells it has uploaded.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Nearest filtering suits text drawn one texel per pixel, and keeps neighbouring cells from
    // bleeding in.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.last_texture = ~0u;
    return id;
}

// rgba must hold w * h * 4 bytes without row padding, and the rectangle must lie inside the
// texture.
void gl_update_texture(uint32_t id, int x, int y, int w, int h, const uint8_t* rgba) {
    if (!gl.context || !id || w <= 0 || h <= 0) return;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    gl.last_texture = ~0u;
}

void gl_draw_screen_texture(uint32_t id, Primitive type, const ScreenVertex* v, int count) {
    gl.override_texture = id;
    gl_draw_screen(type, v, count);
    // Cleared right after the draw, or every later draw would use this texture instead of the one
    // in gfx.texture_slot.
    gl.override_texture = 0;
}
