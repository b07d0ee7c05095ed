#pragma once
// Starting the mission the menu chose (or a demo) from its files.

// Which mission start_mission starts: the built-in mission demo_mission as a computer-played
// demo, or the chosen mission (front.mission_files, which choosing it built) for play.
enum MissionStartMode : int { START_DEMO = -1, START_CHOSEN = 0 };

// Starts a mission from the mission list. Returns 0, or the StartFailure bits of the files
// that could not be opened.
int start_mission(MissionStartMode mode);
