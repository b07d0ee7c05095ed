#pragma once
// Pictures made for the maps and missions: block textures drawn by code from their file
// names, and briefing images drawn from the compiled map and points.
#include <cstdint>
#include <string>
#include <vector>

#include "authoring/compile.h"

struct ContentImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3, top row first
    void set(int x, int y, int r, int g, int b);
    void blend(int x, int y, int r, int g, int b, float a);
};

// Draws the block texture named by a file name such as "brick_red.bmp": the part before the
// first '_' picks the pattern (concrete, brick, metal, wood, tiles, grass, sand, snow,
// asphalt, glass, ...), the rest a tint. Returns 0 for an unknown pattern.
int make_block_texture(const std::string& file_name, ContentImage& out);

// Overhead view of a map with the mission's points marked.
void make_briefing_map(const CompiledMap& map, const CompiledMission& mission,
                       const ContentImage* textures, bool zoom_on_objective, ContentImage& out);

// 24-bit uncompressed BMP, with its lower mip levels beside it (write_bmp). Returns 1 on
// success.
int write_content_bmp(const std::string& path, const ContentImage& img);
