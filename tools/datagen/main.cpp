// stellgard-datagen OUT: writes the complete default game folder (config.dat, data/...) into
// OUT. Every byte is made here by code; two runs give identical files.
// stellgard-datagen --icons OUT NAME: writes the desktop icons instead.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "content.h"
#include "icons.h"
#include "pack.h"

namespace {
const char USAGE[] =
    "usage: stellgard-datagen OUT              write the data pack into the folder OUT\n"
    "       stellgard-datagen --icons OUT NAME write the desktop icons OUT/hicolor/*/apps/NAME.png\n"
    "       stellgard-datagen --version | --help\n";
}

int main(int argc, char** argv) {
    auto is = [&](int i, const char* a) { return argc > i && std::strcmp(argv[i], a) == 0; };
    if (argc == 2 && is(1, "--version")) {
        std::printf("stellgard-datagen %s\n", STELLGARD_VERSION);
        return 0;
    }
    if (argc == 4 && is(1, "--icons") && argv[2][0] != '-' && argv[3][0] != '-')
        return write_icons(argv[2], argv[3]) ? 1 : 0;
    // An option is never taken for the output folder (--help would become a folder).
    bool help = argc == 2 && (is(1, "-h") || is(1, "--help"));
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(USAGE, help ? stdout : stderr);
        return help ? 0 : 2;
    }
    const char* out = argv[1];
    auto start = std::chrono::steady_clock::now();

    write_config_dat(out);
    write_font_atlas(out);
    write_screen_images(out);
    write_effect_sprites(out);
    write_skins(out);
    write_weapon_textures(out);
    write_article_textures(out);
    write_sky_textures(out);
    write_human_models(out);
    write_weapon_models(out);
    write_article_models(out);
    write_misc_models(out);
    write_sounds(out);
    write_maps_and_missions(out);

    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // count what the folder holds now, whichever writer made it
    long long files = 0, bytes = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(out, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        ++files;
        bytes += (long long)it->file_size(ec);
    }
    std::printf("stellgard-datagen: %lld files, %lld bytes in %s (%.2f s)\n", files, bytes, out,
                seconds);
    if (pack_errors) {
        std::fprintf(stderr, "stellgard-datagen: %d files could not be written\n", pack_errors);
        return 1;
    }
    return 0;
}
