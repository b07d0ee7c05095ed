#pragma once
// The start-up decodes its pictures and meshes into buffers, many of them on the start-up
// worker's thread, that are freed once the driver holds a copy. The C library keeps such freed
// memory in its heaps (one per thread that allocated) for later use; the game never asks for
// that much again, so once the loads are done it is given back (about 5 MB less held for the
// rest of the run).

// Returns the free pages of every thread's heap to the system.
void release_free_heap();
