#pragma once
// The whole simulation state as named JSON fields, for comparing two runs frame by frame:
// a change that must not alter behaviour shows the same dump before and after it. Fields
// are written by name, not as raw bytes, so that moving state between structs or reordering
// a record keeps the dump comparable.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "actors/human.h"
#include "actors/items.h"
#include "combat/combat.h"
#include "core/shell.h"

nlohmann::json human_json(int slot, const Human& h);
nlohmann::json bullet_json(int slot, const Bullet& b);
nlohmann::json grenade_json(int slot, const Grenade& g);
nlohmann::json pickup_json(int slot, const WeaponPickup& p);
nlohmann::json article_json(int slot, const Article& a);
nlohmann::json noise_json(int slot, const NoiseEvent& n);
nlohmann::json stats_json(const MissionStats& s);

// Every pool, the AI, effects, mission chains, captions, camera and shell counters.
nlohmann::json state_dump_json(int frame);

// The mission_choice field of dumps and reports, written as it was before the list's hover and
// the demo's mission had fields of their own: on the mission list, once the pointer was read,
// the hovered row or button id; else the chosen mission, or the demo's while none is chosen.
int legacy_mission_choice();

// 64-bit FNV-1a of the bytes, continuing from h (its start value by default).
uint64_t bytes_digest(const void* data, size_t size, uint64_t h = 1469598103934665603ull);
// 64-bit FNV-1a of a text (the per-frame digest of a dump line).
uint64_t text_digest(const std::string& text);
