// Whole frames of the simulation: the human update with its weapon step, then the bullets.
#include <cstdlib>

#include "world_fixture.h"

namespace {

class Frames : public CombatWorld {};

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
        me.controls = frames % 2 == 0 ? CTRL_FIRE : 0;
        update_humans();
        update_bullets();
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
        me.controls = i % 2 == 0 ? CTRL_FIRE : 0;
        update_humans();
        update_bullets();
    }
    EXPECT_GT(mission_state.stats.rounds_fired, on_target);
    EXPECT_EQ(mission_state.stats.rounds_on_target, on_target);
    EXPECT_EQ(mission_state.stats.kills, 1);
    EXPECT_EQ(me.hit_points, 110);
}

}  // namespace
