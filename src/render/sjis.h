#pragma once
// Shift-JIS (code page 932) text to UTF-8 for display.
#include <cstddef>

// Converts the zero-terminated text into out (always terminated). A byte sequence that is not
// valid Shift-JIS becomes '?'. Returns the length written.
size_t sjis_to_utf8(const char* text, char* out, size_t out_size);
