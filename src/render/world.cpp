#include "render/world.h"

#include "actors/actors.h"
#include "shots/shots.h"
#include "core/angles.h"
#include "core/config.h"
#include "core/constants.h"
#include "core/matrix.h"
#include "core/shell.h"
#include "core/slots.h"
#include "map/block_map.h"
#include "mission/mission.h"
#include "render/device.h"
#include "render/effects.h"
#include "render/field_of_view.h"
#include "render/gfx.h"
#include "render/looks.h"
#include "render/picture_target.h"
#include "render/smooth_motion.h"
#include "render/visibility.h"

const uint8_t FOG_COLOURS[FOG_COLOUR_COUNT][3] = {
    {15, 15, 15}, {60, 90, 80}, {25, 25, 30}, {10, 20, 30}, {30, 10, 10}, {90, 55, 40},
};

// Every odd running or walking frame is an in-between mesh, so each cycle alternates key
// frames and midpoints.
const int8_t LEG_MESHES[LEG_FRAME_COUNT] = {
    1,                                              // standing
    56, 2, 51, 3, 52, 4, 53, 5, 54, 6, 55, 7,       // running
    50, 17, 47, 18, 48, 19, 49, 20,                 // walking
};

namespace {
constexpr uint32_t CLEAR_COLOUR = 0xFF0F0F0F;
constexpr uint32_t MENU_FOG_COLOUR = 0xFF0A0A0A;
constexpr float FOG_START = 5.0f;
constexpr float FOG_END = 70.0f;
constexpr float SHOULDER_HEIGHT = 1.6f;
constexpr float HUMAN_SCALE = 0.9f;

bool drawing_own_view(int index) {
    return mission_state.first_person == 1 && index == mission_state.player_index;
}

// Blocks and meshes are drawn with opaque vertex colours: with an opaque texture (or none)
// blending and the alpha test would change no pixel, and drawing without them is cheaper.
bool texture_solid(int t) { return !texture_loaded(t) || texture_opaque(t); }

// Between solid_meshes_begin and solid_meshes_end, meshes with such a texture are drawn
// without them, so the rasteriser tests depth before it shades (no discard) and blends
// nothing; the others with the blending the caller had set, restored at the end.
struct SolidMeshes {
    bool on;
    bool blend, test;  // the caller's
};
SolidMeshes solid_meshes;

void solid_meshes_begin() { solid_meshes = SolidMeshes{true, gfx.alpha_blend, gfx.alpha_test}; }

void set_blending(bool blend, bool test) {
    if (gfx.alpha_blend != blend) gfx_set_alpha_blend(blend);
    if (gfx.alpha_test != test) gfx_set_alpha_test(test);
}

void solid_meshes_end() {
    set_blending(solid_meshes.blend, solid_meshes.test);
    solid_meshes.on = false;
}

unsigned depth_pass_textures();

// Width over height of the 3-D view drawn (render/picture_target.h).
float picture_aspect() { return picture_view_aspect(picture_target); }

void blending_for_mesh() {
    if (!solid_meshes.on) return;
    bool solid = texture_solid(gfx.texture_slot);
    set_blending(solid_meshes.blend && !solid, solid_meshes.test && !solid);
}

}  // namespace

uint32_t frame_fog_colour(const FrameView& view) {
    if (view.scene != SceneView::Play) return MENU_FOG_COLOUR;
    int s = view.sky_number;
    if (s < 0 || s >= FOG_COLOUR_COUNT) return 0xFF000000;
    return 0xFF000000u | (uint32_t)FOG_COLOURS[s][0] << 16 | (uint32_t)FOG_COLOURS[s][1] << 8 |
           FOG_COLOURS[s][2];
}

float frame_field_of_view() {
    int scope = 0;
    int p = mission_state.player_index;
    if (mission_state.scope_on == 1 && mission_state.first_person == 1 && p >= 0 && p < MAX_HUMANS) {
        const Human& h = actor_pools.humans[p];
        scope = weapon_spec_of(h.weapon[h.slot == 1 ? 1 : 0]).scope;
    }
    return field_of_view_y(config.field_of_view, scope);
}

