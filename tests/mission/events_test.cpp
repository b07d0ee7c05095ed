#include <gtest/gtest.h>

#include <cstring>

#include "actors/actors.h"
#include "core/shell.h"
#include "map/points.h"
#include "mission/mission.h"
#include "core/captions.h"
#include "mission/world.h"

namespace {

class Events : public ::testing::Test {
protected:
    void SetUp() override {
        world_reset(WORLD_RUN);
        clear_captions();
        // The player (slot 0, team 0) and one enemy (slot 1, team 1).
        human(0, 0, HUMAN_READY);
        human(1, 1, HUMAN_READY);
        mission_state.player_index = 0;
    }
    static Human& human(int slot, int team, uint8_t state) {
        Human& h = actor_pools.humans[slot];
        h.team = static_cast<int8_t>(team);
        h.state = state;
        return h;
    }
    // Adds a point and returns its index.
    static int point(int16_t kind, int16_t p1, int16_t p2, int16_t number = 50,
                     float x = 0, float y = 0, float z = 0) {
        int i = point_file.point_count++;
        point_file.points[i] = Point{x, y, z, 0, kind, p1, p2, number};
        return i;
    }
    static void frame() { update_mission_events(); }
};

}  // namespace

TEST_F(Events, FixedRulesWithoutChains) {
    frame();
    EXPECT_EQ(mission_state.mission_result, MISSION_RUNNING);
    actor_pools.humans[1].state = HUMAN_DYING;  // still falling: the mission goes on
    frame();
    EXPECT_EQ(mission_state.mission_result, MISSION_RUNNING);
    actor_pools.humans[1].state = HUMAN_DEAD;
    frame();
    EXPECT_EQ(mission_state.mission_result, MISSION_SUCCESS);
    EXPECT_EQ(hud.captions[0].age, 0);
    EXPECT_STREQ(hud.captions[0].text, "objective complete");
    EXPECT_EQ(hud.captions[0].blue, 0);
}

TEST_F(Events, PlayerDeathWinsOverNoEnemyLeft) {
    actor_pools.humans[1].state = HUMAN_DEAD;
    actor_pools.humans[0].state = HUMAN_DEAD;
    frame();
    EXPECT_EQ(mission_state.mission_result, MISSION_FAILURE);
    EXPECT_STREQ(hud.captions[0].text, "mission failure");
}

TEST_F(Events, WaitTimeInFrames) {
    struct { int16_t seconds; int frames; } cases[] = {{3, 99}, {0, 1}, {1, 33}};
    for (auto c : cases) {
        SetUp();
        int success = point(10, 0, -1);
        int wait = point(17, c.seconds, success);
        point_file.event_chain[0] = wait;
        for (int f = 1; f < c.frames; ++f) frame();
        EXPECT_EQ(point_file.event_chain[0], wait) << c.seconds;
        frame();
        EXPECT_EQ(point_file.event_chain[0], success) << c.seconds;
        EXPECT_EQ(mission_state.event_timer[0], 0);
        EXPECT_EQ(mission_state.mission_result, MISSION_RUNNING);  // the success point is looked at next frame
        frame();
        EXPECT_EQ(mission_state.mission_result, MISSION_SUCCESS);
        EXPECT_EQ(hud.captions[0].blue, 10);
    }
}

TEST_F(Events, MessageIsReplacedAfterTheWait) {
    int second = point(18, 5, -1);
    int wait = point(17, 1, second);
    int first = point(18, 2, wait);
    point_file.event_chain[1] = first;
    frame();
    EXPECT_EQ(point_file.current_message, 2);
    EXPECT_EQ(point_file.message_timer, 0);
    for (int f = 0; f < 10; ++f) tick_mission_message(), frame();
    EXPECT_EQ(point_file.current_message, 2);
    for (int f = 0; f < 40; ++f) tick_mission_message(), frame();
    EXPECT_EQ(point_file.current_message, 5);
    EXPECT_EQ(point_file.event_chain[1], -1);  // the last link ends the chain
    for (int f = 0; f < 200; ++f) tick_mission_message();
    EXPECT_EQ(point_file.current_message, -1);
}

