#include "content.h"

// Placeholder until the maps and missions are written by the content work: no map files yet.
void write_maps_and_missions(const char* out_dir) { (void)out_dir; }
