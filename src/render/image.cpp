// PNG, JPG and TGA images through SDL2_image, and reading image files.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/file_read.h"
#include "picture/mip_chain.h"
#include "render/image.h"
#include "render/mip_side.h"

namespace {
// Works out what an image is from its bytes and turns it into RGBA pixels. A path goes through
// decode_image_file, which loads the whole file into a temporary buffer and passes it to
// decode_image; that reads the header, checks the dimensions and picks the DDS reader, the BMP
// reader or SDL2_image. Each entry point that fills an Image clears it first, so a refused input
// leaves it empty, and on success the caller owns the pixel arrays. The one thing remembered
// between calls is whether SDL2_image was started.
constexpr long MAX_FILE_BYTES = 64L << 20;

bool image_started = false;

// Runs IMG_Init at most once, when the first image for SDL2_image has passed its header checks, so
// a DDS or BMP going through decode_image does not start the library.
void start_sdl_image() {
    if (image_started) return;
    image_started = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

// Built byte by byte, so neither alignment nor the host's byte order matters: 34 12 gives 0x1234
// here and 0x3412 in be16.
uint32_t le16(const uint8_t* p) { return p[0] | (uint32_t)p[1] << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }
uint32_t be16(const uint8_t* p) { return (uint32_t)p[0] << 8 | p[1]; }
uint32_t be32(const uint8_t* p) { return be16(p) << 16 | be16(p + 2); }

// JPEG: the frame header (SOFn) follows a chain of length-prefixed segments.
bool jpeg_header(const uint8_t* d, size_t size, ImageHeader* out) {
    // Starts after the two-byte start marker that read_image_header has already matched. From here
    // on i points at the FF of a marker.
    size_t i = 2;
    while (i + 4 <= size) {
        if (d[i] != 0xFF) return false;
        uint8_t marker = d[i + 1];
        // Moving one byte lets the next FF open the marker: FF FF C0 is read as FF C0.
        if (marker == 0xFF) {  // fill byte
            i += 1;
            continue;
        }
        // These markers carry no length field, so taking the next two bytes as one would jump to
        // an arbitrary place.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame
        // The length counts its own two bytes but not the marker, hence the minimum of 2 and the
        // step of 2 + len. A segment at 2 with length 16 puts the next marker at 20.
        size_t len = be16(d + i + 2);
        if (len < 2) return false;
        // C4, C8 and CC lie inside the SOF range but are not frame headers.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                     marker != 0xCC;
        if (frame) {
            // Eight bytes cover length, precision, height, width and component count, so the reads
            // below stay inside the segment and the file.
            if (len < 8 || i + 2 + len > size) return false;
            out->height = (int)be16(d + i + 5);
            out->width = (int)be16(d + i + 7);
            return true;
        }
        i += 2 + len;
    }
    return false;
}

// JPEG: the scans (SOS markers) up to the end of the image. The decoder redoes its whole work
// for every scan of a progressive file, so the count is checked from the markers before it is
// handed the file. Entropy-coded bytes are stepped over: inside them 0xFF is followed by a
// stuffed 0 or a restart marker.
int jpeg_scan_count(const uint8_t* d, size_t size) {
    int scans = 0;
    size_t i = 2;
    while (i + 1 < size) {
        if (d[i] != 0xFF) {
            i += 1;  // inside a scan's entropy-coded data
            continue;
        }
        uint8_t marker = d[i + 1];
        if (marker == 0x00 || marker == 0xFF || (marker >= 0xD0 && marker <= 0xD7) ||
            marker == 0x01 || marker == 0xD8) {
            i += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (marker == 0xD9) break;  // end of the image
        if (i + 4 > size) break;
        size_t len = be16(d + i + 2);
        if (marker == 0xDA && ++scans > MAX_JPEG_SCANS) break;
        i += 2 + (len < 2 ? 2 : len);
    }
    return scans;
}

// PNG: IHDR first, then chunks that each lie wholly inside the file, up to IEND. The PNG
// reader is handed nothing else: fed a chunk that runs past the end, it can loop for ever.
bool png_chunks_whole(const uint8_t* d, size_t size) {
    size_t at = 8;
    bool first = true;
    // Twelve bytes are the length, type and checksum around a chunk's data. Each pass moves on by
    // at least that much, so the walk ends.
    while (at + 12 <= size) {
        uint32_t len = be32(d + at);
        // Compared by subtraction, which the loop condition keeps from wrapping; adding len to at
        // could overflow a 32-bit size_t.
        if (len > 0x7FFFFFFF || len > size - at - 12) return false;
        if (first && (std::memcmp(d + at + 4, "IHDR", 4) != 0 || len != 13)) return false;
        first = false;
        if (std::memcmp(d + at + 4, "IEND", 4) == 0) return true;
        at += 12 + (size_t)len;
    }
    return false;
}

// TGA has no signature: the header must describe an image SDL2_image's reader can take, and
// an uncompressed one must be wholly present.
bool tga_header(const uint8_t* d, size_t size, ImageHeader* out) {
    if (size < 18) return false;
    uint8_t id_len = d[0], map_type = d[1], kind = d[2], depth = d[16];
    // Kinds 9, 10 and 11 are the run-length coded forms of 1, 2 and 3; 1 and 9 index a palette, so
    // they must have one and the others must not.
    bool mapped = kind == 1 || kind == 9;
    bool known = mapped || kind == 2 || kind == 3 || kind == 10 || kind == 11;
    if (!known || map_type > 1 || (mapped != (map_type == 1))) return false;
    if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32) return false;
    if ((d[17] & 0xC0) != 0) return false;  // interleaving, never produced
    size_t map_bytes = 0;
    if (map_type == 1) {
        uint8_t entry = d[7];
        if (entry != 15 && entry != 16 && entry != 24 && entry != 32) return false;
        // Entry sizes round up to whole bytes: 15 bits take (15 + 7) / 8 = 2.
        map_bytes = (size_t)le16(d + 5) * ((entry + 7) / 8);
    }
    // Written before the last checks; read_image_header clears *out again if they fail.
    out->width = (int)le16(d + 12);
    out->height = (int)le16(d + 14);
    size_t pixels_at = 18 + (size_t)id_len + map_bytes;
    if (pixels_at > size) return false;
    // Packed kinds are let through because their data length can't be told from the header. A
    // plain 100 x 50 image of 24 bits needs 5000 whole pixels, or 15000 bytes, after the palette.
    if (kind < 9 && (size - pixels_at) / ((depth + 7) / 8) < (size_t)out->width * out->height)
        return false;
    return true;
}
}  // namespace

bool read_image_header(const uint8_t* d, size_t size, ImageHeader* out) {
    *out = ImageHeader{};
    if (!d) return false;
    if (size >= 20 && std::memcmp(d, "DDS ", 4) == 0) {
        out->format = ImageFormat::Dds;
        out->height = (int)std::min<uint32_t>(le32(d + 12), 0x7FFFFFFF);
        out->width = (int)std::min<uint32_t>(le32(d + 16), 0x7FFFFFFF);
        return true;
    }
    if (size >= 26 && d[0] == 'B' && d[1] == 'M') {
        bool os2_v1 = le32(d + 14) == 12;  // 16-bit dimensions
        int32_t w = os2_v1 ? (int32_t)le16(d + 18) : (int32_t)le32(d + 18);
        int32_t h = os2_v1 ? (int32_t)le16(d + 20) : (int32_t)le32(d + 22);
        if (w < 0 || h == INT32_MIN) return false;
        out->format = ImageFormat::Bmp;
        out->width = w;
        out->height = h < 0 ? -h : h;
        return true;
    }
    if (size >= 24 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0 &&
        std::memcmp(d + 12, "IHDR", 4) == 0) {
        if (!png_chunks_whole(d, size)) return false;
        out->format = ImageFormat::Png;
        out->width = (int)std::min<uint32_t>(be32(d + 16), 0x7FFFFFFF);
        out->height = (int)std::min<uint32_t>(be32(d + 20), 0x7FFFFFFF);
        return true;
    }
    if (size >= 4 && d[0] == 0xFF && d[1] == 0xD8) {
        if (!jpeg_header(d, size, out) || jpeg_scan_count(d, size) > MAX_JPEG_SCANS) return false;
        out->format = ImageFormat::Jpg;
        return true;
    }
    if (tga_header(d, size, out)) {
        out->format = ImageFormat::Tga;
        return true;
    }
    *out = ImageHeader{};
    return false;
}

// The sides are tested first, so the product is at most 4096 * 4096 and fits a long. 4096 x 1024
// just passes; 4096 x 1025 does not.
bool image_size_allowed(const ImageHeader& h) {
    return h.width > 0 && h.height > 0 && h.width <= MAX_IMAGE_SIDE && h.height <= MAX_IMAGE_SIDE &&
           (long)h.width * h.height <= MAX_IMAGE_PIXELS;
}

bool decode_sdl_image(const uint8_t* data, size_t size, Image* out) {
    *out = Image{};
    if (!data || size == 0 || size > (size_t)MAX_FILE_BYTES) return false;
    ImageHeader h;
    if (!read_image_header(data, size, &h) || !image_size_allowed(h)) return false;
    start_sdl_image();
    // The stream reads straight from the caller's bytes, which must outlive it. The size limit
    // above makes the cast to int exact.
    SDL_RWops* rw = SDL_RWFromConstMem(data, (int)size);
    if (!rw) return false;
    // Only the formats textures come in; SDL2_image's other readers are never reached.
    SDL_Surface* s = nullptr;
    if (h.format == ImageFormat::Png) s = IMG_LoadPNG_RW(rw);
    else if (h.format == ImageFormat::Jpg) s = IMG_LoadJPG_RW(rw);
    else if (h.format == ImageFormat::Tga) s = IMG_LoadTGA_RW(rw);
    // The loaders leave the stream open, so it is closed here whether or not they produced a
    // surface.
    SDL_RWclose(rw);
    if (!s) return false;
    bool ok = false;
    // The limits were checked against the header, so a surface of any other size is dropped.
    if (s->w == h.width && s->h == h.height) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba) {
            uint8_t* dst = static_cast<uint8_t*>(std::malloc((size_t)rgba->w * rgba->h * 4));
            if (dst) {
                SDL_LockSurface(rgba);
                // Copied row by row because a surface's pitch may exceed width * 4, while the
                // result has no padding between rows.
                for (int y = 0; y < rgba->h; y++)
                    std::memcpy(dst + (size_t)y * rgba->w * 4,
                                static_cast<uint8_t*>(rgba->pixels) + (size_t)y * rgba->pitch,
                                (size_t)rgba->w * 4);
                SDL_UnlockSurface(rgba);
                out->width = rgba->w;
                out->height = rgba->h;
                out->level_count = 1;
                out->levels[0] = dst;
                ok = true;
            }
            SDL_FreeSurface(rgba);
        }
    }
    SDL_FreeSurface(s);
    return ok;
}

