/*
 * Turns text into UTF-8 for display. Bytes that pass the strict UTF-8 check are copied, and the
 * rest go through iconv from code page 932. Both converters keep one byte of the buffer for the
 * terminator and return 0 for a zero-sized buffer without touching it.
 */
#include "core/text_convert.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

int is_valid_utf8(const char* in, size_t size) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(in);
    size_t i = 0;
    while (i < size) {
        unsigned c = s[i];
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
        // A lead byte needs its continuation bytes inside the input: size 3, i 1 and extra 2 give
        // 3 >= 3, which is refused.
        if (extra == 4 || i + extra >= size + (extra == 0)) return 0;
        unsigned cp = extra == 0 ? c : c & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] >> 6) != 2) return 0;
            cp = cp << 6 | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past the last plane are not UTF-8.
        static const unsigned least[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || (cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF) return 0;
        i += extra + 1;
    }
    return 1;
}

size_t game_text_to_utf8(const char* in, char* out, size_t out_size) {
    if (out_size == 0) return 0;
    size_t n = in ? std::strlen(in) : 0;
    if (in && is_valid_utf8(in, n)) {
        if (n > out_size - 1) {
            // in[n] is the first byte left out. For 61 C3 A9 and out_size 3, n starts at 2, finds
            // A9 there and drops to 1, so C3 is not left alone.
            n = out_size - 1;
            while (n > 0 && (static_cast<unsigned char>(in[n]) >> 6) == 2) --n;  // whole characters
        }
        std::memcpy(out, in, n);
        out[n] = 0;
        return n;
    }
    return sjis_to_utf8(in, out, out_size);
}

size_t sjis_to_utf8(const char* in, char* out, size_t out_size) {
    if (out_size == 0) return 0;
    out[0] = 0;
    if (!in) return 0;
    size_t in_left = std::strlen(in);
    size_t out_left = out_size - 1;
    char* src = const_cast<char*>(in);
    char* dst = out;
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == iconv_t(-1)) {
        std::strncpy(out, in, out_size - 1);
        out[out_size - 1] = 0;
        return std::strlen(out);
    }
    while (in_left > 0 && out_left > 0) {
        // iconv moves the pointers and counts past what it converted even when it stops on an
        // error, so the '?' lands right behind the good text.
        if (iconv(cd, &src, &in_left, &dst, &out_left) != size_t(-1)) break;
        if (errno == E2BIG) break;
        // An invalid or cut sequence: show '?' for the byte and go on after it.
        *dst++ = '?';
        ++src;
        --in_left;
        --out_left;
    }
    iconv_close(cd);
    *dst = 0;
    return size_t(dst - out);
}
