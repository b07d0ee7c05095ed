// Whole-game checks over every mission of the built-in table, on the maps and missions
// compiled from content/: each loads without a message and has a player; everyone stands on
// a floor and stays out of the blocks through 300 frames of play; every link resolves; the
// objective can be met (the state driven through the library) and the mission fails as it
// should; no hostile sees the player's start and an idle player outlives the first ten seconds
// on seeds 1 to 5; running straight out from the start never leaves the world; steps take a
// human from floor level.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "actors/actors.h"
#include "app/game.h"
#include "combat/ai_internal.h"
#include "combat/combat.h"
#include "content_fixture.h"
#include "core/config.h"
#include "core/random.h"
#include "core/shell.h"
#include "map/block_map.h"
#include "map/collision.h"
#include "map/points.h"
#include "mission/mission.h"
#include "mission/missions.h"
#include "mission/world.h"
#include "screens/briefing.h"
#include "screens/front.h"
#include "screens/menu.h"

namespace {

namespace fs = std::filesystem;

// The game folder, the built-in list, a running game and a fixed seed.
class InGameFolder : content_fixture::InGameFolder {
public:
    InGameFolder() {
        menu.addon_mode = 0;
        front.running = 1;
        game::srand(1234);
    }
};

// Chooses the row as the menu does (the briefing is read) and starts it for play; the demo
// rows are started the way the menu and the opening start them.
void start_row(int row) {
    front.running = 1;
    if (row < STANDARD_MISSIONS) {
        select_mission(row);
        launch_mission(START_CHOSEN);
    } else {
        front.demo_mission = row;
        shell.sky_number = row == OPENING_MISSION ? 1 : 0;
        launch_mission(START_DEMO);
    }
}

// One Playing frame of the world alone: no command, no AI, no mission rules.
void world_only_frame() {
    StepOptions o{WORLD_PLAY};
    o.player = o.ai = o.events = false;
    world_step(PlayerCommand{}, o);
}

bool valid_point(int i) { return i >= 0 && i < point_file.point_count; }

Human* human_at(int point) {
    if (!valid_point(point)) return nullptr;
    int slot = point_file.points[point].number;
    if (slot < 0 || slot >= MAX_HUMANS) return nullptr;
    return &actor_pools.humans[slot];
}

int player_team() { return actor_pools.humans[mission_state.player_index].team; }

int team_of_point(int point) {
    Human* h = human_at(point_file.points[point].param1);
    return h ? h->team : -1;
}

// The chain c reaches a point of this kind.
int chain_point_of_kind(int c, int kind) {
    int i = point_file.event_chain[c];
    for (int guard = 0; guard < MAX_POINTS && valid_point(i); ++guard) {
        if (point_file.points[i].kind == kind) return i;
        i = point_file.points[i].param2;
    }
    return -1;
}

void play_frames(int n) {
    for (int i = 0; i < n; ++i) game_state_frame();
}

std::string mission_name(int row) { return std::string(MISSIONS[row].long_name); }

class Mission : public ::testing::TestWithParam<int> {};

TEST_P(Mission, LoadsWithAPlayerAndResolvedLinks) {
    InGameFolder in;
    int row = GetParam();
    start_row(row);
    ASSERT_EQ(front.running, 1) << mission_name(row) << ": a file failed to load";
    ASSERT_GT(loaded_map.block_count, 0);
    ASSERT_LE(loaded_map.block_count, MAX_BLOCKS);
    ASSERT_GE(mission_state.player_index, 0) << mission_name(row);
    EXPECT_TRUE(human_alive(actor_pools.humans[mission_state.player_index]));
    if (row < STANDARD_MISSIONS) {
        EXPECT_GT(std::strlen(brief.briefing_text), 20u) << mission_name(row);
    }
    // Every reference names a point of the right kind; links end with -1.
    int humans = 0;
    for (int i = 0; i < point_file.point_count; ++i) {
        const Point& p = point_file.points[i];
        auto kind_at = [&](int v) { return valid_point(v) ? point_file.points[v].kind : -99; };
        auto is_spawn = [&](int v) { return kind_at(v) == POINT_HUMAN || kind_at(v) == POINT_HUMAN_NO_SECOND; };
        auto is_path = [&](int v) { return kind_at(v) == POINT_PATH || kind_at(v) == POINT_PATH_FORK; };
        std::string where = mission_name(row) + " point " + std::to_string(i);
        switch (p.kind) {
        case POINT_HUMAN:
        case POINT_HUMAN_NO_SECOND:
            ++humans;
            EXPECT_EQ(kind_at(p.param1), POINT_HUMAN_SETUP) << where;
            EXPECT_TRUE(p.param2 == -1 || is_path(p.param2)) << where;
            break;
        case POINT_PATH:
            EXPECT_GE(p.param1, 0) << where;
            EXPECT_LE(p.param1, 7) << where;
            if (p.param1 == 3) {
                EXPECT_TRUE(is_spawn(p.param2)) << where;
            } else {
                EXPECT_TRUE(p.param2 == -1 || is_path(p.param2)) << where;
            }
            break;
        case POINT_PATH_FORK:
            EXPECT_TRUE(is_path(p.param1) && is_path(p.param2)) << where;
            break;
        case POINT_EVENT_DEAD:
        case POINT_EVENT_ARRIVE:
        case POINT_EVENT_CASE:
        case POINT_EVENT_TEAM_ZERO:
            EXPECT_TRUE(is_spawn(p.param1)) << where;
            break;
        case POINT_EVENT_RELEASE:
            EXPECT_EQ(kind_at(p.param1), POINT_PATH) << where;
            break;
        case POINT_EVENT_ARTICLE_BROKEN:
            EXPECT_EQ(kind_at(p.param1), POINT_ARTICLE) << where;
            EXPECT_GE(point_file.points[p.param1].number, 0) << where << ": article not placed";
            break;
        case POINT_EVENT_MESSAGE:
            EXPECT_GE(p.param1, 0) << where;
            EXPECT_LT(p.param1, MISSION_MESSAGES) << where;
            EXPECT_NE(point_file.mission_messages[p.param1][0], 0) << where << ": empty message";
            break;
        case POINT_WEAPON:
        case POINT_RANDOM_WEAPON:
            EXPECT_GE(p.param1, 1) << where;
            EXPECT_LT(p.param1, WEAPON_COUNT) << where;
            break;
        default:
            break;
        }
        if (p.kind > POINT_EVENT_FAILURE && p.kind <= POINT_EVENT_TEAM_ZERO) {
            EXPECT_TRUE(p.param2 == -1 || (p.param2 >= 0 && p.param2 < point_file.point_count &&
                                           point_file.points[p.param2].kind >= POINT_EVENT_SUCCESS))
                << where << ": chain link";
        }
    }
    EXPECT_LE(humans, MAX_HUMANS);
    // Playable missions have someone to fight or something to do; demos have two sides.
    std::set<int> teams;
    for (const Human& h : actor_pools.humans)
        if (h.state != HUMAN_FREE) teams.insert(h.team);
    EXPECT_GE(teams.size(), 2u) << mission_name(row);
}

TEST_P(Mission, EveryoneStandsOnAFloor) {
    InGameFolder in;
    int row = GetParam();
    start_row(row);
    ASSERT_EQ(front.running, 1);
    for (int i = 0; i < MAX_HUMANS; ++i) {
        const Human& h = actor_pools.humans[i];
        if (h.state == HUMAN_FREE) continue;
        EXPECT_EQ(point_in_blocks(h.x, h.y + 1.0f, h.z), 0) << mission_name(row) << " human " << i << " starts inside a block";
        EXPECT_NE(segment_first_face({h.x, h.y + 0.5f, h.z}, {h.x, h.y - 3.0f, h.z}, nullptr), -1)
            << mission_name(row) << " human " << i << " has no floor below";
    }
    for (int i = 0; i < MAX_ARTICLES; ++i) {
        const Article& a = actor_pools.articles[i];
        if (a.hit_points <= 0) continue;
        EXPECT_EQ(point_in_blocks(a.x, a.y, a.z), 0) << mission_name(row) << " article " << i;
        EXPECT_NE(segment_first_face({a.x, a.y, a.z}, {a.x, a.y - 1.0f, a.z}, nullptr), -1)
            << mission_name(row) << " article " << i << " floats";
    }
    if (row < STANDARD_MISSIONS) {
        play_frames(300);
    } else {
        front.demo_focus_human = mission_state.player_index;
        mission_state.player_index = -1;
        front.game_state = row == OPENING_MISSION ? GAME_OPENING : GAME_MISSION_SELECT;
        front.opening_frame = 0;
        for (int f = 0; f < 300; ++f) game_state_frame();
    }
    for (int i = 0; i < MAX_HUMANS; ++i) {
        const Human& h = actor_pools.humans[i];
        if (h.state == HUMAN_FREE) continue;
        EXPECT_GT(h.y, -10.0f) << mission_name(row) << " human " << i << " fell out of the map";
        if (human_alive(h)) {
            EXPECT_EQ(point_in_blocks(h.x, h.y + 1.0f, h.z), 0)
                << mission_name(row) << " human " << i << " inside a block at " << h.x << " " << h.y << " " << h.z;
        }
    }
    for (int i = 0; i < MAX_PICKUPS; ++i) {
        const WeaponPickup& p = actor_pools.pickups[i];
        if (p.weapon == 0) continue;
        EXPECT_GT(p.y, -10.0f) << mission_name(row) << " pickup " << i;
        // A weapon (or the case) inside a block cannot be reached: its taker stands on it.
        EXPECT_EQ(point_in_blocks(p.x, p.y + 1.0f, p.z), 0)
            << mission_name(row) << " pickup " << i << " lies inside a block at " << p.x << " " << p.y << " " << p.z;
    }
}

// Keeps every human alive except those the drive means to kill.
void protect_all(const std::set<int>& except) {
    for (int i = 0; i < MAX_HUMANS; ++i) {
        Human& h = actor_pools.humans[i];
        if (human_alive(h) && !except.count(i)) h.hit_points = std::max<int16_t>(h.hit_points, 100);
    }
}

// Carries out the step the chain c waits for, frame by frame, until the mission has a result.
void drive_chain(int c, int frames) {
    std::set<int> doomed, followed;
    int follow_wait = 0;
    for (int f = 0; f < frames && mission_state.mission_result == MISSION_RUNNING; ++f) {
        int i = point_file.event_chain[c];
        if (valid_point(i)) {
            const Point& p = point_file.points[i];
            Human* h = human_at(p.param1);
            if (p.kind == POINT_EVENT_DEAD && h) {
                doomed.insert(int(h - actor_pools.humans));
                if (human_alive(*h)) h->hit_points = 0;
            } else if (p.kind == POINT_EVENT_CASE && h && h->weapon[0] != WEAPON_CASE && h->weapon[1] != WEAPON_CASE) {
                // Fetch the case the way a player does: stand on it with an empty hand.
                for (const WeaponPickup& c : actor_pools.pickups) {
                    if (c.weapon != WEAPON_CASE) continue;
                    if (h->weapon[h->slot] != WEAPON_NONE) h->slot = 1 - h->slot;
                    h->x = c.x;
                    h->y = c.y;
                    h->z = c.z;
                    h->vx = h->vz = 0;
                    break;
                }
            } else if (p.kind == POINT_EVENT_ARRIVE && h && h != &actor_pools.humans[mission_state.player_index] &&
                       h->team == player_team() && !followed.count(int(h - actor_pools.humans))) {
                // A human that joined the player is led out: its AI must be following him
                // before it is carried to the goal.
                int ai = h->ai_point;
                bool following = valid_point(ai) && point_file.points[ai].kind == POINT_PATH && point_file.points[ai].param1 == 3;
                if (following) followed.insert(int(h - actor_pools.humans));
                if (++follow_wait > 200) {
                    ADD_FAILURE() << "human " << (h - actor_pools.humans) << " does not follow the player";
                    followed.insert(int(h - actor_pools.humans));
                }
            } else if ((p.kind == POINT_EVENT_ARRIVE || p.kind == POINT_EVENT_CASE) && h) {
                h->x = p.x;
                h->y = p.y;
                h->z = p.z;
                h->vx = h->vz = 0;
            } else if (p.kind == POINT_EVENT_ARTICLE_BROKEN && valid_point(p.param1)) {
                int a = point_file.points[p.param1].number;
                if (a >= 0 && a < MAX_ARTICLES && actor_pools.articles[a].hit_points > 0) actor_pools.articles[a].hit_points = -25;
            }
        }
        protect_all(doomed);
        game_state_frame();
    }
}

class PlayableMission : public ::testing::TestWithParam<int> {};

TEST_P(PlayableMission, ObjectiveCanBeMet) {
    int row = GetParam();
    InGameFolder in;
    start_row(row);
    ASSERT_GE(mission_state.player_index, 0);
    int chain = -1;
    for (int c = 0; c < 3; ++c)
        if (chain_point_of_kind(c, POINT_EVENT_SUCCESS) >= 0) chain = c;
    if (chain >= 0) {
        int goal = chain_point_of_kind(chain, POINT_EVENT_SUCCESS);
        drive_chain(chain, 9000);
        EXPECT_EQ(mission_state.mission_result, MISSION_SUCCESS) << mission_name(row) << " stuck at point " << point_file.event_chain[chain];
        EXPECT_EQ(point_file.event_chain[chain], goal) << mission_name(row) << ": the result did not come from the chain";
    } else {
        // Extermination: every human of another team goes down.
        int team = player_team();
        for (int f = 0; f < 600 && mission_state.mission_result == MISSION_RUNNING; ++f) {
            for (Human& h : actor_pools.humans)
                if (human_alive(h) && h.team != team) h.hit_points = 0;
            actor_pools.humans[mission_state.player_index].hit_points = 100;
            game_state_frame();
        }
        EXPECT_EQ(mission_state.mission_result, MISSION_SUCCESS) << mission_name(row);
    }
}

TEST_P(PlayableMission, FailsWhenThePlayerDiesOrTheChainSaysSo) {
    int row = GetParam();
    {
        InGameFolder in;
        start_row(row);
        actor_pools.humans[mission_state.player_index].hit_points = 0;
        for (int f = 0; f < 600 && mission_state.mission_result == MISSION_RUNNING; ++f) game_state_frame();
        EXPECT_EQ(mission_state.mission_result, MISSION_FAILURE) << mission_name(row);
    }
    InGameFolder in;
    start_row(row);
    for (int c = 0; c < 3; ++c) {
        int goal = chain_point_of_kind(c, POINT_EVENT_FAILURE);
        if (goal < 0) continue;
        drive_chain(c, 6000);
        EXPECT_EQ(mission_state.mission_result, MISSION_FAILURE) << mission_name(row);
        EXPECT_EQ(point_file.event_chain[c], goal) << mission_name(row);
        break;
    }
}

// A fair start: at frame 0 no armed hostile sees the player's start by the AI's own rules
// (the wider cones and longer reach of an alerted scan, whatever the elevation), and a player
// who stands still lives through the first ten seconds (334 frames), on seeds 1 to 5.
TEST_P(PlayableMission, IdlePlayerSurvivesTheStart) {
    int row = GetParam();
    InGameFolder in;
    start_row(row);
    ASSERT_GE(mission_state.player_index, 0);
    const Human& me = actor_pools.humans[mission_state.player_index];
    for (int i = 0; i < MAX_HUMANS; ++i) {
        const Human& h = actor_pools.humans[i];
        int gun = ai::current_weapon(h);
        if (i == mission_state.player_index || !human_alive(h) || h.team == me.team || gun == 0) continue;
        float d = std::sqrt((h.x - me.x) * (h.x - me.x) + (h.y - me.y) * (h.y - me.y) + (h.z - me.z) * (h.z - me.z));
        int scope = weapon_spec_of(gun).scope;
        float far = 42.0f + 1.5f * (ai::skill_of(h).scan_count - 2) + (scope == 2 ? 8.0f : scope == 1 ? 4.0f : 0.0f);
        float b = std::fabs(ai::bearing_to(h, me.x, me.z));
        bool in_view = (d < 20 && b < 1.1344638f) || (d < far && b < 0.69813156f);
        EXPECT_FALSE(in_view && ai::line_of_sight(h, me))
            << mission_name(row) << ": human " << i << " at " << h.x << " " << h.z << " sees the start from " << d;
    }
    for (int seed = 1; seed <= 5; ++seed) {
        game::srand(seed);
        start_row(row);
        int frame = 0;
        for (; frame < 334 && human_alive(actor_pools.humans[mission_state.player_index]); ++frame) game_state_frame();
        EXPECT_TRUE(human_alive(actor_pools.humans[mission_state.player_index]))
            << mission_name(row) << ", seed " << seed << ": the idle player died after " << frame << " frames";
    }
}

// Nobody leaves the world: with everybody else gone, the player runs straight out from his
// start in 16 directions for eight seconds and never falls below the map.
TEST_P(PlayableMission, RunningStraightOutStaysInTheWorld) {
    int row = GetParam();
    InGameFolder in;
    std::string fell;
    for (int d = 0; d < 16; ++d) {
        start_row(row);
        ASSERT_GE(mission_state.player_index, 0);
        for (int i = 0; i < MAX_HUMANS; ++i)
            if (i != mission_state.player_index) actor_pools.humans[i].state = HUMAN_FREE;
        Human& p = actor_pools.humans[mission_state.player_index];
        p.yaw += d * 22.5f * 0.017453292f;
        float lowest = p.y;
        for (int f = 0; f < 267 && human_alive(p); ++f) {
            p.controls = CTRL_FORWARD;
            world_only_frame();
            lowest = std::min(lowest, p.y);
        }
        if (lowest < -10 || !human_alive(p))
            fell += " " + std::to_string(d * 22.5f).substr(0, 5) + " deg (" + std::to_string(p.x) + " " +
                    std::to_string(p.y) + " " + std::to_string(p.z) + ")";
    }
    EXPECT_TRUE(fell.empty()) << mission_name(row) << ": fell out running toward" << fell;
}

// Every step, stair and ramp whose low edge a human can walk up to from the floor takes a
// human who stands at exactly the floor's height, as one who has just landed may: he walks
// at it and gets on top. Checked on every side of every block of every built-in map.
TEST(Maps, StepsTakeAHumanFromFloorLevel) {
    InGameFolder in;
    std::set<std::string> maps;
    std::string failed;
    int tried = 0;
    for (int row = 0; row < STANDARD_MISSIONS; ++row) {
        if (!maps.insert(MISSIONS[row].directory).second) continue;
        start_row(row);
        ASSERT_GE(mission_state.player_index, 0);
        for (int b = 0; b < loaded_map.block_count; ++b)
            for (int f = 2; f < 6; ++f) {
                const Block& k = loaded_map.blocks[b];
                const int* fc = FACE_CORNERS[f];
                auto at = [&](int c) { return Vec3{k.corner_x[c], k.corner_y[c], k.corner_z[c]} * 0.1f; };
                Vec3 n = loaded_map.face_normal[b * 6 + f];
                Vec3 b0 = at(fc[0]), b1 = at(fc[1]);
                float top = std::min(at(fc[2]).y, at(fc[3]).y);
                if (std::fabs(n.y) > 0.01f || std::hypot(b1.x - b0.x, b1.z - b0.z) < 1.0f) continue;
                // The floor in front of the middle of this side.
                Vec3 spot = (b0 + b1) * 0.5f + Vec3{n.x, 0, n.z} * 0.6f;
                float floor_y = -100;
                for (float y = top; y > top - 1.0f; y -= 0.01f)
                    if (point_in_blocks(spot.x, y, spot.z)) {
                        floor_y = y;
                        break;
                    }
                float rise = top - floor_y;
                if (rise <= 0.02f || rise > 0.3f) continue;
                // Exactly on the floor's top plane, where a point counts as outside the floor.
                Vec3 hit;
                if (segment_first_face(Vec3{spot.x, floor_y + 0.2f, spot.z}, Vec3{spot.x, floor_y - 0.2f, spot.z}, &hit) < 0)
                    continue;
                floor_y = hit.y;
                Vec3 head{spot.x, floor_y + 1.0f, spot.z};
                bool wide = true;  // a floor, not the top of a wall
                for (float o : {-0.4f, 0.4f})
                    wide = wide && point_in_blocks(spot.x + o, floor_y - 0.01f, spot.z) &&
                           point_in_blocks(spot.x, floor_y - 0.01f, spot.z + o);
                if (!wide || point_in_blocks(head.x, head.y, head.z) || point_in_blocks(spot.x, floor_y + 1.9f, spot.z) ||
                    segment_first_face(head, head - Vec3{n.x, 0, n.z} * 1.2f, nullptr) >= 0)
                    continue;
                for (int i = 0; i < MAX_HUMANS; ++i)
                    if (i != mission_state.player_index) actor_pools.humans[i].state = HUMAN_FREE;
                Human& p = actor_pools.humans[mission_state.player_index];
                p.x = spot.x, p.y = floor_y, p.z = spot.z;
                p.vx = p.vy = p.vz = 0;
                p.yaw = std::atan2(-n.x, -n.z);
                float highest = p.y;
                for (int frame = 0; frame < 30; ++frame) {
                    p.controls = CTRL_FORWARD;
                    world_only_frame();
                    highest = std::max(highest, p.y);
                }
                ++tried;
                if (highest < top - 0.05f)
                    failed += std::string("\n") + MISSIONS[row].directory + " block " + std::to_string(b) + " face " +
                              std::to_string(f) + " (a rise of " + std::to_string(rise) + " at " +
                              std::to_string(spot.x) + " " + std::to_string(spot.z) + ")";
            }
    }
    EXPECT_GT(tried, 20);
    EXPECT_TRUE(failed.empty()) << "a human at floor height cannot get up:" << failed;
}

std::string row_name(const ::testing::TestParamInfo<int>& info) {
    std::string n = std::to_string(info.param) + "_" + MISSIONS[info.param].short_name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

// A human who joins the player walks after him once nobody hostile is left to hide from: the
// chain is driven up to the join, the hostiles go down, and the player steps three to five units
// away across open floor.
TEST_P(PlayableMission, JoinedHumansWalkAfterThePlayer) {
    int row = GetParam();
    InGameFolder in;
    start_row(row);
    ASSERT_GE(mission_state.player_index, 0);
    for (int c = 0; c < 3; ++c) {
        int join = chain_point_of_kind(c, POINT_EVENT_TEAM_ZERO);
        if (join < 0) continue;
        Human* joined = human_at(point_file.points[join].param1);
        ASSERT_NE(joined, nullptr) << mission_name(row);
        // Carry the chain to the join and one step past it.
        for (int f = 0; f < 2000 && team_of_point(join) != player_team(); ++f) drive_chain(c, 1);
        ASSERT_EQ(joined->team, player_team()) << mission_name(row) << ": nobody joined";
        drive_chain(c, 2);
        int team = player_team();
        for (Human& h : actor_pools.humans)
            if (human_alive(h) && h.team != team) h.hit_points = 0;
        play_frames(60);

        Human& me = actor_pools.humans[mission_state.player_index];
        bool placed = false;
        for (int k = 0; k < 48 && !placed; ++k) {
            float a = (k % 16) * 0.3926991f, r = 5.0f - k / 16;
            float tx = joined->x + r * std::sin(a), tz = joined->z + r * std::cos(a);
            // The floor under the spot: the human may be in the air, mid-jump.
            float ground = joined->y;
            while (ground > joined->y - 3 && point_in_blocks(tx, ground - 0.05f, tz) == 0) ground -= 0.1f;
            Vec3 from{joined->x, joined->y + 1.0f, joined->z}, to{tx, ground + 1.0f, tz};
            Vec3 high_from{from.x, from.y + 0.6f, from.z}, high_to{tx, to.y + 0.6f, tz};
            bool floor = point_in_blocks(tx, ground - 0.05f, tz) == 1 && std::fabs(ground - joined->y) < 1.0f;
            if (floor && segment_blocked(from, to) == 0 && segment_blocked(high_from, high_to) == 0) {
                me.x = tx;
                me.y = ground;
                me.z = tz;
                me.vx = me.vz = 0;
                placed = true;
            }
        }
        ASSERT_TRUE(placed) << mission_name(row) << ": no open floor around the joined human at " << joined->x << " " << joined->y << " " << joined->z;
        for (int f = 0; f < 450; ++f) {
            actor_pools.humans[mission_state.player_index].hit_points = 100;
            game_state_frame();
        }
        EXPECT_LT(std::hypot(joined->x - me.x, joined->z - me.z), 2.6f)
            << mission_name(row) << ": human " << (joined - actor_pools.humans) << " stays behind";
    }
}

INSTANTIATE_TEST_SUITE_P(AllRows, Mission, ::testing::Range(0, MISSION_COUNT), row_name);
INSTANTIATE_TEST_SUITE_P(ListRows, PlayableMission, ::testing::Range(0, STANDARD_MISSIONS), row_name);

// The sample add-on is listed, its briefing is read and it plays: in the data pack the build
// wrote (which holds the add-on's article files), else in the compiled folder.
TEST(SampleAddon, IsListedBriefedAndPlays) {
    InGameFolder in;
    bool pack = fs::exists(STELLGARD_BINARY_DIR "/game/addon/sample/drum.txt");
    if (pack) fs::current_path(STELLGARD_BINARY_DIR "/game");
    scan_addons();
    sort_addons();
    ASSERT_GE(menu.addon_count, 1);
    menu.addon_mode = 1;
    select_mission(0);
    ASSERT_EQ(front.running, 1);
    EXPECT_GT(std::strlen(brief.addon_title), 0u);
    EXPECT_GT(std::strlen(brief.briefing_text), 20u);
    launch_mission(START_CHOSEN);
    ASSERT_EQ(front.running, 1);
    ASSERT_GE(mission_state.player_index, 0);
    EXPECT_GT(loaded_map.block_count, 0);
    // The add-on's own article (kind 12, defined by its article file) is placed three times.
    int drums = 0;
    for (const Article& a : actor_pools.articles)
        if (a.hit_points > 0 && a.type == 12) ++drums;
    if (pack) {
        EXPECT_EQ(drums, 3);
    }
    play_frames(300);
    for (const Human& h : actor_pools.humans)
        if (h.state != HUMAN_FREE) {
            EXPECT_GT(h.y, -10.0f);
        }
    menu.addon_mode = 0;
}

}  // namespace

namespace {

// The opening demo shows a fight: within its 550 frames somebody is hit.
TEST(OpeningDemo, TheTwoSidesFight) {
    InGameFolder in;
    start_row(OPENING_MISSION);
    ASSERT_EQ(front.running, 1);
    mission_state.player_index = -1;
    front.game_state = GAME_OPENING;
    front.opening_frame = 0;
    int before = 0;
    for (const Human& h : actor_pools.humans)
        if (h.state != HUMAN_FREE) before += h.hit_points;
    for (int f = 0; f < OPENING_FRAMES - 10; ++f) game_state_frame();
    int after = 0;
    for (const Human& h : actor_pools.humans)
        if (h.state != HUMAN_FREE) after += h.hit_points;
    EXPECT_LT(after, before);
}

}  // namespace

namespace {

// Difficulty rises through the list: the late missions field more hostiles, with more hit
// points and better skill, than the early ones, and only late ones bring the robot or zombies.
TEST(MissionList, DifficultyRises) {
    InGameFolder in;
    struct Tally {
        double hostiles = 0, skill = 0, rifles = 0;
        int missions = 0, specials = 0;
    } early, late;
    for (int row = 1; row < STANDARD_MISSIONS; ++row) {
        if (row > 12 && row < 41) continue;
        Tally& t = row <= 12 ? early : late;
        start_row(row);
        ASSERT_EQ(front.running, 1);
        int team = player_team();
        for (const Human& h : actor_pools.humans) {
            if (h.state == HUMAN_FREE || h.team == team) continue;
            const HumanType& ty = human_type_of(h.type);
            t.hostiles += 1;
            t.skill += ty.ai_level;
            int w = h.weapon[1];
            if (w == 2 || w == 9 || w == 10 || w == 11 || w == 12 || w == 20) t.rifles += 1;
            if (ty.kind != KIND_NORMAL) t.specials += 1;
        }
        t.missions += 1;
    }
    EXPECT_GT(late.hostiles / late.missions, early.hostiles / early.missions + 4);
    EXPECT_GT(late.skill / late.hostiles, early.skill / early.hostiles);
    EXPECT_GT(late.rifles / late.hostiles, 0.5);
    EXPECT_LT(early.rifles / early.hostiles, 0.2);
    EXPECT_EQ(early.specials, 0);
    EXPECT_GT(late.specials, 3);
}

}  // namespace
