#include "actors/actors.h"

void update_player_control() {}
void update_view_settings() {}
void update_camera() {}
void update_opening_camera() {}
