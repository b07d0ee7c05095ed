/*
 * Turns the simulation's global state into JSON without changing it. The record functions write
 * one human, bullet, grenade, pickup, article or noise as an object with its pool slot as "index";
 * they do not test whether the slot is in use, so the caller skips free ones. world_dump_json does
 * that over the pools, adds camera, mission and view state, and puts digests from bytes_digest in
 * place of the large loaded tables. Key names and the order inside unnamed rows are the output
 * format, so changing them changes what a reader of a dump gets.
 */
#include "inspect/world_dump.h"

#include "actors/actors.h"
#include "core/captions.h"
#include "core/config.h"
#include "core/effects.h"
#include "core/random.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/points.h"
#include "mission/mission.h"

using nlohmann::json;

namespace {

// nlohmann::json makes an object of a braced list when its items are pairs that start with a
// string, and an array otherwise, so three numbers give [x, y, z].
json vec_json(const Vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace

json human_json(int slot, const Human& h) {
    // Without a "fire_latch" key a reader takes the latch from the CTRL_FIRE bit in "controls":
    // latch 1 with the bit clear is written, latch 1 with the bit set is left out.
    json j = {{"index", slot},
            {"x", h.x}, {"y", h.y}, {"z", h.z},
            {"yaw", h.yaw}, {"tilt", h.tilt}, {"pitch", h.pitch}, {"arm_pitch", h.arm_pitch},
            {"legs_yaw", h.legs_yaw},
            {"vx", h.vx}, {"vy", h.vy}, {"vz", h.vz},
            {"yaw_speed", h.yaw_speed}, {"pitch_speed", h.pitch_speed},
            {"anim_frame", h.anim_frame}, {"anim_step", h.anim_step}, {"move_mode", h.move_mode},
            {"state", h.state}, {"state_timer", h.state_timer},
            {"type", h.type}, {"team", h.team}, {"hit_points", h.hit_points},
            {"slot", h.slot}, {"fire_delay", h.fire_delay}, {"spread", h.spread},
            {"move_spread", h.move_spread},
            {"weapon", {h.weapon[0], h.weapon[1]}},
            {"rounds", {h.rounds[0], h.rounds[1]}},
            {"spare", {h.spare[0], h.spare[1]}},
            {"controls", h.controls}, {"ai_level", h.ai_level}, {"ai_point", h.ai_point},
            {"hit_direction", h.hit_direction}};
    // After a human's update the trigger's latch is what its fire bit says, unless the bit was
    // taken out for a trigger still held: only then is the latch written.
    if ((h.fire_latch != 0) != ((h.controls & CTRL_FIRE) != 0)) j["fire_latch"] = h.fire_latch;
    return j;
}

json bullet_json(int i, const Bullet& b) {
    return {{"index", i}, {"x", b.x}, {"y", b.y}, {"z", b.z}, {"yaw", b.yaw},
            {"pitch", b.pitch}, {"speed", b.speed}, {"life", b.life},
            {"power", b.power}, {"penetrations", b.penetrations},
            {"last_hit", b.last_hit}, {"team", b.team},
            {"stat_kind", b.stat_kind}};
}

json grenade_json(int i, const Grenade& g) {
    return {{"index", i}, {"x", g.x}, {"y", g.y}, {"z", g.z}, {"vx", g.vx},
            {"vy", g.vy}, {"vz", g.vz}, {"angle", g.angle},
            {"active", g.active}, {"fuse", g.fuse},
            {"from_player", g.from_player}};
}

json pickup_json(int i, const WeaponPickup& p) {
    return {{"index", i}, {"x", p.x}, {"y", p.y}, {"z", p.z},
            {"angle", p.angle}, {"vx", p.vx}, {"vy", p.vy}, {"vz", p.vz},
            {"weapon", p.weapon}, {"rounds", p.rounds}, {"spare", p.spare},
            {"falling", p.falling}};
}

json article_json(int i, const Article& a) {
    return {{"index", i}, {"x", a.x}, {"y", a.y}, {"z", a.z},
            {"tilt", a.tilt}, {"angle", a.angle}, {"vx", a.vx},
            {"vy", a.vy}, {"vz", a.vz}, {"spin_tilt", a.spin_tilt},
            {"spin_angle", a.spin_angle}, {"hit_points", a.hit_points},
            {"type", a.type}};
}

json noise_json(int i, const NoiseEvent& n) {
    return {{"index", i}, {"x", n.x}, {"y", n.y}, {"z", n.z},
            {"radius", n.radius}, {"source", n.source}};
}

// A single record with no slot, so it has no "index" and its callers store it under "stats"
// directly and not in a list.
json stats_json(const MissionStats& s) {
    return {{"rounds_fired", s.rounds_fired},
            {"rounds_on_target", s.rounds_on_target},
            {"pellet_hits", s.pellet_hits},
            {"headshots", s.headshots},
            {"pellet_headshots", s.pellet_headshots},
            {"kills", s.kills}};
}

// frame is just copied into the output. The state is whatever the globals hold at the call, so the
// call belongs after the step it is meant to show.
json world_dump_json(int frame) {
    // Started as arrays because a default json is null: a pool with nothing in use has to come out
    // as [] and not as null.
    json humans = json::array(), ai = json::array(), bullets = json::array(),
         grenades = json::array(), pickups = json::array(), articles = json::array(),
         noises = json::array(), particles = json::array(), order = json::array(),
         decals = json::array(), captions = json::array(), slides = json::array();
    for (int i = 0; i < MAX_HUMANS; ++i) {
        if (actor_pools.humans[i].state != HUMAN_FREE) humans.push_back(human_json(i, actor_pools.humans[i]));
        // AI slots and slide timers are written for free humans as well, so the position in those
        // two lists is the slot number. "humans" skips free slots and relies on "index" instead.
        const AiSlot& s = ai_pool.ai[i];
        // A row without names, where the position carries the meaning: state is item 0 and last_z
        // item 9. A field put in the middle would shift those behind it.
        ai.push_back({s.state, s.target, s.wait, s.alert_time, s.return_time, s.post_x, s.post_z,
                      s.last_x, s.last_y, s.last_z});
        slides.push_back(actor_pools.slide_timer[i]);
    }
    for (int i = 0; i < MAX_BULLETS; ++i)
        if (shot.bullets[i].life != 0) bullets.push_back(bullet_json(i, shot.bullets[i]));
    for (int i = 0; i < MAX_GRENADES; ++i)
        if (actor_pools.grenades[i].active != 0) grenades.push_back(grenade_json(i, actor_pools.grenades[i]));
    for (int i = 0; i < MAX_PICKUPS; ++i)
        if (actor_pools.pickups[i].weapon != WEAPON_NONE) pickups.push_back(pickup_json(i, actor_pools.pickups[i]));
    for (int i = 0; i < MAX_ARTICLES; ++i)
        if (actor_pools.articles[i].hit_points != 0) articles.push_back(article_json(i, actor_pools.articles[i]));
    for (int i = 0; i < MAX_NOISES; ++i)
        if (shot.noises[i].source != 0) noises.push_back(noise_json(i, shot.noises[i]));
    for (int i = 0; i < MAX_PARTICLES; ++i) {
        const Particle& p = effect_pools.particles[i];
        if (p.life == 0) continue;
        // Free particles are skipped, so the row has to start with its slot i for particle_order
        // to be matched against it.
        particles.push_back({i, p.x, p.y, p.z, p.angle, p.size, p.shade, p.alpha, p.vx, p.vy,
                             p.vz, p.gravity, p.spin, p.growth, p.shade_change, p.alpha_change,
                             p.life, p.texture});
    }
    // The order list ends with a negative entry and so needs one place more than there are
    // particles, hence the <=. The end mark is written too, and what lies behind it is left out:
    // 4, 2, -1, 7 gives 4, 2, -1.
    for (int i = 0; i <= MAX_PARTICLES; ++i) {
        order.push_back(effect_pools.particle_order[i]);
        if (effect_pools.particle_order[i] < 0) break;
    }
    for (int i = 0; i < MAX_DECALS; ++i) {
        const Decal& d = effect_pools.decals[i];
        if (d.life == 0) continue;
        // The four vectors become nested arrays of three, so a row has 12 items and size is item
        // 5, counted from 0.
        decals.push_back({i, vec_json(d.position), vec_json(d.velocity), vec_json(d.axis_u),
                          vec_json(d.axis_v), d.size, d.growth, d.alpha, d.alpha_change,
                          d.texture, d.life, d.fade_delay});
    }
    // Captions are written without a test for free ones, so the position is the index. strnlen
    // stops at the buffer size, so a text that fills its buffer without a terminator is not read
    // past the end.
    for (const Caption& c : hud.captions)
        captions.push_back({c.x, c.y, c.glyph_w, c.glyph_h, std::string(c.text, strnlen(c.text, sizeof c.text)),
                            c.red, c.green, c.blue, c.age});

    const Camera& cam = mission_state.camera;
    // Another row read by position, 14 values drawn from both viewer and mission_state.
    json control = {viewer.mouse_dx, viewer.mouse_dy, mission_state.look_scale, mission_state.scope_on, mission_state.first_person,
                    viewer.show_own_body, viewer.prev_first_person, viewer.cam_yaw_offset,
                    viewer.cam_pitch_offset, viewer.opening_targets_taken, viewer.opening_target_yaw,
                    viewer.opening_target_pitch, viewer.opening_target_y, viewer.opening_target_z};
    // The front end adds its own fields to "shell" and its "menu" (app/state_dump.h).
    json shell_state = {{"frame_counter", run.frame_counter},
                        {"player_index", mission_state.player_index},
                        {"mission_result", mission_state.mission_result},
                        {"mission_frames", mission_state.mission_frames},
                        {"sky_number", shell.sky_number},
                        {"extra_collision", shell.extra_collision},
                        {"dark_mission", shell.dark_mission},
                        {"camera", {cam.x, cam.y, cam.z, cam.yaw, cam.pitch, cam.roll}}};
    json mission = {{"skin_texture_slot", std::vector<int>(skins.texture_slot,
                                                           skins.texture_slot + SKIN_COUNT)},
                    {"event_timer", {mission_state.event_timer[0], mission_state.event_timer[1], mission_state.event_timer[2]}},
                    {"current_message", point_file.current_message},
                    {"message_timer", point_file.message_timer},
                    {"event_chain", {point_file.event_chain[0], point_file.event_chain[1], point_file.event_chain[2]}}};
    // Loaded data that the simulation reads and may change (points turn into walk points,
    // articles are typed from the add-on file): digests, not the whole tables.
    uint64_t map_digest = bytes_digest(loaded_map.blocks, sizeof(Block) * size_t(loaded_map.block_count));
    // This table is digested whole, while the block and point digests stop at their counts, so
    // leftovers behind the last block or point do not show up as a difference.
    uint64_t hint_digest = bytes_digest(loaded_map.entry_face_hint, sizeof loaded_map.entry_face_hint);
    // The point count is also the starting value, so it enters the digest by itself. With no
    // points nothing is hashed and the result is that start, 0, printed as sixteen zeros.
    uint64_t point_digest =
        bytes_digest(point_file.points, sizeof(Point) * size_t(point_file.point_count), uint64_t(point_file.point_count));
    uint64_t article_type_digest = bytes_digest(ARTICLE_TYPES, sizeof ARTICLE_TYPES);
    // Sixteen hex digits and the terminator. The digests go out as text because a reader that
    // holds JSON numbers as doubles would lose digits above 2^53.
    char digests[4][17];
    // The order here decides which digests[k] goes under which key in the object below, so the two
    // have to change together.
    uint64_t values[4] = {map_digest, hint_digest, point_digest, article_type_digest};
    for (int k = 0; k < 4; ++k)
        std::snprintf(digests[k], sizeof digests[k], "%016llx", static_cast<unsigned long long>(values[k]));

    json j = {{"frame", frame},
            {"rand_state", random_state.rand_state},
            {"shell", shell_state},
            {"mission", mission},
            {"control", control},
            {"stats", stats_json(mission_state.stats)},
            {"ai_scan_cursor", ai_pool.ai_scan_cursor},
            {"humans", humans},
            {"ai", ai},
            {"slide_timer", slides},
            {"bullets", bullets},
            {"grenades", grenades},
            {"pickups", pickups},
            {"articles", articles},
            {"noises", noises},
            {"particles", particles},
            {"particle_order", order},
            {"decals", decals},
            {"captions", captions},
            {"map", digests[0]},
            {"entry_face_hint", digests[1]},
            {"points", digests[2]},
            {"article_types", digests[3]}};
    // The rules the world was stepped by, when they are not the game's own.
    if (config.difficulty != 0) j["difficulty"] = config.difficulty;
    // A dump without a "difficulty" key was made at difficulty 0.
    return j;
}

// Each byte is xored into h before the multiply, and the product wraps modulo 2^64, so the order
// of the bytes matters: from h 0 the single byte 1 gives 1099511628211. Passing an earlier result
// as h continues it, so two calls over consecutive parts equal one over the whole. Structs are
// read as raw bytes, padding included, so digests compare only between programs with the same
// layout.
uint64_t bytes_digest(const void* data, size_t size, uint64_t h) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Goes by the string's size, so zero bytes inside the text count and the terminator does not.
uint64_t text_digest(const std::string& text) { return bytes_digest(text.data(), text.size()); }
