#pragma once
// Starting the mission the menu chose (or a demo) from its files.

// Which mission start_mission starts: the built-in mission demo_mission as a computer-played
// demo, or the chosen mission (front.mission_files, which choosing it built) for play.
// START_DEMO leaves the demo's world as its points made it, the player's human included;
// START_OPENING and START_LIST_DEMO start it as the opening or the list's demo run it, with
// no player (the list's demo follows the points' player: front.demo_focus_human).
enum MissionStartMode : int {
    START_LIST_DEMO = -3, START_OPENING = -2, START_DEMO = -1, START_CHOSEN = 0
};

// Starts a mission from the mission list. Returns 0, or the StartFailure bits of the files
// that could not be opened.
int start_mission(MissionStartMode mode);