void draw_frame(const FrameView& view) {
    gfx_begin_frame();
    gfx_clear(true, true, CLEAR_COLOUR, 1.0f);
    gfx_set_fog(true);
    gfx_set_fog_params(FOG_START, FOG_END, frame_fog_colour(view));
    ViewShape shape = widened_view(frame_field_of_view(), picture_aspect());
    gfx_set_projection(matrix_perspective_fov_lh(shape.fov_y, shape.aspect, 0.1f, 80.0f));
    set_view();
    visibility_begin(depth_pass_textures());

    switch (view.scene) {
    case SceneView::ListDemo:
        draw_blocks();
        solid_meshes_begin();
        draw_humans();
        solid_meshes_end();
        break;
    case SceneView::Opening:
        gfx_set_fog(false);
        draw_blocks();
        solid_meshes_begin();
        draw_humans();
        draw_sky_behind();
        draw_bullets();
        draw_pickups();
        solid_meshes_end();
        if (config.effects != 0) draw_decals();
        draw_particles();
        break;
    case SceneView::Play:
        draw_blocks();
        solid_meshes_begin();
        draw_humans();
        if (view.sky_number != 0) {
            gfx_set_fog(false);
            draw_sky_behind();
            gfx_set_fog(true);
        }
        draw_grenades();
        draw_bullets();
        draw_pickups();
        draw_articles();
        solid_meshes_end();
        if (config.effects != 0) draw_decals();
        draw_particles();
        break;
    case SceneView::None:
        break;
    }
    visibility_end();
    gfx_end_world();  // the 2-D layer goes onto the resolved picture
    gfx_set_fog(false);
    if (view.screen) view.screen();
    gfx_end_frame();
    gfx_present();
}

void set_view() {
    const Camera& c = drawn_camera();
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
    rotate_vec(&forward, c.roll, c.pitch, c.yaw);
    rotate_vec(&up, c.roll, c.pitch, c.yaw);
    Vec3 eye{c.x, c.y, c.z};
    gfx_set_view(matrix_look_at_lh(eye, eye + forward, up));
}

namespace {
// may_cull: the mesh lies where it is drawn (not moved to the far plane), so what the view
// cannot show of it may be left out.
void draw_mesh_placed(float x, float y, float z, float pitch, float yaw, float roll, float scale,
                      int mesh_slot, bool may_cull) {
    int subsets = mesh_subset_count(mesh_slot);
    if (subsets <= 0) return;
    blending_for_mesh();
    glm::mat4 world = matrix_multiply(matrix_scaling(scale, scale, scale),
                                      matrix_rotation_yaw_pitch_roll(yaw, pitch, roll));
    world = matrix_multiply(world, matrix_translation(x, y, z));
    gfx_set_world(world);
    if (may_cull && !visibility_mesh_shows(mesh_slot, world)) return;
    for (int s = 0; s < subsets; s++) draw_mesh_subset(mesh_slot, s);
}
}  // namespace

void draw_mesh_untextured(float x, float y, float z, float pitch, float yaw, float roll,
                          float scale, int mesh_slot) {
    draw_mesh_placed(x, y, z, pitch, yaw, roll, scale, mesh_slot, true);
}

void draw_mesh(float x, float y, float z, float pitch, float yaw, float roll, float scale,
               int texture_slot, int mesh_slot) {
    gfx_set_texture(texture_slot);
    draw_mesh_untextured(x, y, z, pitch, yaw, roll, scale, mesh_slot);
}

