// Whole frames of the simulation through world_step: the player's human steered by the
// frame's controls, the AI and the mission's rules left out.
#include <cstdlib>

#include "world_fixture.h"

namespace {

class Frames : public CombatWorld {
protected:
    // One frame of play with the player's (slot 0) controls bits.
    void frame(int bits) {
        ScriptedCommands commands;
        for (int& c : commands.controls) c = -1;
        commands.controls[0] = bits;
        commands.look_dx = commands.look_dy = 0;
        StepOptions step{WORLD_PLAY};
        step.player = step.ai = step.events = false;
        step.scripted = &commands;
        world_step(PlayerCommand{}, step);
    }
};

TEST_F(Frames, PlayerShootsAnEnemyDeadAndTheKillCountsOnce) {
    add_box(-10, -1, -10, 10, 0, 10);  // the floor
    mission_state.player_index = 0;
    Human& me = put_human(0, 0, 0, 0, 0, 2, 3, 15, 0);  // M92F, facing +z
    Human& foe = put_human(1, 0, 0, 3.0f, 1, 2, 1, 30, 60);
    foe.weapon[1] = WEAPON_M92F;
    foe.yaw = 3.14159265f;  // facing the player: a hit from the front

    // The M92F fires once per press: the player taps the trigger, down every other frame.
    int frames = 0;
    while (foe.state != HUMAN_DYING && frames < 30) {
        frame(frames % 2 == 0 ? CTRL_FIRE : 0);
        frames++;
    }
    ASSERT_EQ(foe.state, HUMAN_DYING);
    EXPECT_EQ(mission_state.stats.kills, 1);
    EXPECT_EQ(mission_state.stats.headshots, mission_state.stats.rounds_on_target);
    EXPECT_GE(mission_state.stats.rounds_fired, 2);  // 110 points take two M92F rounds in the head
    EXPECT_EQ(mission_state.stats.rounds_on_target, mission_state.stats.rounds_fired);
    // The shots came from -z: about 180 degrees, either side of the wrap.
    EXPECT_GE(std::abs(foe.hit_direction), 178);

    // Both weapons lie on the ground; the falling body is shot through without a count.
    EXPECT_EQ(foe.weapon[0], WEAPON_NONE);
    EXPECT_EQ(foe.weapon[1], WEAPON_NONE);
    EXPECT_EQ(actor_pools.pickups[0].weapon, 1);
    EXPECT_EQ(actor_pools.pickups[1].weapon, 3);
    int on_target = mission_state.stats.rounds_on_target;
    for (int i = 0; i < 20; i++) {
        frame(i % 2 == 0 ? CTRL_FIRE : 0);
    }
    EXPECT_GT(mission_state.stats.rounds_fired, on_target);
    EXPECT_EQ(mission_state.stats.rounds_on_target, on_target);
    EXPECT_EQ(mission_state.stats.kills, 1);
    EXPECT_EQ(me.hit_points, 110);
}

}  // namespace
