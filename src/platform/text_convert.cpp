/*
 * Converts text for display through iconv, writing '?' where it meets a bad byte. If iconv offers
 * no such conversion, the input bytes are copied unchanged, cut to fit.
 */
#include "platform/text_convert.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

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
        if (iconv(cd, &src, &in_left, &dst, &out_left) != size_t(-1)) break;
        // Output is full: a character that doesn't fit whole is dropped, never split.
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
