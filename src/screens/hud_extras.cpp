#include "screens/hud_extras.h"

#include <cmath>
#include <cstdio>

#include "actors/human.h"
#include "core/config.h"
#include "core/shell.h"
#include "screens/front.h"
#include "core/slots.h"
#include "mission/mission.h"
#include "render/draw2d.h"
#include "screens/hud.h"
#include "screens/wide_layout.h"

namespace {

constexpr uint32_t argb(int a, int r, int g, int b) {
    return (uint32_t(a & 255) << 24) | (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) |
           uint32_t(b & 255);
}

// The last hit the marker points to: its direction (degrees, as hit_direction) and the frame
// counter when it came. Front-end memory only: the world clears its hit_direction once the
// hit's frame is shown. While paused the frame counter stands, and the marker with it.
struct LastHit {
    int direction = -180;
    int frame = 0;
    int player = -1;
};
LastHit last_hit;
constexpr int MARKER_FRAMES = 60;  // about two seconds
constexpr float MARKER_RADIUS = 70.0f;

void note_hit(const Human& p) {
    if (p.hit_direction == -180) return;
    last_hit.direction = p.hit_direction;
    last_hit.frame = int(run.frame_counter);
    last_hit.player = mission_state.player_index;
}

// A wedge on the ring round the picture's centre, pointing out toward the hit; red, fading.
void draw_hit_marker(const Human& p) {
    int age = int(run.frame_counter) - last_hit.frame;
    if (last_hit.direction == -180 || last_hit.player != mission_state.player_index || age < 0 ||
        age >= MARKER_FRAMES)
        return;
    // Turning right adds to the yaw: a hit from the right has a positive angle to the view.
    float rel = float(last_hit.direction) * 0.017453292f - p.yaw;
    float s = std::sin(rel), c = std::cos(rel);
    int alpha = 230 - 180 * age / MARKER_FRAMES;
    uint32_t colour = argb(alpha, 255, 40, 30);
    // Tip outside the ring, base 24 pixels further in, 20 wide.
    const float cx = 320, cy = 240;
    float tx = cx + s * (MARKER_RADIUS + 16), ty = cy - c * (MARKER_RADIUS + 16);
    float bx = cx + s * (MARKER_RADIUS - 8), by = cy - c * (MARKER_RADIUS - 8);
    float px = c * 10, py = s * 10;  // across the direction
    for (float k = -1; k <= 1.01f; k += 0.125f) draw_line(tx, ty, bx + px * k, by + py * k, colour);
}

}  // namespace

int hit_flash_alpha(int hud_extras) { return hud_extras & HUD_EXTRA_SOFT_FLASH ? 70 : 200; }

void draw_hit_flash() {
    fill_picture(255, 0, 0, uint8_t(hit_flash_alpha(config.hud_extras)));
}

void draw_hud_extras(const Human& p) {
    const int extras = config.hud_extras;
    note_hit(p);
    if (extras & HUD_EXTRA_HIT_MARKER) draw_hit_marker(p);
    if (extras & HUD_EXTRA_HOSTILES_LEFT) {
        char text[32];
        std::snprintf(text, sizeof text, "HOSTILES %d", hostiles_left());
        draw_text_right(text, TEX_FONT_ATLAS, from_right(637), from_top(27), 12, 16, argb(130, 0, 0, 0));
        draw_text_right(text, TEX_FONT_ATLAS, from_right(635), from_top(25), 12, 16, argb(230, 255, 220, 120));
    }
    if ((extras & HUD_EXTRA_HIT_POINTS) && front.hud_mode != 2) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", p.hit_points < 0 ? 0 : p.hit_points);
        uint32_t h = health_colour(p.hit_points);
        // Right of the STATE panel in the full HUD (its nine frame pieces of 32 end at 303),
        // of the weapon's box in the slim one.
        if (front.hud_mode == 0)
            draw_text_left(text, TEX_FONT_ATLAS, from_left(308), from_bottom(437), 14, 20, h);
        else
            draw_text_left(text, TEX_FONT_ATLAS, from_left(236), from_bottom(452), 14, 20, h);
    }
}

void draw_mission_message_text(const char* text, bool dim) {
    if (config.hud_extras & HUD_EXTRA_OUTLINED_MESSAGES) {
        const uint32_t outline = dim ? 0x78000000u : 0xE6000000u;
        static const int OFFSETS[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                          {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        for (const auto& o : OFFSETS)
            draw_font_text_centered(text, float(0 + o[0]), float(640 + o[0]), float(340 + o[1]),
                                    outline, 0);
    } else {
        draw_font_text_centered(text, 1, 641, 341, dim ? 0x64000000u : 0xC8000000u, 0);
    }
    draw_font_text_centered(text, 0, 640, 340, dim ? 0x82FFFFFFu : 0xFFFFFFFFu, 0);
}
