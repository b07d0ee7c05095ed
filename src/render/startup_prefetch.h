#pragma once
// The start-up textures and meshes are read and decoded on one worker thread while the window
// and the GL context are made; only the GL uploads stay on the main thread. Each decoded file is
// handed over once, to the load that names the same path (and, for a texture, the same mip
// levels); a file the worker could not read or decode is not handed over, so its load reads it
// again and fails, and warns, exactly as without the worker. The worker also asks fontconfig
// for the text font's files, which create_font then opens.
#include "render/device.h"
#include "render/image.h"
#include "render/xfile.h"

// Starts the worker; with headers_only the textures are left out (their loads read no pixels).
void begin_startup_prefetch(bool headers_only);
// Waits for the worker; returns at once when none was begun or it is over.
void wait_startup_prefetch();
// The worker's result for this file, moved into *out; false when there is none.
bool take_prefetched_image(const char* path, int mip_levels, Image* out);
bool take_prefetched_mesh(const char* path, XMesh* out);
bool take_prefetched_fonts(FontChoice* out);
// Waits for the worker and frees whatever was not taken.
void end_startup_prefetch();

struct StartupPrefetchTimes {
    double thread_ms;  // the worker's own time, reading and decoding
    double waited_ms;  // the main thread's wait for it
};
StartupPrefetchTimes startup_prefetch_times();
