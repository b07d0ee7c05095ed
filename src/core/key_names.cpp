// Names of the key indices of config.dat, for the settings tool and the options screen.
#include <cctype>
#include <cstring>

#include "core/config.h"

// The order must match KEY_CODES: key_index_of_vk returns a position in that table, and key_name
// reads the same position here. Index 14, for instance, is BACKSPACE here and 0x08 there.
const char* const KEY_NAMES[KEY_CODE_COUNT] = {
    "UP", "DOWN", "LEFT", "RIGHT",
    "NUMPAD0", "NUMPAD1", "NUMPAD2", "NUMPAD3", "NUMPAD4",
    "NUMPAD5", "NUMPAD6", "NUMPAD7", "NUMPAD8", "NUMPAD9",
    "BACKSPACE", "RETURN", "TAB", "SPACE",
    "LBUTTON", "RBUTTON",
    "SHIFT", "CONTROL",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "SLASH", "SEMICOLON", "EQUALS", "MINUS", "GRAVE", "LBRACKET", "RBRACKET",
    "NONUSBACKSLASH", "BACKSLASH", "COMMA", "PERIOD", "APOSTROPHE",
    "MULTIPLY", "DIVIDE", "ADD", "SUBTRACT", "DECIMAL",
    "NONE",
};

namespace {

// The key must be a spelling found in KEY_NAMES, because exact_index looks it up again; any other
// text would make the alias resolve to -1.
struct Alias {
    const char* name;
    const char* key;
};

// Other spellings people write. The table has one shift and one control key, held by
// either side, so the sided names mean that key.
const Alias ALIASES[] = {
    {"LSHIFT", "SHIFT"},     {"RSHIFT", "SHIFT"},     {"LCTRL", "CONTROL"},
    {"RCTRL", "CONTROL"},    {"CTRL", "CONTROL"},     {"ENTER", "RETURN"},
    {"BACK", "BACKSPACE"},   {"MOUSE1", "LBUTTON"},   {"MOUSE2", "RBUTTON"},
    {"KP_MULTIPLY", "MULTIPLY"}, {"KP_DIVIDE", "DIVIDE"}, {"KP_PLUS", "ADD"},
    {"KP_MINUS", "SUBTRACT"}, {"KP_PERIOD", "DECIMAL"}, {"QUOTE", "APOSTROPHE"},
};

bool same_name(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::toupper((unsigned char)*a) != std::toupper((unsigned char)*b)) return false;
    // Both strings must end together, so a mere prefix such as "NUMPAD" does not match "NUMPAD0".
    return *a == 0 && *b == 0;
}

int exact_index(const char* name) {
    for (int i = 0; i < KEY_CODE_COUNT; ++i)
        if (same_name(KEY_NAMES[i], name)) return i;
    return -1;
}

}  // namespace

const char* key_name(uint8_t index) { return index < KEY_CODE_COUNT ? KEY_NAMES[index] : "NONE"; }

// Table names are tried before aliases, in any letter case. "enter" is not in the table, matches
// the alias ENTER, and comes back as the index of RETURN, 15.
int key_index_of_name(const char* name) {
    if (!name || !*name) return -1;
    int i = exact_index(name);
    if (i >= 0) return i;
    for (const Alias& a : ALIASES)
        if (same_name(a.name, name)) return exact_index(a.key);
    return -1;
}

int key_index_of_vk(int vk) {
    // The left and right shift codes, and the control codes below, fold into the unsided code, the
    // only one KEY_CODES holds.
    if (vk == 0xA0 || vk == 0xA1) vk = 0x10;
    if (vk == 0xA2 || vk == 0xA3) vk = 0x11;
    // Zero has to be refused before the search, or it would match the closing 0x00 entry and
    // return the index of NONE.
    if (vk <= 0 || vk > 255) return -1;
    for (int i = 0; i < KEY_CODE_COUNT; ++i)
        if (KEY_CODES[i] == vk) return i;
    return -1;
}