// Each range of the sky mesh less, at the far plane, the triangles wholly behind an occluder.
void draw_sky() {
    int subsets = mesh_subset_count(MESH_SKY);
    if (subsets <= 0) return;
    const Camera& c = drawn_camera();
    gfx_set_texture(TEX_SKY);
    blending_for_mesh();
    glm::mat4 world = matrix_multiply(matrix_scaling(20.0f, 20.0f, 20.0f),
                                      matrix_rotation_yaw_pitch_roll(0, 0, 0));
    world = matrix_multiply(world, matrix_translation(c.x, c.y, c.z));
    gfx_set_world(world);
    static int first[MAX_FAR_TRIANGLES / 2 + 1], count[MAX_FAR_TRIANGLES / 2 + 1];
    const Mesh& m = device_state.mesh_table[MESH_SKY];
    for (int s = 0; s < subsets; s++) {
        for (int i = 0; i < m.range_count; i++) {
            const MeshRange& r = m.ranges[i];
            if (r.subset != s || r.index_count <= 0) continue;
            int runs = visibility_far_runs(MESH_SKY, r.first_index, r.index_count, world, first, count);
            draw_mesh_index_runs(MESH_SKY, first, count, runs);
        }
    }
}

// The sky after the opaque world, at the far plane: it fills only the pixels the blocks and
// humans left, instead of the whole picture being drawn twice. What blends (bullets, pickups,
// decals, particles) comes after it, over the sky as before.
void draw_sky_behind() {
    gfx_set_depth_far(true);
    draw_sky();
    // Must be undone, or everything drawn later would also land at the far plane.
    gfx_set_depth_far(false);
}

namespace {
bool block_texture_drawn(int t) { return loaded_map.vertex_buffer[t] >= 0 && loaded_map.face_count[t] > 0; }

// The faces of texture t the view may show, in the buffer's order, in one draw.
void draw_block_texture(int t) {
    static int first[MAX_FACE_RUNS], count[MAX_FACE_RUNS];
    int runs = visibility_block_runs(t, first, count);
    gfx_draw_vertex_buffer_runs(loaded_map.vertex_buffer[t], first, count, runs);
}

// The textures draw_blocks_depth draws, one bit each.
unsigned depth_pass_textures() {
    unsigned mask = 0;
    for (int t = 0; t < BLOCK_TEXTURES; t++) {
        if (!block_texture_drawn(t)) continue;
        if (!texture_solid(t)) break;
        mask |= 1u << t;
    }
    return mask;
}

// The depth pass: the solid block textures drawn before the first one that is not solid
// write the depth buffer first. Their colour pass then shades only each pixel's nearest
// fragment, and the rasteriser rejects everything behind them before shading it (the sky
// at the far plane too). The picture is the one the colour pass alone gives: with the
// less-or-equal test the fragments left are those at the nearest depth, the last of them
// drawn wins as before, and what follows meets the same depth buffer.
void draw_blocks_depth() {
    gfx_set_depth_only(true);
    unsigned mask = depth_pass_textures();
    for (int t = 0; t < BLOCK_TEXTURES; t++)
        if (mask >> t & 1) draw_block_texture(t);
    gfx_set_depth_only(false);
}
}  // namespace

void draw_blocks() {
    gfx_set_world(matrix_scaling(MAP_SCALE, MAP_SCALE, MAP_SCALE));
    bool blend = gfx.alpha_blend, test = gfx.alpha_test;
    set_blending(false, false);
    draw_blocks_depth();
    for (int t = 0; t < BLOCK_TEXTURES; t++) {
        if (!block_texture_drawn(t)) continue;
        gfx_set_texture(t);
        bool solid = texture_solid(t);
        set_blending(blend && !solid, test && !solid);
        draw_block_texture(t);
    }
    set_blending(blend, test);
}

