// Our DDS reader on arbitrary bytes, all mip levels and one level.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "render/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int levels : {0, 1}) {
        Image img;
        if (decode_dds(data, size, levels, &img)) {
            // Touch every texel of every level so a short buffer shows up.
            unsigned sum = 0;
            for (int l = 0; l < img.level_count; l++) {
                int w = img.width >> l, h = img.height >> l;
                if (w < 1) w = 1;
                if (h < 1) h = 1;
                for (int i = 0; i < w * h * 4; i++) sum += img.levels[l][i];
            }
            volatile unsigned keep = sum;
            (void)keep;
            free_image(&img);
        }
    }
    return 0;
}
