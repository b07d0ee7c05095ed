/*
 * Defines the one menu object beside functions with empty bodies.
 */
#include "app/menu.h"

MenuGlobals menu;

void scan_addons() {}
void sort_addons() {}
int compare_names(const char*, const char*) { return 0; }
void update_scrollbar() {}
void menu_input() {}
