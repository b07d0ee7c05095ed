/*
 * Turns the command line into an Options record, or into a one-line reason why it cannot be used.
 * parse_options walks the arguments once and matches each against a chain of exact names; small
 * parsers check the numbers, and the loop index steps past a value that has been taken.
 * Combinations of options are judged only after that walk, so the order in which they were typed
 * does not matter there. Options not given keep the defaults of Options{}, several of them -1 so
 * that a given 0 can be told apart.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "core/difficulty.h"
#include "render/looks.h"
#include "mission/missions.h"
#include "render/field_of_view.h"

// The extern declaration in options.h gives this const array external linkage; without it the
// array would be private to this file. The ranges are typed out by hand, so a change to MAX_SCALE
// (8), STANDARD_MISSIONS (58, shown as 0 to 57) or AUTOPLAY_FRAMES (40000) has to be repeated in
// the text.
const char USAGE_TEXT[] =
    "usage: stellgard [options]\n"
    "  --dir DIR        game folder (holds config.dat, data/, addon/; gets the screenshots);\n"
    "                   default: the data pack found beside the program or installed,\n"
    "                   with the player's files in $XDG_DATA_HOME/stellgard\n"
    "  --window         play in a window, whatever config.dat says\n"
    "  --fullscreen     play full screen, whatever config.dat says\n"
    "  --scale N        window of 640 x 480 times N (1 to 8; at most what fits the desktop)\n"
    "  --nosound        no sound, whatever config.dat says\n"
    "  --addon FILE     show the briefing of add-on mission FILE (.mif in the game folder\n"
    "                   or the player's folder) at once, then play it\n"
    "  --seed N         seed the random generator with N instead of the clock\n"
    "  --difficulty D   easy, normal or hard for this run, whatever config.dat says\n"
    "  --fov DEG        field of view for this run: degrees across a 4:3 picture (50 to\n"
    "                   130; a wider picture sees more at the sides), 0 the original's\n"
    "  --smooth         smooth motion for this run: pictures between the game's 30 ms\n"
    "                   frames, one per refresh with vsync or per --frame-cap slot\n"
    "  --frame-cap N    with smooth motion, at most N pictures a second (0 to 255; 0 none\n"
    "                   beyond vsync), whatever config.dat says\n"
    "  --headless       no window, no picture, no sound; needs --frames;\n"
    "                   prints a JSON summary of the game state at the end\n"
    "  --draw-headless  with --headless: still draw every shown frame (through a graphics\n"
    "                   back end that shows nothing), to run the drawing code too\n"
    "  --frames N       stop after N frames (and print the JSON summary)\n"
    "  --mission N      start built-in mission N (0 to 57) at once\n"
    "  --dump-state F   write the whole simulation state to F as JSON, one line a frame\n"
    "  --dump-digests F write one digest of that state a frame to F\n"
    "  --record FILE    write the run's start and every frame's command to FILE\n"
    "  --replay FILE    play a recorded run again, in the window or with --headless (no\n"
    "                   --frames needed); exit status 3 when it ends in another state\n"
    "  --version        the version of the game\n"
    "  --frame-times F  time the frames part by part (they run unpaced, the simulation\n"
    "                   as in a headless run) and write a JSON summary to F; needs --frames\n"
    "  --paced          with --frame-times: keep the real clock and the game's pacing\n"
    "  --picture-digests F  in the window: write one digest of the picture a drawn frame\n"
    "                   to F (frames unpaced on the virtual clock, as with --frame-times;\n"
    "                   with a render scale, of the picture at the size it is drawn)\n"
    "  --verbose        name every add-on left out of the add-on list (without it, one\n"
    "                   line says how many)\n"
    "  --autoplay       the computer plays: the mission of --mission or --addon, or each\n"
    "                   mission of the list in turn; any key or click takes over. With\n"
    "                   --headless (a mission needed) the run ends once the mission is\n"
    "                   decided, or after --frames (default 40000)\n"
    "  --no-cull        draw every block face and model, also what the view cannot show\n"
    "                   (the same picture, slower: for comparing frame times)\n"
    "  --texture-filter F  the world's textures: original, nearest (sharp texels) or\n"
    "                   anisotropic (where the driver has it), whatever config.dat says\n"
    "  --anti-aliasing N  multisample the 3-D view with N samples (0 none, 2, 4 or 8; at\n"
    "                   most what the driver offers), whatever config.dat says\n"
    "  --gamma G        gamma of the picture shown, 0.5 to 3.0 (1.0 the original; above\n"
    "                   brightens the darks), whatever config.dat says\n"
    "  --render-scale F draw the picture at F times the window's own pixels (0.25 to 1),\n"
    "                   the HUD and text at that size too; 0 = the original 640 x 480\n"
    "                   picture scaled to the window; whatever config.dat says\n"
    "  --native         the same as --render-scale 1: the window's own resolution\n"
    "  --help           this text\n";

namespace {
// Whole decimal number in [lo, hi].
bool parse_number(const char* text, long long lo, long long hi, long long* out) {
    // A null text is how a missing value at the end of the command line arrives, so callers need
    // no check of their own.
    if (!text || !*text) return false;
    // strtoll sets errno on overflow but never clears it, so an error left by an earlier call
    // would reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    // The whole text must be used up: "12x" stops at the x, and "abc" leaves end at its first
    // letter. The out value is written only after this test, so a failed parse leaves the caller's
    // number as it was.
    if (errno != 0 || *end != 0 || v < lo || v > hi) return false;
    *out = v;
    return true;
}
// A number with at most one decimal ("1", "1.5", "0.8") in tenths; -1 when it is none.
int parse_tenths(const char* text) {
    int whole = 0, digits = 0, tenth = 0;
    const char* p = text;
    // At most three digits are taken, which keeps whole far from overflow. In "1000" the loop
    // stops at the last 0, which is neither a point nor the end, so the result is -1.
    for (; *p >= '0' && *p <= '9' && digits < 3; ++p, ++digits) whole = whole * 10 + (*p - '0');
    // A digit before the point is required: ".5" is refused, "0.5" gives 5.
    if (digits == 0) return -1;
    if (*p == '.') {
        ++p;
        // A point needs a digit after it, so "1." is refused.
        if (!(*p >= '0' && *p <= '9')) return -1;
        tenth = *p++ - '0';
    }
    // Text left over after one decimal makes it invalid: "1.5" gives 1 * 10 + 5 = 15, while "1.55"
    // still has a 5 to read and gives -1.
    return *p == 0 ? whole * 10 + tenth : -1;
}
// A render scale as a fraction of the window (0, or 0.25 to 1) -> 0 or 25..100 percent.
bool parse_render_scale(const char* text, int* percent) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    double f = std::strtod(text, &end);
    // The range is written as what is allowed and then negated, so that "nan", which strtod
    // accepts and which fails every comparison, is refused too. Adding 0.5 before the cut to int
    // rounds to the nearest percent: 0.29 * 100 comes out just under 29 and would otherwise become
    // 28.
    if (errno != 0 || *end != 0 || !(f == 0.0 || (f >= 0.25 && f <= 1.0))) return false;
    *percent = int(f * 100.0 + 0.5);
    return true;
}
}  // namespace

// The texts stored in opts point into argv and are not copied, so argv has to outlive opts. When
// an option is repeated the later one wins, as each simply assigns its field; --window and
// --fullscreen share one field and follow the same rule. After a return of 0, opts may be partly
// filled.
int parse_options(int argc, char** argv, Options* opts, char* error, int error_size) {
    *opts = Options{};
    // A successful parse leaves an empty error text. With a size of 0 nothing is written here, nor
    // by snprintf later.
    if (error_size > 0) error[0] = 0;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // Only a look ahead: the argument is not consumed until i is advanced, and it is null when
        // the option comes last.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long n = 0;
        // Checks the next argument and leaves the number in n for the branch to narrow to its
        // field's type; the limits passed in are what make that narrowing lossless.
        auto need_number = [&](long long lo, long long hi) {
            if (!parse_number(value, lo, hi, &n)) {
                std::snprintf(error, size_t(error_size), "%s needs a whole number from %lld to %lld",
                              a, lo, hi);
                return false;
            }
            // Steps over the value, which the loop would otherwise read as the next option and
            // report as unknown.
            ++i;
            return true;
        };
        // The option's value (a file or folder, described by `what` in the error), or null.
        auto need_value = [&](const char* what) -> const char* {
            if (!value) {
                std::snprintf(error, size_t(error_size), "%s needs %s", a, what);
                return nullptr;
            }
            ++i;
            return value;
        };
        // Only sets a flag: the rest of the line is still parsed, and a later mistake still
        // returns 0.
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            opts->help = 1;
        } else if (!std::strcmp(a, "--version")) {
            opts->version = 1;
        } else if (!std::strcmp(a, "--dir")) {
            if (!(opts->dir = need_value("a folder"))) return 0;
        } else if (!std::strcmp(a, "--window")) {
            opts->full_screen = 0;
        } else if (!std::strcmp(a, "--fullscreen")) {
            opts->full_screen = 1;
        } else if (!std::strcmp(a, "--scale")) {
            if (!need_number(1, MAX_SCALE)) return 0;
            opts->scale = int(n);
            opts->scale_given = 1;
        } else if (!std::strcmp(a, "--seed")) {
            // The upper limit is the largest uint32_t. Since 0 is a valid seed, seed_given records
            // that one was chosen.
            if (!need_number(0, 0xFFFFFFFFll)) return 0;
            opts->seed_given = 1;
            opts->seed = uint32_t(n);
        } else if (!std::strcmp(a, "--difficulty")) {
            const char* d = need_value("easy, normal or hard");
            if (!d) return 0;
            // Cleared first so that an unmatched name shows as -1, even when an earlier
            // --difficulty had set a value. The number stored is the index in DIFFICULTY_RULES,
            // and case is ignored, so "HARD" matches hard.
            opts->difficulty = -1;
            for (int k = 0; k < DIFFICULTY_COUNT; ++k)
                if (!strcasecmp(d, DIFFICULTY_RULES[k].name)) opts->difficulty = k;
            if (opts->difficulty < 0) {
                std::snprintf(error, size_t(error_size), "--difficulty is easy, normal or hard");
                return 0;
            }
        } else if (!std::strcmp(a, "--fov")) {
            // The accepted values have a gap, 0 or FIELD_OF_VIEW_LOW and up, which need_number
            // cannot express. This branch therefore writes its own message and advances i itself.
            if (!parse_number(value, 0, FIELD_OF_VIEW_HIGH, &n) ||
                (n != 0 && n < FIELD_OF_VIEW_LOW)) {
                std::snprintf(error, size_t(error_size),
                              "--fov needs 0 (the original's) or degrees from %d to %d", FIELD_OF_VIEW_LOW,
                              FIELD_OF_VIEW_HIGH);
                return 0;
            }
            ++i;
            opts->fov = int(n);
        } else if (!std::strcmp(a, "--smooth")) {
            opts->smooth = 1;
        } else if (!std::strcmp(a, "--frame-cap")) {
            if (!need_number(0, 255)) return 0;
            opts->frame_cap = int(n);
        } else if (!std::strcmp(a, "--nosound")) {
            opts->nosound = 1;
        } else if (!std::strcmp(a, "--addon")) {
            if (!(opts->addon = need_value("a .mif file"))) return 0;
        } else if (!std::strcmp(a, "--headless")) {
            opts->headless = 1;
        } else if (!std::strcmp(a, "--draw-headless")) {
            opts->draw_headless = 1;
        } else if (!std::strcmp(a, "--frames")) {
            // Starts at 1 because 0 frames in opts means no limit was given; the upper limit is
            // the largest int.
            if (!need_number(1, 0x7FFFFFFF)) return 0;
            opts->frames = int(n);
        } else if (!std::strcmp(a, "--mission")) {
            // The limit is STANDARD_MISSIONS - 1, so 57 is the last number accepted although the
            // mission table has 65 entries.
            if (!need_number(0, STANDARD_MISSIONS - 1)) return 0;
            opts->mission = int(n);
        } else if (!std::strcmp(a, "--frame-times")) {
            if (!(opts->frame_times = need_value("a file"))) return 0;
        } else if (!std::strcmp(a, "--picture-digests")) {
            if (!(opts->picture_digests = need_value("a file"))) return 0;
        } else if (!std::strcmp(a, "--verbose")) {
            opts->verbose = 1;
        } else if (!std::strcmp(a, "--autoplay")) {
            opts->autoplay = 1;
        } else if (!std::strcmp(a, "--paced")) {
            opts->paced = 1;
        } else if (!std::strcmp(a, "--no-cull")) {
            opts->no_cull = 1;
        } else if (!std::strcmp(a, "--texture-filter")) {
            const char* f = need_value("original, nearest or anisotropic");
            if (!f) return 0;
            // Same scheme as --difficulty: -1 marks no match, and the index in
            // TEXTURE_FILTER_NAMES is what gets stored.
            opts->texture_filter = -1;
            for (int k = 0; k < TEXTURE_FILTER_COUNT; ++k)
                if (!strcasecmp(f, TEXTURE_FILTER_NAMES[k])) opts->texture_filter = k;
            if (opts->texture_filter < 0) {
                std::snprintf(error, size_t(error_size),
                              "--texture-filter is original, nearest or anisotropic");
                return 0;
            }
        } else if (!std::strcmp(a, "--anti-aliasing")) {
            // parse_number bounds the value, then the list picks the sample counts: 4 passes, 3
            // and 6 lie in range but are refused.
            if (!parse_number(value, 0, 8, &n) || (n != 0 && n != 2 && n != 4 && n != 8)) {
                std::snprintf(error, size_t(error_size), "--anti-aliasing is 0, 2, 4 or 8");
                return 0;
            }
            ++i;
            opts->anti_aliasing = int(n);
        } else if (!std::strcmp(a, "--gamma")) {
            // A missing or malformed value becomes -1, which the range test below turns into the
            // error message.
            int tenths = value ? parse_tenths(value) : -1;
            if (tenths != 0 && (tenths < GAMMA_LOW || tenths > GAMMA_HIGH)) {
                std::snprintf(error, size_t(error_size), "--gamma is a number from 0.5 to 3.0");
                return 0;
            }
            ++i;
            // Gamma is kept in tenths, so "1.5" is stored as 15. The original gamma is stored as
            // 0, the same as a typed 0, so opts has a single value for it; -1 still means not
            // given.
            opts->gamma = tenths == GAMMA_ORIGINAL ? 0 : tenths;
        } else if (!std::strcmp(a, "--native")) {
            // Writes the same field as --render-scale, in percent, so whichever of the two comes
            // last decides.
            opts->render_scale = 100;
        } else if (!std::strcmp(a, "--render-scale")) {
            if (!parse_render_scale(value, &opts->render_scale)) {
                std::snprintf(error, size_t(error_size),
                              "--render-scale needs 0 (the original picture) or a number from "
                              "0.25 to 1");
                return 0;
            }
            ++i;
        } else if (!std::strcmp(a, "--record")) {
            if (!(opts->record = need_value("a file"))) return 0;
        } else if (!std::strcmp(a, "--replay")) {
            if (!(opts->replay = need_value("a file"))) return 0;
        } else if (!std::strcmp(a, "--dump-state")) {
            if (!(opts->dump_state = need_value("a file"))) return 0;
        } else if (!std::strcmp(a, "--dump-digests")) {
            if (!(opts->dump_digests = need_value("a file"))) return 0;
        } else {
            // Names are compared whole and there are no bare arguments, so "--scale=2" ends up
            // here, as does a file name without its option.
            std::snprintf(error, size_t(error_size), "unknown option: %s", a);
            return 0;
        }
    }
    // Compared with >= 0 because mission 0 is a real mission and -1 means none.
    if (opts->addon && opts->mission >= 0) {
        std::snprintf(error, size_t(error_size), "--addon and --mission both choose a mission");
        return 0;
    }
    // These options would set the start or length that the recording already fixes. Those that
    // only change how the run is shown, such as --fov or --smooth, are not refused.
    if (opts->replay && (opts->record || opts->mission >= 0 || opts->addon || opts->seed_given ||
                         opts->frames > 0 || opts->difficulty >= 0)) {
        std::snprintf(error, size_t(error_size),
                      "--replay plays the recorded start: leave out --record, --mission, --addon, "
                      "--seed, --frames and --difficulty");
        return 0;
    }
    if (opts->autoplay && opts->replay) {
        std::snprintf(error, size_t(error_size), "--replay plays the recorded commands: leave out --autoplay");
        return 0;
    }
    // A headless autoplayed run has no player to stop it, so it needs one named mission and gets a
    // frame limit. In a window neither is demanded and frames may stay 0.
    if (opts->autoplay && opts->headless) {
        if (opts->mission < 0 && !opts->addon) {
            std::snprintf(error, size_t(error_size), "--headless --autoplay needs --mission N or --addon FILE");
            return 0;
        }
        // Must come before the two later tests of frames: "--headless --autoplay --mission 3" gets
        // 40000 here and then passes them. A limit from --frames is kept.
        if (opts->frames <= 0) opts->frames = AUTOPLAY_FRAMES;
    }
    // A replay is exempt, as --frames was already refused together with it above.
    if (opts->headless && opts->frames <= 0 && !opts->replay) {
        std::snprintf(error, size_t(error_size), "--headless needs --frames N");
        return 0;
    }
    if (opts->draw_headless && !opts->headless) {
        std::snprintf(error, size_t(error_size), "--draw-headless needs --headless");
        return 0;
    }
    if (opts->picture_digests && opts->headless) {
        std::snprintf(error, size_t(error_size), "--picture-digests needs the window, not --headless");
        return 0;
    }
    // The default set for headless autoplay counts as well, so such a run can be timed without
    // --frames.
    if (opts->frame_times && opts->frames <= 0) {
        std::snprintf(error, size_t(error_size), "--frame-times needs --frames N");
        return 0;
    }
    return 1;
}
