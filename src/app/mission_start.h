#pragma once
// Starting the mission the menu chose (or a demo) from its files.

// Starts a mission from the mission list. mode -1: built-in mission demo_mission as a
// computer-played demo; mode 0: the chosen mission, mission_choice (the add-on when the add-on
// list is shown), for play. Returns 0, or the StartFailure bits of the files that could not be opened.
int start_mission(int mode);
