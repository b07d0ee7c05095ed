#include "actors/actors.h"

void update_humans() {}
