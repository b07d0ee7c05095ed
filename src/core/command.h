#pragma once
// The player's command for one frame: what the world is asked to do on the player's behalf.
// app/controls.cpp builds it from the input record and the key bindings; the world applies it
// (actors/player.cpp) and never reads keys itself. Replays store it frame by frame.
#include <cstdint>

// One-frame requests besides the controls bits, named by the key that gives them.
enum PlayerAction : uint32_t {
    PA_SCOPE = 1u << 0,        // the scope key was pressed: scope on / off
    PA_VIEW = 1u << 1,         // F1: first person <-> view from behind
    PA_OWN_BODY = 1u << 2,     // Home: show / hide the player's own body
    PA_LIFT = 1u << 3,         // F5 and Return held: the player rises 0.4
    PA_MAGAZINE = 1u << 4,     // F6 held, Return pressed: one magazine more in the slot
    PA_WEAPON_NEXT = 1u << 5,  // F7 held, Left pressed: next weapon in the slot
    PA_WEAPON_PREV = 1u << 6,  // F7 held, Right pressed: previous weapon
    PA_BODY_NEXT = 1u << 7,    // F8 held, Left pressed: take over the next human slot
    PA_BODY_PREV = 1u << 8,    // F8 held, Right pressed: the previous slot
    PA_ORBIT_LEFT = 1u << 9,   // numpad 4 held: the view from behind turns left
    PA_ORBIT_RIGHT = 1u << 10, // numpad 6 held
    PA_ORBIT_UP = 1u << 11,    // numpad 8 held: the view from behind looks more down
    PA_ORBIT_DOWN = 1u << 12,  // numpad 5 held
};
constexpr uint32_t PA_ALL = (1u << 13) - 1;

struct PlayerCommand {
    uint16_t controls;  // CTRL_* bits for the player's human (actors/human.h)
    int8_t mouse_dx;    // look counts, positive = left
    int8_t mouse_dy;    // positive = up (already reversed when the mouse is inverted)
    uint32_t actions;   // PlayerAction bits
};
