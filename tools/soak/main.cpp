// stellgard-soak DIR [FRAMES]: plays every built-in mission of the game folder in turn,
// headless, for FRAMES frames in all (default 100000): each mission is restarted from its
// briefing when it ends or after 1500 frames, and the next one follows. Every 5000 frames it
// prints the resident memory; at the end the growth from the first to the last quarter. Exits
// 1 when the memory grew by more than 4 MB after the first quarter (the run warms up by then).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/config_file.h"
#include "platform/message_box.h"
#include "app/game.h"
#include "audio/sound.h"
#include "core/shell.h"
#include "mission/mission.h"
#include "mission/missions.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "screens/front.h"
#include "screens/menu.h"

namespace {

long resident_kb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(f);
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: stellgard-soak GAME_FOLDER [FRAMES]\n");
        return 2;
    }
    const long frames = argc > 2 ? std::atol(argv[2]) : 100000;
    if (chdir(argv[1]) != 0 || frames < 4) {
        std::fprintf(stderr, "stellgard-soak: cannot enter %s\n", argv[1]);
        return 2;
    }
    app.headless = 1;  // still drawn (skip_drawing stays 0), as with --draw-headless
    app.seed_given = 1;  // one seed: a run can be repeated exactly
    app.seed = 1;
    platform_state.message_boxes = 0;
    if (!read_config("config.dat", message_box_report)) return 1;
    use_virtual_clock(1000);
    use_null_sound(1);
    if (!init_game()) return 1;

    int row = 0, played = 0, missions = 0, restarts = 0;
    long first_quarter = 0, last_quarter = 0;
    if (!start_listed_mission(row)) return 1;
    for (long f = 1; f <= frames; ++f) {
        run_frame();
        ++played;
        if (front.game_state != GAME_PLAYING || played >= 1500 || !front.running) {
            // Every third mission is played again before moving on.
            if (missions % 3 == 2) ++restarts;
            else row = (row + 1) % STANDARD_MISSIONS;
            ++missions;
            played = 0;
            if (!start_listed_mission(row)) {
                std::fprintf(stderr, "stellgard-soak: mission %d does not start\n", row);
                return 1;
            }
        }
        if (f % 5000 == 0 || f == frames) {
            long kb = resident_kb();
            std::printf("frame %ld mission %d resident %ld kB\n", f, row, kb);
            std::fflush(stdout);
            if (f <= frames / 4) first_quarter = std::max(first_quarter, kb);
            if (f > frames * 3 / 4) last_quarter = std::max(last_quarter, kb);
        }
    }
    shutdown_game();
    long growth = last_quarter - first_quarter;
    std::printf("missions started %d (restarts %d); resident peak first quarter %ld kB, last quarter %ld kB, "
                "growth %ld kB\n", missions + 1, restarts, first_quarter, last_quarter, growth);
    return growth > 4096 ? 1 : 0;
}
