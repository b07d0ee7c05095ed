#pragma once
// Decoded images: RGBA bytes (R, G, B, A per pixel, top row first), with mip levels.
// Used by the texture loader; kept apart from GL so tests and fuzz targets can run it.
#include <cstddef>
#include <cstdint>

constexpr int MAX_IMAGE_LEVELS = 14;
constexpr int MAX_IMAGE_SIDE = 4096;
// Pixels of the largest image decoded: it and its copies stay far below 100 MB.
constexpr long MAX_IMAGE_PIXELS = 2048L * 2048L;

// Scans a JPEG may hold: a progressive file from an image editor has about ten; a file of
// more is refused by its header (the decoder's work grows with every scan).
constexpr int MAX_JPEG_SCANS = 64;

// What a file holds, told by its first bytes (never by its name).
enum class ImageFormat { Unknown, Dds, Bmp, Png, Jpg, Tga };

struct ImageHeader {
    ImageFormat format;
    int width, height;  // as the header states them (a BMP's height without its sign)
};

struct Image {
    int width, height;
    int level_count;                    // levels decoded; level i is max(1, side >> i)
    uint8_t* levels[MAX_IMAGE_LEVELS];  // malloc'd RGBA arrays
};

// Number of levels of a full chain down to 1 x 1.
int full_mip_count(int width, int height);

// DDS from memory: uncompressed RGB / RGBA / luminance / alpha of 8 to 32 bits by bit masks,
// and DXT1, DXT2, DXT3, DXT4, DXT5. At most max_levels of the file's mip levels are decoded
// (0 = all the file has). Returns false, with *out empty, for a malformed or truncated file.
bool decode_dds(const uint8_t* data, size_t size, int max_levels, Image* out);
// BMP from memory (our own reader, strict about malformed files); one level.
bool decode_bmp(const uint8_t* data, size_t size, Image* out);
// Reads the format and the dimensions from the header alone. False for a file of no known
// format, or one whose header is cut short or impossible.
bool read_image_header(const uint8_t* data, size_t size, ImageHeader* out);
// Whether the header's dimensions are within MAX_IMAGE_SIDE and MAX_IMAGE_PIXELS.
bool image_size_allowed(const ImageHeader& h);
// For the BMP and DDS readers, whose texels of 2 to 4 bytes hold their channels by bit masks:
// a channel (its mask shifted down by `shift` leaves `max`) that is one whole byte of the
// texel, so its value is that byte as it stands.
inline bool whole_byte_channel(uint32_t max, int shift, int texel_bytes) {
    return max == 255 && shift % 8 == 0 && shift / 8 < texel_bytes;
}
// One row of w texels of texel_bytes bytes to RGBA, each channel the byte at its offset in
// the texel (alpha_at < 0: alpha 255): what the masks give when every channel is a whole byte.
void copy_byte_texels(const uint8_t* src, int w, int texel_bytes, int r_at, int g_at, int b_at,
                      int alpha_at, uint8_t* dst);
// PNG, JPG or TGA (recognised by content) through SDL2_image, from memory; one level.
bool decode_sdl_image(const uint8_t* data, size_t size, Image* out);
// By content: DDS, BMP, PNG, JPG or TGA; the header's dimensions are checked before a pixel is
// decoded, and bytes of no known format are refused.
bool decode_image(const uint8_t* data, size_t size, int max_levels, Image* out);
// Reads the file (relative paths resolved inside the game folder) and decodes it; a .bmp
// whose stamped lower mip levels lie beside it (render/mip_side.h) gets them too.
bool decode_image_file(const char* path, int max_levels, Image* out);
void free_image(Image* image);
// The header of the file (found as decode_image_file finds it), if it is one decode_image
// would go on to decode: a known format within the size limits. No pixel is decoded.
bool read_image_file_header(const char* path, ImageHeader* out);
