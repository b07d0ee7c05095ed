#pragma once
// A small software renderer with the game's drawing conventions (row-vector transforms,
// left-handed view and projection, counter-clockwise triangles culled, alpha test > 1),
// so the data pack can be looked at and checked without a graphics device.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "pack_reader.h"

struct Canvas {
    int w, h;
    std::vector<uint32_t> argb;
    std::vector<float> depth;
    glm::mat4 view, projection;
    Canvas(int width, int height, uint32_t clear);
    void clear_depth();
};

// Draws a mesh with a texture (null: white) under the world matrix; returns the number of
// pixels written.
int draw_mesh(Canvas& c, const PackMesh& m, const Picture* tex, const glm::mat4& world);
// The game's draw_mesh placement: scale, then yaw/pitch/roll, then move.
glm::mat4 mesh_world(float x, float y, float z, float pitch, float yaw, float roll, float scale);
// A screen rectangle from a texture part (u0, v0)-(u1, v1), colour modulated, alpha blended.
void draw_quad(Canvas& c, float x0, float y0, float x1, float y1, const Picture* tex, float u0, float v0,
               float u1, float v1, uint32_t argb);
void fill_quad(Canvas& c, float x0, float y0, float x1, float y1, uint32_t argb);
// The bitmap-font text of the game: code c from cell (c % 16, c / 16), cell inset 0.0005.
void draw_text(Canvas& c, const Picture& atlas, const char* text, float x, float y, float w, float h, uint32_t argb);
bool save_canvas_bmp(const Canvas& c, const std::string& path);
