// autoplay --mission N [--seed S] [--dir DIR] [--record FILE] [--max-frames F]: the computer
// plays one mission headless (the game program beside this one, --headless --autoplay) and
// one JSON line tells how it went. autoplay --missions A-B --seeds C-D plays every pair, as
// many at once as there are cores, a line each and a table per mission at the end.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mission/missions.h"
#include "tool.h"

namespace {

// Serves as order and as result: with --missions a Run first holds only mission and seed, and
// play's answer then takes its place. lost has a meaning only while won is false.
struct Run {
    int mission = 0;
    long long seed = 1;
    bool won = false;
    int frames = 0;
    int hit_points = 0;
    int rounds_fired = 0, rounds_on_target = 0, kills = 0, headshots = 0;
    std::string lost;        // why, when it was not won
    std::string difficulty;  // as asked for on the command line; empty: config.dat's
};


// Makes one shell word of any text. Inside single quotes only the quote itself is special, so it
// closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An empty
// string becomes ''.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Plays one mission through the game program and reads its end-of-run report.
Run play(const std::string& program, int mission, long long seed, const std::string& dir,
         const std::string& record, int max_frames, const std::string& difficulty) {
    Run r;
    // Set before the game starts, so a run that fails to start is still reported under its mission
    // and seed.
    r.mission = mission;
    r.seed = seed;
    r.difficulty = difficulty;
    std::string cmd = quoted(program) + " --headless --nosound --autoplay --mission " +
                      std::to_string(mission) + " --seed " + std::to_string(seed) + " --frames " +
                      std::to_string(max_frames);
    // An option left empty is not passed on, and the game then falls back on its own choice.
    if (!dir.empty()) cmd += " --dir " + quoted(dir);
    if (!record.empty()) cmd += " --record " + quoted(record);
    if (!difficulty.empty()) cmd += " --difficulty " + difficulty;
    cmd += " 2>/dev/null";
    FILE* f = popen(cmd.c_str(), "r");
    std::string out;
    // If the pipe could not be opened, out stays empty, fails to parse below and is reported as a
    // game that did not run.
    if (f) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        pclose(f);
    }
    // The false makes bad input come back as a discarded value instead of an exception. play also
    // runs on the pool's threads, where an exception that nobody catches would end the whole
    // program.
    nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("mission_result")) {
        r.lost = "the game did not run";
        return r;
    }
    // 1 is a win and 2 a loss; 0 means that the frames ran out before the mission was decided.
    int result = j.value("mission_result", 0);
    r.frames = j.value("mission_frames", 0);
    int player = j.value("player_index", -1);
    // Starts as true, so a lost mission whose report has no entry for the player counts as killed.
    bool player_dead = true;
    for (const auto& h : j["humans"])
        if (h.value("slot", -1) == player) {
            r.hit_points = h.value("hit_points", 0);
            // Looks at the hit points as reported; they are raised to 0 only at the end, after
            // this decision.
            player_dead = h.value("state", 0) == 1 || h.value("state", 0) == 4 || r.hit_points <= 0;
        }
    const auto& s = j["stats"];
    r.rounds_fired = s.value("rounds_fired", 0);
    // Hits by pellets are counted with those by rounds, here and for headshots, so the table's
    // accuracy covers both.
    r.rounds_on_target = s.value("rounds_on_target", 0) + s.value("pellet_hits", 0);
    r.kills = s.value("kills", 0);
    r.headshots = s.value("headshots", 0) + s.value("pellet_headshots", 0);
    r.won = result == 1;
    if (result == 2) r.lost = player_dead ? "killed" : "mission failed";
    else if (result == 0) r.lost = "out of time";
    if (r.hit_points < 0) r.hit_points = 0;
    return r;
}

// The ordered type prints the fields in the order they are added. lost and difficulty appear only
// when they have something to say, so a reader must expect them to be absent.
nlohmann::ordered_json run_json(const Run& r) {
    nlohmann::ordered_json j{{"mission", r.mission},       {"seed", r.seed},
                             {"won", r.won},               {"frames", r.frames},
                             {"hit_points", r.hit_points}, {"rounds_fired", r.rounds_fired},
                             {"rounds_on_target", r.rounds_on_target},
                             {"kills", r.kills},           {"headshots", r.headshots}};
    if (!r.won) j["lost"] = r.lost;
    if (!r.difficulty.empty()) j["difficulty"] = r.difficulty;
    return j;
}

void print_line(const nlohmann::ordered_json& j) {
    // An indent of -1 keeps the object on one line. Bytes that are not valid UTF-8 are replaced,
    // where the default would throw.
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed line by line, so a program reading through a pipe sees each run as it ends. The text
    // and its line end are separate writes, so threads must hold a common lock around the call.
    std::fflush(stdout);
}

