#pragma once
// The game's whole-state dump: the world's (inspect/world_dump.h) with the front end's
// screens, counters and menu added, one JSON object a frame (--dump-state, the end-of-run
// report's digest).
#include <nlohmann/json.hpp>

#include "inspect/world_dump.h"

nlohmann::json state_dump_json(int frame);

// The mission_choice field of dumps and reports, written as it was before the list's hover and
// the demo's mission had fields of their own: on the mission list, once the pointer was read,
// the hovered row or button id; else the chosen mission, or the demo's while none is chosen.
int legacy_mission_choice();
