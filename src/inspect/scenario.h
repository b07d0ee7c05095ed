#pragma once
// Scripted simulations: a scenario file sets up a fight (map, points, humans, pickups,
// articles, scripted controls) and the simulation runs headless for a number of frames,
// writing one JSON object per frame.
#include <iosfwd>

// Runs the scenario file. Returns 0 after writing the trace to out; on an error in the
// scenario (unknown key, bad value, missing file) writes one line to err, nothing to out,
// and returns 2.
int run_scenario(const char* path, std::ostream& out, std::ostream& err);