// "A-B" or "A" into a range within [lo, hi].
bool parse_range(const std::string& text, long long lo, long long hi, long long* a, long long* b) {
    // "3-7" gives 3 and 7, "3" gives 3 twice. With a leading minus the first part is empty, stoll
    // throws and the text is refused, as it is for "3-".
    size_t dash = text.find('-');
    try {
        size_t used = 0;
        *a = std::stoll(text.substr(0, dash), &used);
        // stoll stops quietly at the first character it cannot use; comparing the count turns away
        // "3x-7", where it used 1 of 2 characters.
        if (used != (dash == std::string::npos ? text.size() : dash)) return false;
        *b = *a;
        if (dash != std::string::npos) {
            std::string rest = text.substr(dash + 1);
            *b = std::stoll(rest, &used);
            if (used != rest.size()) return false;
        }
    } catch (...) {
        return false;
    }
    // A range the wrong way round, such as 7-3, is refused here. The results may have been written
    // even when the answer is false, so the caller must not use them then.
    return *a >= lo && *b <= hi && *a <= *b;
}

// Takes a copy, so sorting leaves the caller's order alone. With an even count it picks the upper
// of the two middle values: 10, 20, 30, 40 gives 30. An empty list gives zero.
template <class T>
T median_of(std::vector<T> v) {
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One row per mission: wins, the median time and hit points left of the wins, the accuracy
// of every run (rounds on target of rounds fired), and how the others were lost.
void print_table(const std::vector<Run>& runs, int first, int last) {
    std::printf("| mission | name | wins | median time | hit points left | accuracy | lost |\n");
    std::printf("|---:|---|---:|---:|---:|---:|---|\n");
    int all_wins = 0;
    for (int m = first; m <= last; ++m) {
        std::vector<int> frames, hp;
        int wins = 0, n = 0, fired = 0, hit = 0;
        std::string lost;
        for (const Run& r : runs) {
            if (r.mission != m) continue;
            ++n;
            // Shots are added up before the test for a win, so the accuracy includes lost runs,
            // while the times and hit points below come from wins alone.
            fired += r.rounds_fired;
            hit += r.rounds_on_target;
            if (r.won) {
                ++wins;
                frames.push_back(r.frames);
                hp.push_back(r.hit_points);
            } else if (lost.find(r.lost) == std::string::npos) {
                // Each reason is named once, however many runs share it, as in "killed, out of
                // time". An empty reason is found in any text and so adds nothing.
                lost += (lost.empty() ? "" : ", ") + r.lost;
            }
        }
        all_wins += wins;
        // The dashes stay when there is nothing to show: no win for the time and the hit points,
        // no shot fired for the accuracy.
        char time[16] = "-", points[16] = "-", accuracy[16] = "-";
        if (!frames.empty()) {
            // A frame counts as 0.03 seconds, so a median of 4000 frames is shown as 120 s.
            std::snprintf(time, sizeof time, "%.0f s", median_of(frames) * 0.03);
            std::snprintf(points, sizeof points, "%d", median_of(hp));
        }
        // The test avoids a division by zero, and 100.0 keeps the division from being cut to whole
        // numbers: 30 hits of 120 rounds print as 25%.
        if (fired > 0) std::snprintf(accuracy, sizeof accuracy, "%.0f%%", 100.0 * hit / fired);
        std::printf("| %d | %s | %d/%d | %s | %s | %s | %s |\n", m, MISSIONS[m].long_name, wins, n,
                    time, points, accuracy, lost.c_str());
    }
    std::printf("won %d of %zu\n", all_wins, runs.size());
}

}  // namespace

