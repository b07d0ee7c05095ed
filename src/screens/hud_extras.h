#pragma once
// The HUD's additions a player may turn on (config.dat's hud_extras, HUD_EXTRA_* bits), drawn
// beside the original HUD, which stays as it was with every bit off.
struct Human;

// The marker toward the last hit, the hostiles-left count and the hit points as a number.
void draw_hud_extras(const Human& player);
// The hit's red flash at the strength the settings ask for (alpha 200, or a third of it).
void draw_hit_flash();
// Alpha of the hit flash for the hud_extras byte.
int hit_flash_alpha(int hud_extras);
// The mission message, with a dark outline when the settings ask for one.
void draw_mission_message_text(const char* text, bool dim);
