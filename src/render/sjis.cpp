/*
 * Converts code page 932 text to UTF-8 through one iconv converter, opened by the first call that
 * has text and kept for later calls.
 */
#include "render/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {
iconv_t converter = (iconv_t)-1;
bool tried = false;
}  // namespace

size_t sjis_to_utf8(const char* text, char* out, size_t out_size) {
    if (!out || out_size == 0) return 0;
    out[0] = 0;
    if (!text) return 0;
    if (!tried) {
        tried = true;
        converter = iconv_open("UTF-8", "CP932");
    }
    size_t in_left = std::strlen(text);
    char* in = const_cast<char*>(text);
    char* o = out;
    // One byte is held back for the terminating zero.
    size_t o_left = out_size - 1;
    if (converter == (iconv_t)-1) {
        // No converter: keep plain ASCII, mark the rest.
        while (in_left > 0 && o_left > 0) {
            unsigned char c = (unsigned char)*in++;
            in_left--;
            *o++ = c < 0x80 ? (char)c : '?';
            o_left--;
        }
        *o = 0;
        return (size_t)(o - out);
    }
    // Back to the initial state, as an earlier call may have stopped in mid-text.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    while (in_left > 0 && o_left > 0) {
        size_t r = iconv(converter, &in, &in_left, &o, &o_left);
        if (r != (size_t)-1) break;
        // Out of room: the text ends before the character that no longer fits whole.
        if (errno == E2BIG) break;
        // Invalid or incomplete sequence: one byte becomes '?'.
        in++;
        in_left--;
        *o++ = '?';
        o_left--;
    }
    *o = 0;
    return (size_t)(o - out);
}
