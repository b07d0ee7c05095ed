#pragma once
// The add-on list's scan (scan_addons, declared in screens/menu.h) reads the game folder's addon/
// and the player's once each. What it leaves out (past the list's 64 entries, or a path too
// long for an entry) it says in one line on stderr; with verbose on, name by name too.
void set_addon_scan_verbose(bool on);
