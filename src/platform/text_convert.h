#pragma once
// Text conversion for display: the game's texts are single-byte Latin or Shift-JIS (code
// page 932); SDL and the terminal want UTF-8.
#include <cstddef>

// Converts a Shift-JIS string to UTF-8 into out (always terminated); a byte that is
// not valid Shift-JIS shows as '?'. Returns the length written.
size_t sjis_to_utf8(const char* in, char* out, size_t out_size);