bool decode_image(const uint8_t* data, size_t size, int max_levels, Image* out) {
    *out = Image{};
    ImageHeader h;
    if (!read_image_header(data, size, &h) || !image_size_allowed(h)) return false;
    if (h.format == ImageFormat::Dds) return decode_dds(data, size, max_levels, out);
    if (h.format == ImageFormat::Bmp) return decode_bmp(data, size, out);
    return decode_sdl_image(data, size, out);
}

void copy_byte_texels(const uint8_t* src, int w, int texel_bytes, int r_at, int g_at, int b_at,
                      int alpha_at, uint8_t* dst) {
    for (int x = 0; x < w; x++, src += texel_bytes, dst += 4) {
        dst[0] = src[r_at];
        dst[1] = src[g_at];
        dst[2] = src[b_at];
        dst[3] = alpha_at >= 0 ? src[alpha_at] : 255;
    }
}

namespace {
// The whole file; relative paths are resolved inside the game folder, absolute ones (found in
// the player's folder) read as they are. False when it is missing, empty or over
// MAX_FILE_BYTES.
bool read_image_bytes(const char* path, std::vector<uint8_t>* bytes) {
    return read_game_or_absolute(path, (size_t)MAX_FILE_BYTES, bytes) == FileRead::Ok &&
           !bytes->empty();
}
}  // namespace

bool read_image_file_header(const char* path, ImageHeader* out) {
    *out = ImageHeader{};
    if (!path || !path[0]) return false;
    std::vector<uint8_t> buf;
    if (!read_image_bytes(path, &buf)) return false;
    bool ok = read_image_header(buf.data(), buf.size(), out) && image_size_allowed(*out);
    if (!ok) *out = ImageHeader{};
    return ok;
}

bool decode_image_file(const char* path, int max_levels, Image* out) {
    *out = Image{};
    if (!path || !path[0]) return false;
    std::vector<uint8_t> buf;
    if (!read_image_bytes(path, &buf)) return false;
    bool ok = decode_image(buf.data(), buf.size(), max_levels, out);
    // A .bmp of the pack comes with its lower mip levels made ahead of time.
    char side_path[4096];
    if (ok && max_levels != 1 && out->level_count == 1 &&
        mip_side_path(path, side_path, sizeof side_path)) {
        std::vector<uint8_t> side;
        if (read_image_bytes(side_path, &side))
            take_mip_side(buf.data(), buf.size(), side.data(), side.size(), max_levels, out);
    }
    return ok;
}
