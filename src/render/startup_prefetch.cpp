/*
 * Loads start-up images, meshes and the font choice on a worker thread and hands each result out
 * at most once. The main thread fills the slots of one shared record, then starts the worker,
 * which owns that record until it is joined. No lock is needed because the take functions and the
 * final cleanup join first. The order is begin, any takes, then end, which releases the leftovers.
 */
#include "render/startup_prefetch.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "render/device.h"

namespace {
using Clock = std::chrono::steady_clock;

struct PrefetchedImage {
    const char* path;  // the start-up list's own string; null when the slot has none
    int mip_levels;
    bool ok;
    Image image;
};

struct PrefetchedMesh {
    char path[128];
    bool ok;
    XMesh mesh;
};

struct Prefetch {
    std::thread worker;
    bool with_textures;
    PrefetchedImage images[TEXTURE_SLOTS];
    PrefetchedMesh meshes[MESH_SLOTS];
    bool fonts_ok;
    FontChoice fonts;
    double thread_ms, waited_ms;
    // A run that ends before the loads (no window, say) still waits for the worker.
    ~Prefetch() {
        // Destroying a std::thread that is still joinable ends the program, and the worker writes
        // to the members destroyed after this body.
        if (worker.joinable()) worker.join();
    }
};

Prefetch pre;

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void run_prefetch() {
    const Clock::time_point start = Clock::now();
    pre.fonts = choose_font_files();
    pre.fonts_ok = true;
    if (pre.with_textures)
        for (PrefetchedImage& p : pre.images)
            if (p.path) p.ok = decode_image_file(p.path, p.mip_levels, &p.image);
    for (PrefetchedMesh& p : pre.meshes)
        if (p.path[0]) p.ok = read_mesh_file(p.path, &p.mesh);
    pre.thread_ms = ms_since(start);
}
}  // namespace

void begin_startup_prefetch(bool headers_only) {
    // A second call before the join is ignored; assigning over a joinable thread would terminate
    // the program.
    if (pre.worker.joinable()) return;
    pre.with_textures = !headers_only;
    for (int i = 0; i < TEXTURE_SLOTS; i++) {
        PrefetchedImage& p = pre.images[i];
        p = PrefetchedImage{};
        p.path = startup_texture_file(i, &p.mip_levels);
    }
    for (int i = 0; i < MESH_SLOTS; i++) {
        PrefetchedMesh& p = pre.meshes[i];
        p.ok = false;
        p.mesh = XMesh{};
        if (!startup_mesh_path(i, p.path, sizeof p.path)) p.path[0] = 0;
    }
    pre.fonts_ok = false;
    pre.thread_ms = pre.waited_ms = 0;
    // Started last, so the worker sees every slot already filled in.
    pre.worker = std::thread(run_prefetch);
}

void wait_startup_prefetch() {
    if (!pre.worker.joinable()) return;
    const Clock::time_point start = Clock::now();
    pre.worker.join();
    // Set only by the call that really joins; later calls return early and keep the figure.
    pre.waited_ms = ms_since(start);
}

bool take_prefetched_image(const char* path, int mip_levels, Image* out) {
    wait_startup_prefetch();
    for (PrefetchedImage& p : pre.images) {
        // ok is tested first because a slot without a path has a null one, which strcmp must not
        // get.
        if (!p.ok || p.mip_levels != mip_levels || std::strcmp(p.path, path) != 0) continue;
        *out = p.image;
        p.image = Image{};
        // Passes ownership to the caller: end_startup_prefetch frees only images still marked ok.
        // If two slots name the same file and levels, each serves one request.
        p.ok = false;
        return true;
    }
    return false;
}

bool take_prefetched_mesh(const char* path, XMesh* out) {
    wait_startup_prefetch();
    for (PrefetchedMesh& p : pre.meshes) {
        if (!p.ok || std::strcmp(p.path, path) != 0) continue;
        *out = std::move(p.mesh);
        p.mesh = XMesh{};
        p.ok = false;
        return true;
    }
    return false;
}

bool take_prefetched_fonts(FontChoice* out) {
    wait_startup_prefetch();
    if (!pre.fonts_ok) return false;
    *out = pre.fonts;
    pre.fonts_ok = false;
    return true;
}

void end_startup_prefetch() {
    wait_startup_prefetch();
    for (PrefetchedImage& p : pre.images) {
        if (p.ok) free_image(&p.image);
        p = PrefetchedImage{};
    }
    for (PrefetchedMesh& p : pre.meshes) {
        p.ok = false;
        p.mesh = XMesh{};
    }
    pre.fonts_ok = false;
}

// Does not wait itself; thread_ms is final only once the worker has been joined.
StartupPrefetchTimes startup_prefetch_times() { return {pre.thread_ms, pre.waited_ms}; }