// Only registers the subcommand. The work happens in the callback, which runs while the command
// line is parsed and leaves the exit code in *status, so the pointer must stay valid until then.
void add_autoplay_command(CLI::App& app, int* status) {
    auto* cmd = app.add_subcommand(
        "autoplay", "The computer plays missions headless through the player's controls; one "
                    "JSON line a mission (exit 0 won, 1 lost or out of time, 2 bad usage)");
    struct Args {
        // -1 stands for an option not given, since 0 is a real mission. In the same way 0 for jobs
        // means one thread per core.
        int mission = -1;
        long long seed = 1;
        std::string dir, record, missions, seeds, record_dir;
        int max_frames = 40000;
        std::string difficulty;
        int jobs = 0;
    };
    // The options write into these fields and the callback reads them after this function has
    // returned. The callback holds a copy of the shared pointer, which keeps them alive.
    auto a = std::make_shared<Args>();
    cmd->add_option("--mission", a->mission, "built-in mission 0..57");
    cmd->add_option("--seed", a->seed, "the random generator's seed (default 1)");
    cmd->add_option("--dir", a->dir, "game folder, as the game's --dir");
    cmd->add_option("--record", a->record, "write the run's replay to FILE");
    cmd->add_option("--max-frames", a->max_frames, "frames before it counts as out of time (default 40000)");
    cmd->add_option("--missions", a->missions, "missions A-B, played in parallel");
    cmd->add_option("--seeds", a->seeds, "seeds C-D for each of --missions (default 1)");
    cmd->add_option("--record-dir", a->record_dir, "with --missions: a replay per won run, as mMM_sS.replay");
    cmd->add_option("--jobs", a->jobs, "runs at once with --missions (default: every core, at most 256)");
    cmd->add_option("--difficulty", a->difficulty, "easy, normal or hard, as the game's --difficulty (default: config.dat's)");
    cmd->callback([a, status] {
        // Returns nothing, so "return usage(...)" prints the reason, sets exit code 2 and leaves
        // the callback in one step.
        auto usage = [status](const char* what) {
            std::fprintf(stderr, "stellgard-tool autoplay: %s\n", what);
            *status = 2;
        };
        // The two sides are equal when both options are given or neither is, so exactly one
        // passes.
        if ((a->mission >= 0) == !a->missions.empty()) return usage("give --mission N or --missions A-B");
        if (a->max_frames <= 0) return usage("--max-frames needs a positive number");
        if (a->seed < 0 || a->seed > 0xFFFFFFFFll) return usage("--seed needs 0 to 4294967295");
        // play puts this word into the shell command without quotes, so nothing but these three
        // may get through.
        if (!a->difficulty.empty() && a->difficulty != "easy" && a->difficulty != "normal" &&
            a->difficulty != "hard")
            return usage("--difficulty needs easy, normal or hard");
        if (a->jobs > 256) return usage("--jobs needs 1 to 256");
        const std::string program = program_beside_this("stellgard", "");
        std::string dir = a->dir;
        // Made absolute while the tool's own current folder still decides what a relative path
        // means; the record paths below are treated alike.
        if (!dir.empty()) dir = std::filesystem::absolute(dir).string();
        if (a->mission >= 0) {
            if (a->mission >= STANDARD_MISSIONS) return usage("--mission needs 0 to 57");
            if (!a->seeds.empty() || !a->record_dir.empty()) return usage("--seeds and --record-dir go with --missions");
            std::string record = a->record.empty() ? "" : std::filesystem::absolute(a->record).string();
            Run r = play(program, a->mission, a->seed, dir, record, a->max_frames, a->difficulty);
            print_line(run_json(r));
            *status = r.won ? 0 : 1;
            return;
        }
        long long m0, m1, s0 = 1, s1 = 1;
        // The upper bound also protects print_table, which uses these numbers as indexes into
        // MISSIONS.
        if (!parse_range(a->missions, 0, STANDARD_MISSIONS - 1, &m0, &m1))
            return usage("--missions needs A-B within 0-57");
        if (!a->seeds.empty() && !parse_range(a->seeds, 0, 0xFFFFFFFFll, &s0, &s1))
            return usage("--seeds needs C-D");
        if (!a->record.empty()) return usage("--record goes with --mission (--record-dir with --missions)");
        // Every run is a record held until the table is printed: a range of seeds is a few
        // thousand runs in practice, so a range that would take days is refused at once.
        if ((m1 - m0 + 1) * (s1 - s0 + 1) > 100000) return usage("at most 100000 runs at once");
        // Filled completely before any thread starts and not resized afterwards, so the references
        // the threads take stay valid.
        std::vector<Run> jobs;
        for (long long m = m0; m <= m1; ++m)
            for (long long s = s0; s <= s1; ++s) {
                Run r;
                r.mission = int(m);
                r.seed = s;
                jobs.push_back(r);
            }
        std::string record_dir = a->record_dir.empty() ? "" : std::filesystem::absolute(a->record_dir).string();
        if (!record_dir.empty()) std::filesystem::create_directories(record_dir);
        std::atomic<size_t> next{0};
        std::mutex out;
        // hardware_concurrency may answer 0 when the number of cores is unknown; at least one
        // thread is started.
        int threads = a->jobs > 0 ? a->jobs : int(std::max(1u, std::thread::hardware_concurrency()));
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                // The atomic counter hands each index to one thread only, so each Run has a single
                // writer and needs no lock. A long mission does not hold up the rest, and threads
                // beyond the number of runs end at once.
                for (size_t k; (k = next++) < jobs.size();) {
                    Run& job = jobs[k];
                    std::string record;
                    char name[64];
                    // Mission 3 with seed 12 becomes /m03_s12.replay. Both numbers are in the
                    // name, so no two runs share a file.
                    std::snprintf(name, sizeof name, "/m%02d_s%lld.replay", job.mission, job.seed);
                    if (!record_dir.empty()) record = record_dir + name;
                    job = play(program, job.mission, job.seed, dir, record, a->max_frames, a->difficulty);
                    // The game records every run because the outcome is known only afterwards;
                    // replays of runs that were not won are dropped here. remove does nothing if
                    // there is no such file.
                    if (!record.empty() && !job.won) std::filesystem::remove(record);
                    // Taken only after play has returned, so the games overlap and just the
                    // printing waits its turn. The lines appear in the order in which the runs
                    // end.
                    std::lock_guard<std::mutex> lock(out);
                    print_line(run_json(job));
                }
            });
        // The table reads every Run, so all threads must have finished first.
        for (std::thread& t : pool) t.join();
        std::sort(jobs.begin(), jobs.end(), [](const Run& x, const Run& y) {
            return x.mission != y.mission ? x.mission < y.mission : x.seed < y.seed;
        });
        print_table(jobs, int(m0), int(m1));
        // One run that was not won is enough for exit code 1, including a game that did not start.
        bool all = std::all_of(jobs.begin(), jobs.end(), [](const Run& r) { return r.won; });
        *status = all ? 0 : 1;
    });
}
