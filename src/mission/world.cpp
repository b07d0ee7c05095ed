#include "mission/world.h"

#include "actors/actors.h"
#include "actors/human.h"
#include "combat/combat.h"
#include "core/config.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/points.h"
#include "mission/mission.h"
#include "core/captions.h"
#include "core/effects.h"
#include "core/slots.h"

namespace {

void empty_pools() {
    for (Particle& p : effect_pools.particles) p.life = 0;
    for (Decal& d : effect_pools.decals) d.life = 0;
    for (Human& h : actor_pools.humans) h.state = HUMAN_FREE;
    for (Bullet& b : shot.bullets) b.life = 0;
    for (WeaponPickup& p : actor_pools.pickups) p.weapon = WEAPON_NONE;
    for (NoiseEvent& n : shot.noises) n.source = 0;
    for (Grenade& g : actor_pools.grenades) g.active = 0;
    for (Article& a : actor_pools.articles) a.hit_points = 0;
}

// Where the opening's camera stands before its first frame; it drifts from there.
constexpr Camera OPENING_FIRST_VIEW = {-0.5f, 5.8f, 2.9f, -2.0245814f, 0.20943947f, 0.0f};

void step_opening(const StepOptions& o) {
    if (o.opening_frame == 0) mission_state.camera = OPENING_FIRST_VIEW;
    update_ai(AI_THINK);
    update_particles();
    if (config.effects != 0) update_decals();
    update_humans();
    update_bullets();
    update_pickups();
    update_opening_camera(o.opening_frame);
}

void step_menu_demo(const StepOptions& o) {
    update_ai(AI_THINK);
    update_humans();
    int h = o.focus_human;
    if (h >= 0 && h < MAX_HUMANS) {
        const Human& focus = actor_pools.humans[h];
        mission_state.camera = Camera{focus.x - 0.4f, focus.y + 2.2f, focus.z - 1.2f,
                              0.785398f, -0.43633223f, 0.0f};
    }
}

void step_play(const PlayerCommand& cmd, const StepOptions& o) {
    if (o.player) apply_player_command(cmd);
    if (o.ai) update_ai(AI_THINK);
    update_particles();
    if (config.effects != 0) update_decals();
    update_humans();
    update_grenades();
    update_bullets();
    update_pickups();
    update_articles();
    update_camera(cmd.actions);
    tick_mission_message();

    // Empty hands hang 70 degrees down whatever the view pitch.
    int p = mission_state.player_index;
    if (p >= 0 && p < MAX_HUMANS) {
        Human& player = actor_pools.humans[p];
        const WeaponSpec& w = weapon_spec_of(player.weapon[player.slot == 1 ? 1 : 0]);
        if (w.arms_model == MESH_ARMS_EMPTY && (player.state == HUMAN_READY || player.state == HUMAN_SWITCHING))
            player.arm_pitch = -1.2217302f - player.pitch;
    }

    if (o.events && mission_state.mission_result == MISSION_RUNNING) {
        update_mission_events();
        mission_state.mission_frames += 1;
    }

    // The picture fades in; once the result is known it fades on to black, and past 510 the
    // front end shows the result.
    if (mission_state.play_fade < 255) mission_state.play_fade += 4;
    const bool decided = mission_state.mission_result == MISSION_SUCCESS ||
                         mission_state.mission_result == MISSION_FAILURE;
    if (decided) mission_state.play_fade += 2;
}

// The end of every frame in every mode.
void end_frame() {
    age_captions();
    update_view_settings();
}

}  // namespace

void world_reset(WorldScope scope) {
    if (scope != WORLD_MISSION) {
        if (scope == WORLD_RUN) {
            release_block_map();
            loaded_map = BlockMapGlobals{};
        }
        run = RunGlobals{};
        shell = ShellGlobals{};
        viewer = ViewerGlobals{};
        mission_state = MissionGlobals{};
        actor_pools = ActorGlobals{};
        ai_pool = CombatGlobals{};
        shot = ShotGlobals{};
        effect_pools = EffectGlobals{};
        hud = HudGlobals{};
        point_file = PointGlobals{};
        skins = SkinGlobals{};
        reset_addon_article_type();
        return;
    }
    const int player = mission_state.player_index;  // until the new points place the player
    mission_state = MissionGlobals{};
    mission_state.player_index = player;
    mission_state.look_scale = config.mouse_sensitivity * 0.01f;
    update_ai(AI_RESET);
    empty_pools();
    release_block_map();
}

void world_step(const PlayerCommand& cmd, const StepOptions& options) {
    if (const ScriptedCommands* s = options.scripted) {
        // A script's bits are the controls word the human's update reads: its trigger is let
        // go between frames, so a fire bit held in a script fires a semi-automatic at the
        // weapon's rate and a zombie's blow in every frame.
        for (int i = 0; i < MAX_HUMANS; ++i) {
            if (s->controls[i] < 0) continue;
            release_trigger(actor_pools.humans[i]);
            actor_pools.humans[i].controls = static_cast<uint16_t>(s->controls[i]);
        }
        viewer.mouse_dx = s->look_dx;
        viewer.mouse_dy = s->look_dy;
    }
    switch (options.mode) {
    case WORLD_OPENING: step_opening(options); break;
    case WORLD_MENU_DEMO: step_menu_demo(options); break;
    case WORLD_PLAY: step_play(cmd, options); break;
    case WORLD_STILL: break;
    }
    const FrontWork* front = options.front;
    const WorldMode shown = front && front->after_moves ? front->after_moves() : options.mode;
    end_frame();

    // Whether or not the picture is really made (a headless run leaves the drawing out), so
    // that every run of the same frames ends in the same state.
    if (!frame_is_drawn()) return;
    if (shown == WORLD_OPENING || shown == WORLD_PLAY) compute_particle_order();
    if (front && front->picture) front->picture();
    if (shown == WORLD_PLAY) clear_shown_damage_flash();
}
