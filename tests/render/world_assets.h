#pragma once
// Small test assets for the world-drawing tests, written as files and loaded through the
// device like the game's own: .x meshes (a soldier's body, legs in running and walking
// frames, arm poses, a rifle, a pistol, a grenade, the sky box, a bullet, props) and PNG
// textures (block surfaces, a skin, weapon finishes, sky, effect sprites).
#include <cstdint>
#include <string>

#include "core/vec3.h"

namespace assets {

// Colours the test pictures are checked for (dominant colour of each texture region).
constexpr uint32_t WALL_RGB = 0xB4AA96;
constexpr uint32_t PLAIN_RGB = 0xB4AA96;  // one colour, for measuring shade and fog
constexpr uint32_t FLOOR_RGB = 0x6E5A46;
constexpr uint32_t UNIFORM_RGB = 0x4E5C32;
constexpr uint32_t FACE_RGB = 0xDCAA82;
constexpr uint32_t HELMET_RGB = 0x2E3A24;
constexpr uint32_t METAL_RGB = 0x2A2A30;
constexpr uint32_t WOOD_RGB = 0x7A4622;
constexpr uint32_t SKY_TOP_RGB = 0x3C64B4;
constexpr uint32_t BULLET_RGB = 0xFFE070;
constexpr uint32_t BLOOD_RGB = 0xA00000;
constexpr uint32_t FLASH_RGB = 0xFFD040;
constexpr uint32_t SMOKE_RGB = 0xC8C8C8;
constexpr uint32_t BOX_RGB = 0xB08850;
constexpr uint32_t CONE_RGB = 0xFF6010;

// Texture slots the tests fill (those of the game where one exists).
constexpr int WALL_TEXTURE = 0;
constexpr int FLOOR_TEXTURE = 1;
constexpr int PLAIN_TEXTURE = 2;
constexpr int SKIN_TEXTURE = 20;

// Writes every asset into dir (created when missing) and loads it into the texture and mesh
// slots the game uses for it; the in-between leg meshes are built as at start-up.
// Returns false when a file could not be written or a slot stayed empty.
bool write_and_load(const std::string& dir);

}  // namespace assets
