/*
 * Defines the shared briefing record, whose texts all start out empty.
 */
#include "app/briefing.h"

BriefingGlobals brief;

void select_mission(int) {}
void load_addon_article(const char*) {}
