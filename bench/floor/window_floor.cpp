// The memory floor of the windowed game: what SDL's video, the game's window and an OpenGL
// context cost before the game holds anything of its own. It opens the window and context
// the way the game does (same SDL flags, GL attributes and rasteriser thread choice) and
// presents a number of cleared frames; with --draw it also builds one small shader program
// and draws one triangle a frame, which is what any drawing costs a driver that compiles
// shaders. It writes its peak and final resident memory as JSON.
//
//   window_floor [--draw] [--frames N] OUT.json
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/window.h"
#include "render/gfx.h"

namespace {

const char* VERTEX = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
void main() { gl_Position = vec4(a_pos, 0.0, 1.0); }
)";
const char* FRAGMENT = R"(#version 330 core
out vec4 o_color;
void main() { o_color = vec4(1.0, 0.5, 0.25, 1.0); }
)";

GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    return ok ? s : 0;
}

// One program and one triangle in a buffer; false when the driver refuses them.
bool build_triangle() {
    GLuint vs = compile(GL_VERTEX_SHADER, VERTEX), fs = compile(GL_FRAGMENT_SHADER, FRAGMENT);
    if (!vs || !fs) return false;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    glReleaseShaderCompiler();  // as the game does once its program is built
    if (!ok) return false;
    glUseProgram(program);
    const float corners[6] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    return true;
}

double resident_mib() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0.0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    bool draw = false;
    int frames = 60;
    const char* out = nullptr;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--draw")) draw = true;
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else out = argv[i];
    }
    if (!out || frames < 1) {
        std::fprintf(stderr, "usage: window_floor [--draw] [--frames N] OUT.json\n");
        return 2;
    }
    if (!create_window(0, 1, gfx_window_flags())) {
        std::fprintf(stderr, "window_floor: no window: %s\n", SDL_GetError());
        return 1;
    }
    gfx_set_window_attributes();
    SDL_GLContext context = SDL_GL_CreateContext(platform_state.window);
    if (!context || SDL_GL_MakeCurrent(platform_state.window, context) != 0) {
        std::fprintf(stderr, "window_floor: no GL context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    if (draw && !build_triangle()) {
        std::fprintf(stderr, "window_floor: the driver refused the triangle's program\n");
        return 1;
    }
    for (int i = 0; i < frames; i++) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.06f, 0.06f, 0.06f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (draw) glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(platform_state.window);
    }
    glFinish();
    double now = resident_mib();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    FILE* f = std::fopen(out, "w");
    if (!f) return 1;
    std::fprintf(f, "{\"draw\":%s,\"frames\":%d,\"peak_rss_mib\":%.2f,\"rss_mib\":%.2f}\n",
                 draw ? "true" : "false", frames, double(u.ru_maxrss) / 1024.0, now);
    SDL_GL_DeleteContext(context);
    destroy_window();
    SDL_Quit();
    return std::fclose(f) == 0 ? 0 : 1;
}
