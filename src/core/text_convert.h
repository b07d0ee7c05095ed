#pragma once
// Text conversion for display: the game's texts are single-byte Latin or Shift-JIS (code
// page 932); SDL and the terminal want UTF-8.
#include <cstddef>

// Converts a Shift-JIS string to UTF-8 into out (always terminated); a byte that is
// not valid Shift-JIS shows as '?'. Returns the length written.
size_t sjis_to_utf8(const char* in, char* out, size_t out_size);

// 1 when the bytes are valid UTF-8 (ASCII alone counts too).
int is_valid_utf8(const char* in, size_t size);
// A text of the game (briefing, message, add-on line) for display: kept as it is when it is
// valid UTF-8, else read as Shift-JIS as sjis_to_utf8 does. Plain ASCII reads the same
// either way, so only a text with other bytes can tell the two apart.
size_t game_text_to_utf8(const char* in, char* out, size_t out_size);
