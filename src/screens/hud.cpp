/*
 * Computes caption opacity from age alone, with no state between calls.
 */
#include "screens/hud.h"

#include <cstring>

uint8_t caption_alpha(int age) {
    if (age < 32) return static_cast<uint8_t>(age * 8);
    if (age < 96) return 255;
    return static_cast<uint8_t>(255 - ((age * 8) & 0xFF));
}

