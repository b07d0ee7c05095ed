#include "actors/actors.h"

int spawn_pickup(float, float, float, float, uint8_t, uint8_t, uint8_t, float, float, float) {
    return -1;
}
void update_pickups() {}
int spawn_article(float, float, float, float, int8_t, int8_t) { return -1; }
void update_articles() {}
