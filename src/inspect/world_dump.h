#pragma once
// The world's whole state as named JSON fields, for comparing two runs frame by frame: a
// change that must not alter behaviour shows the same dump before and after it. Fields are
// written by name, not as raw bytes, so that moving state between structs or reordering a
// record keeps the dump comparable. The front end adds its screens' and menu's fields to make
// the game's dump (app/state_dump.h); the scenario runner traces the world's pools alone.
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

// Every pool, the AI, effects, mission chains, captions, camera, the frame counter and the
// mission's settings.
nlohmann::json world_dump_json(int frame);

// 64-bit FNV-1a of the bytes, continuing from h (its start value by default).
uint64_t bytes_digest(const void* data, size_t size, uint64_t h = 1469598103934665603ull);
// 64-bit FNV-1a of a text (the per-frame digest of a dump line).
uint64_t text_digest(const std::string& text);
