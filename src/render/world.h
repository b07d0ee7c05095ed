#pragma once
// Drawing of the 3-D world: the frame, the view, the sky, the blocks and every model.
#include <cstdint>

// Fog colour (red, green, blue) of the playing view by sky number; other numbers fog black.
constexpr int FOG_COLOUR_COUNT = 6;
extern const uint8_t FOG_COLOURS[FOG_COLOUR_COUNT][3];
// Mesh slot of the legs by animation frame: 0 standing, 1..12 running, 13..20 walking.
constexpr int LEG_FRAME_COUNT = 21;
extern const int8_t LEG_MESHES[LEG_FRAME_COUNT];

// What draw_frame draws: which scene of the world (none behind the briefing and the result;
// the blocks and humans behind the mission list; the opening's scene; the mission played),
// the sky of the mission played (its fog colour, and whether the sky is drawn), and the 2-D
// pass over it, which the screens layer gives (screens/hud.h).
enum class SceneView : uint8_t { None, ListDemo, Opening, Play };
struct FrameView {
    SceneView scene;
    int sky_number;
    void (*screen)();  // nullptr: no 2-D pass
};

// Fog colour (ARGB) that draw_frame uses for a view.
uint32_t frame_fog_colour(const FrameView& view);
// Vertical field of view (radians) that draw_frame uses: narrower through a scope.
float frame_field_of_view();

void draw_frame(const FrameView& view);
void set_view();
void draw_mesh(float x, float y, float z, float pitch, float yaw, float roll, float scale,
               int texture_slot, int mesh_slot);
void draw_mesh_untextured(float x, float y, float z, float pitch, float yaw, float roll,
                          float scale, int mesh_slot);
void draw_sky();
// The sky drawn after the blocks and humans at the far plane, where they left the picture empty.
void draw_sky_behind();
void draw_blocks();
void draw_humans();
void draw_bullets();
void draw_pickups();
void draw_grenades();
void draw_articles();
