// Difficulty: what the player loses and how soon and how well the hostile computer players
// notice and shoot, at easy, normal and hard. Normal is the game's own rules, unchanged; the
// other levels change only the player's losses and the hostiles.
#include "actors/actors.h"
#include "core/difficulty.h"
#include "world_fixture.h"

namespace {

constexpr int PLAYER = 0, OTHER = 1;

class Levels : public CombatWorld {
protected:
    void TearDown() override {
        config.difficulty = DIFFICULTY_NORMAL;
        CombatWorld::TearDown();
    }
    // Hit points a body shot of `power` takes from the human in slot `victim` (the player is
    // slot 0), drawn from the generator seeded with `seed`.
    int body_shot_loss(int difficulty, int victim, uint32_t seed, int power) {
        SetUp();
        config.difficulty = uint8_t(difficulty);
        mission_state.player_index = PLAYER;
        Human& v = put_human(victim, 0.0f, 0.0f, 5.0f, 2);
        v.hit_points = 1000;
        game::srand(seed);
        spawn_bullet(0.0f, 1.4f, 4.0f, 0.0f, 0.0f, 8, 40, uint8_t(power), 0, 3);
        update_bullets();
        return 1000 - v.hit_points;
    }
    // A level-3 hostile (team 1) on patrol facing the player (team 2, slot 0) ten units
    // ahead: frames until it takes the player as its target, summed over `trials` seeds.
    int frames_to_notice(int difficulty, int trials, int player_team = 2) {
        int total = 0;
        for (int trial = 0; trial < trials; ++trial) {
            SetUp();
            config.difficulty = uint8_t(difficulty);
            game::srand(uint32_t(1000 + trial));
            mission_state.player_index = PLAYER;
            put_human(PLAYER, 0.0f, 0.0f, 10.0f, player_team);
            Human& h = put_human(OTHER, 0.0f, 0.0f, 0.0f, 1, HUMAN_SOLDIER_GREEN_AK47, WEAPON_NONE);
            h.ai_level = 3;
            h.ai_point = -1;
            h.yaw = 0.0f;
            h.pitch = -0.5f;
            int f = 0;
            while (f < 400 && ai_pool.ai[OTHER].state != AI_ATTACK_NEAR) {
                update_ai(AI_THINK);
                h.x = h.z = 0.0f;  // it stays where it is, whatever its patrol wants
                ++f;
            }
            total += f;
        }
        return total;
    }
    // A level-5 hostile with the sniper rifle in a far fight with the player 40 ahead, its
    // aim off by `degrees`: the frames of `trials` in which it fires.
    int shots_when_off_by(int difficulty, float degrees, int trials, int player_team = 2) {
        int fired = 0;
        for (int trial = 0; trial < trials; ++trial) {
            SetUp();
            config.difficulty = uint8_t(difficulty);
            game::srand(uint32_t(trial));
            mission_state.player_index = PLAYER;
            put_human(PLAYER, 0.0f, 0.0f, 40.0f, player_team);
            Human& h = put_human(OTHER, 0.0f, 0.0f, 0.0f, 1, HUMAN_SOLDIER_GREEN_AK47,
                                 WEAPON_PSG1, 10, 20);
            h.ai_level = 5;
            h.ai_point = -1;
            h.yaw = degrees * 0.017453289f;
            ai_pool.ai[OTHER].state = AI_ATTACK_FAR;
            ai_pool.ai[OTHER].target = PLAYER;
            update_ai(AI_THINK);
            if (h.controls & CTRL_FIRE) fired++;
        }
        return fired;
    }
};

}  // namespace

// The player's loss is scaled (truncated), anyone else's is what normal gives; normal's is
// the shot's own. Same seeds, same shots.
TEST_F(Levels, OnlyThePlayersLossIsScaled) {
    struct Case {
        int difficulty, percent;
    } cases[] = {{DIFFICULTY_NORMAL, 100}, {DIFFICULTY_EASY, 50}, {DIFFICULTY_HARD, 150},
                 {7, 100}};  // a byte past the table plays as normal
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            for (int power : {21, 40}) {
                SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " seed "
                                                << seed << " power " << power);
                int normal = body_shot_loss(DIFFICULTY_NORMAL, PLAYER, seed, power);
                EXPECT_GE(normal, power);
                EXPECT_LE(normal, power + 7);
                EXPECT_EQ(body_shot_loss(c.difficulty, PLAYER, seed, power),
                          normal * c.percent / 100);
                EXPECT_EQ(body_shot_loss(c.difficulty, OTHER, seed, power), normal);
            }
        }
    }
}

// Easy hostiles take longer to notice the player and hard ones less; a computer player on
// the player's side notices as quickly at every level.
TEST_F(Levels, HostilesNoticeLaterOnEasySoonerOnHard) {
    const int trials = 150;
    int normal = frames_to_notice(DIFFICULTY_NORMAL, trials);
    int easy = frames_to_notice(DIFFICULTY_EASY, trials);
    int hard = frames_to_notice(DIFFICULTY_HARD, trials);
    EXPECT_GT(normal, trials);  // not at once, else there is nothing to compare
    EXPECT_GT(easy, normal * 3 / 2);
    EXPECT_LT(hard, normal * 4 / 5);
    // The soldier is on team 1; with the player on team 1 too, it is not hostile. A friend
    // ignores the player either way, so the frames are all the 400 of the limit.
    EXPECT_EQ(frames_to_notice(DIFFICULTY_EASY, 20, 1), frames_to_notice(DIFFICULTY_NORMAL, 20, 1));
}

// The cone within which a hostile fires: 1.4 degrees for this rifleman at normal, 70 % of it
// at easy (0.98) and 130 % at hard (1.82); and at easy half as many shots, at hard a third
// more, when on target.
TEST_F(Levels, HostilesAimNarrowerAndFireLessOnEasy) {
    const int trials = 600;
    struct Case {
        int difficulty;
        float degrees;
        bool fires;
    } cone[] = {{DIFFICULTY_NORMAL, 1.3f, true}, {DIFFICULTY_NORMAL, 1.5f, false},
                {DIFFICULTY_EASY, 0.9f, true},   {DIFFICULTY_EASY, 1.1f, false},
                {DIFFICULTY_HARD, 1.7f, true},   {DIFFICULTY_HARD, 1.9f, false}};
    for (const Case& c : cone) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " at " << c.degrees);
        int fired = shots_when_off_by(c.difficulty, c.degrees, trials);
        if (c.fires)
            EXPECT_GT(fired, 10);
        else
            EXPECT_EQ(fired, 0);
    }
    int normal = shots_when_off_by(DIFFICULTY_NORMAL, 0.0f, trials);
    int easy = shots_when_off_by(DIFFICULTY_EASY, 0.0f, trials);
    int hard = shots_when_off_by(DIFFICULTY_HARD, 0.0f, trials);
    EXPECT_LT(easy, normal * 3 / 4);
    EXPECT_GT(hard, normal * 6 / 5);
    // On the player's side: the same shots at every level.
    EXPECT_EQ(shots_when_off_by(DIFFICULTY_HARD, 1.7f, trials, 1), 0);
    EXPECT_EQ(shots_when_off_by(DIFFICULTY_EASY, 0.0f, trials, 1),
              shots_when_off_by(DIFFICULTY_NORMAL, 0.0f, trials, 1));
}
