// The texture loader's decoding by content: BMP (ours), DDS (ours), anything else through
// SDL2_image.
#include <cstddef>
#include <cstdint>

#include "render/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Image img;
    if (decode_image(data, size, 0, &img)) {
        unsigned sum = 0;
        for (int i = 0; i < img.width * img.height * 4; i++) sum += img.levels[0][i];
        volatile unsigned keep = sum;
        (void)keep;
        free_image(&img);
    }
    return 0;
}