void draw_humans() {
    for (int i = 0; i < MAX_HUMANS; i++) {
        const Human& h = actor_pools.humans[i];
        if (h.state == HUMAN_FREE) continue;
        bool own_view = drawing_own_view(i);
        if (own_view && viewer.show_own_body == 0) continue;

        // Body, legs and arms share the skin; without one the texture set last stays.
        const HumanType& type = human_type_of(h.type);
        if (type.skin >= 0 && type.skin < SKIN_COUNT) {
            int s = skins.texture_slot[type.skin];
            if (s != -1) gfx_set_texture(s);
        }
        const HumanPose p = drawn_human(i);
        if (!own_view) {
            draw_mesh_untextured(p.x, p.y - 0.02f, p.z, p.tilt, p.yaw + PI, 0, HUMAN_SCALE,
                                 type.body_model);
            int frame = (p.anim_frame >= 0 && p.anim_frame < LEG_FRAME_COUNT) ? p.anim_frame : 0;
            draw_mesh_untextured(p.x, p.y, p.z, p.tilt, p.legs_yaw + PI, 0, HUMAN_SCALE,
                                 LEG_MESHES[frame]);
        }

        int weapon = h.weapon[h.slot == 1 ? 1 : 0];
        const WeaponSpec& w = weapon_spec_of(weapon);
        Vec3 shoulder{0, SHOULDER_HEIGHT, 0};
        rotate_vec(&shoulder, 0, p.tilt, p.yaw);
        float arm_angle = p.pitch + p.arm_pitch + p.tilt;
        draw_mesh_untextured(p.x + shoulder.x, p.y + shoulder.y, p.z + shoulder.z, arm_angle,
                             p.yaw + PI, 0, HUMAN_SCALE, w.arms_model);

        if (weapon == WEAPON_NONE) continue;
        Vec3 hand{w.hand_offset[0] * 0.01f, w.hand_offset[1] * 0.01f, w.hand_offset[2] * 0.01f};
        rotate_vec(&hand, 0, p.pitch + p.arm_pitch, 0);
        hand.y += SHOULDER_HEIGHT;
        rotate_vec(&hand, 0, p.tilt, p.yaw);
        draw_mesh(p.x + hand.x, p.y + hand.y, p.z + hand.z, arm_angle, p.yaw + PI, 0,
                  w.model_scale * 0.01f, w.texture, w.model);
    }
}

void draw_bullets() {
    gfx_set_texture(TEX_BULLET);
    for (int i = 0; i < MAX_BULLETS; i++) {
        if (shot.bullets[i].life == 0) continue;
        const ItemPose b = drawn_bullet(i);
        draw_mesh_untextured(b.x, b.y, b.z, b.tilt, b.turn + PI, 0, 0.1f, MESH_BULLET);
    }
}

void draw_pickups() {
    for (int i = 0; i < MAX_PICKUPS; i++) {
        const WeaponPickup& p = actor_pools.pickups[i];
        if (p.weapon == WEAPON_NONE) continue;
        const WeaponSpec& w = weapon_spec_of(p.weapon);
        const ItemPose at = drawn_pickup(i);
        draw_mesh(at.x, at.y, at.z, 0, at.turn, 1.570796f, w.model_scale * 0.01f, w.texture,
                  w.model);
    }
}

void draw_grenades() {
    const WeaponSpec& w = weapon_spec_of(WEAPON_GRENADE);
    for (int i = 0; i < MAX_GRENADES; i++) {
        if (actor_pools.grenades[i].active == 0) continue;
        const ItemPose g = drawn_grenade(i);
        draw_mesh(g.x, g.y, g.z, 0, g.turn, 1.570796f, w.model_scale * 0.01f, w.texture, w.model);
    }
}

void draw_articles() {
    for (int i = 0; i < MAX_ARTICLES; i++) {
        const Article& a = actor_pools.articles[i];
        if (a.hit_points == 0) continue;
        if (a.type < 0 || a.type >= ARTICLE_TYPE_COUNT) continue;
        const ArticleType& t = ARTICLE_TYPES[a.type];
        const ItemPose at = drawn_article(i);
        draw_mesh(at.x, at.y, at.z, at.tilt, at.turn, 0, 0.5f, t.texture, t.mesh);
    }
}