TEST_F(Events, KindsRunInTheirFixedOrderWithinOneFrame) {
    // [12 enemy 2 dead] -> [14 release path point] -> [18 message] -> [10]: one frame passes
    // the first three; the success is seen in the next frame.
    human(2, 1, HUMAN_DEAD);
    int spawn = point(1, 0, 0, 2);  // spawn point whose number holds human slot 2
    int path = point(3, 2, -1);     // a guard point
    int success = point(10, 0, -1);
    int message = point(18, 1, success);
    int release = point(14, path, message);
    int dead = point(12, spawn, release);
    point_file.event_chain[2] = dead;
    frame();
    EXPECT_EQ(point_file.points[path].param1, 0);
    EXPECT_EQ(point_file.current_message, 1);
    EXPECT_EQ(point_file.event_chain[2], success);
    EXPECT_EQ(mission_state.mission_result, MISSION_RUNNING);
    // A later kind never comes back to an earlier one in the same frame: [18] -> [12] waits.
    SetUp();
    human(2, 1, HUMAN_DEAD);
    int spawn2 = point(1, 0, 0, 2);
    int dead2 = point(12, spawn2, -1);
    int msg2 = point(18, 3, dead2);
    point_file.event_chain[0] = msg2;
    frame();
    EXPECT_EQ(point_file.event_chain[0], dead2);
    frame();
    EXPECT_EQ(point_file.event_chain[0], -1);
}

TEST_F(Events, CaseMustBeCarriedWithinReach) {
    Human& carrier = human(3, 0, HUMAN_READY);
    int spawn = point(1, 0, 0, 3);
    int success = point(10, 0, -1);
    int bring = point(16, spawn, success, 50, 10.0f, 0.0f, 0.0f);
    point_file.event_chain[0] = bring;
    carrier.x = 10.0f;  // on the point, no case
    frame();
    EXPECT_EQ(point_file.event_chain[0], bring);
    carrier.weapon[0] = WEAPON_CASE;
    carrier.x = 12.6f;  // 2.6 away
    frame();
    EXPECT_EQ(point_file.event_chain[0], bring);
    carrier.x = 12.4f;
    frame();
    EXPECT_EQ(point_file.event_chain[0], success);
}

TEST_F(Events, InvalidReferencesWaitOrEndTheChain) {
    // A spawn point whose number is no human slot (pool was full): the chain waits.
    int spawn = point(1, 0, 0, 120);
    int dead = point(12, spawn, -1);
    point_file.event_chain[0] = dead;
    for (int f = 0; f < 5; ++f) frame();
    EXPECT_EQ(point_file.event_chain[0], dead);
    // An article point whose number is -1 (article pool full): waits too.
    int art = point(5, 0, 0, -1);
    int broken = point(15, art, -1);
    point_file.event_chain[1] = broken;
    frame();
    EXPECT_EQ(point_file.event_chain[1], broken);
    // A reference or link to no loaded point ends the chain.
    int bad_ref = point(13, 300, -1);
    point_file.event_chain[2] = bad_ref;
    frame();
    EXPECT_EQ(point_file.event_chain[2], -1);
    point_file.event_chain[2] = 250;
    frame();
    EXPECT_EQ(point_file.event_chain[2], -1);
    EXPECT_EQ(mission_state.mission_result, MISSION_RUNNING);
}

TEST_F(Events, TeamChangeAndArrival) {
    Human& hostage = human(4, 2, HUMAN_READY);
    hostage.x = 1.0f;
    int spawn = point(1, 0, 0, 4);
    int success = point(10, 0, -1);
    int arrive_exit = point(13, spawn, success, 50, 30.0f, 0.0f, 0.0f);
    int join = point(19, spawn, arrive_exit);
    int reach = point(13, spawn, join, 50, 0.0f, 0.0f, 0.0f);
    point_file.event_chain[0] = reach;
    frame();
    EXPECT_EQ(hostage.team, 0);
    EXPECT_EQ(point_file.event_chain[0], arrive_exit);
    hostage.x = 28.0f;
    frame();
    EXPECT_EQ(point_file.event_chain[0], success);
}
