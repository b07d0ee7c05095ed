// The collision queries on a 160-block map: a floor, outer walls, and 155 random boxes of
// building size over a 400 x 400 world-unit area.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/vecmath.h"
#include "map/block_map.h"
#include "map/collision.h"

static Block box(float x0, float y0, float z0, float x1, float y1, float z1) {
    Block b{};
    const float xs[4] = {x0, x1, x1, x0}, zs[4] = {z0, z0, z1, z1};
    for (int k = 0; k < 4; k++) {
        b.corner_x[k] = b.corner_x[k + 4] = xs[k];
        b.corner_z[k] = b.corner_z[k + 4] = zs[k];
        b.corner_y[k] = y1;
        b.corner_y[k + 4] = y0;
    }
    return b;
}

static void build_map() {
    static bool built = false;
    if (built) return;
    built = true;
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> pos(-1900, 1900), size(40, 300), height(30, 250);
    int n = 0;
    loaded_map.blocks[n++] = box(-2000, -100, -2000, 2000, 0, 2000);
    loaded_map.blocks[n++] = box(-2000, 0, -2000, 2000, 300, -1980);
    loaded_map.blocks[n++] = box(-2000, 0, 1980, 2000, 300, 2000);
    loaded_map.blocks[n++] = box(-2000, 0, -2000, -1980, 300, 2000);
    loaded_map.blocks[n++] = box(1980, 0, -2000, 2000, 300, 2000);
    while (n < MAX_BLOCKS) {
        float x = pos(rng), z = pos(rng);
        loaded_map.blocks[n++] = box(x, 0, z, x + size(rng), height(rng), z + size(rng));
    }
    loaded_map.block_count = n;
    prepare_block_geometry();
}

struct Queries {
    std::vector<Vec3> points, from, to;
};

static const Queries& queries() {
    static Queries q;
    if (!q.points.empty()) return q;
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> xz(-195, 195), y(-2, 28), step(-3, 3), dir(-1, 1);
    for (int i = 0; i < 4096; i++) {
        Vec3 p = {xz(rng), y(rng), xz(rng)};
        q.points.push_back(p);
        // Bullet sub-steps of a few world units and longer lines of sight, half and half.
        float reach = i % 2 ? 3.0f : 60.0f;
        Vec3 d = {dir(rng), dir(rng) * 0.3f, dir(rng)};
        vec_normalize(&d);
        q.from.push_back(p);
        q.to.push_back(p + d * reach);
    }
    return q;
}

static void BM_point_in_blocks(benchmark::State& state) {
    build_map();
    const Queries& q = queries();
    size_t i = 0;
    for (auto _ : state) {
        const Vec3& p = q.points[i++ & 4095];
        benchmark::DoNotOptimize(point_in_blocks(p.x, p.y, p.z));
    }
}
BENCHMARK(BM_point_in_blocks);

// The same query with the inside test in its plain form (normalise, arc cosine, compare),
// for comparison with the sign-first test the game uses.
static int point_in_blocks_plain(float x, float y, float z) {
    int bx = band_of(x, loaded_map.grid_split_x), bz = band_of(z, loaded_map.grid_split_z);
    Vec3 q = {x, y, z};
    for (int i = 0; i < loaded_map.block_count; i++) {
        if (!(loaded_map.block_band_mask_x[i] >> bx & 1) || !(loaded_map.block_band_mask_z[i] >> bz & 1)) continue;
        bool inside = true;
        for (int f = 0; f < 6 && inside; f++) {
            Vec3 v = loaded_map.face_centre[i * 6 + f] - q;
            vec_normalize(&v);
            if (vec_angle(&v, &loaded_map.face_normal[i * 6 + f]) > FACE_ANGLE_LIMIT) inside = false;
        }
        if (inside) return 1;
    }
    return 0;
}

static void BM_point_in_blocks_plain(benchmark::State& state) {
    build_map();
    const Queries& q = queries();
    size_t i = 0;
    for (auto _ : state) {
        const Vec3& p = q.points[i++ & 4095];
        benchmark::DoNotOptimize(point_in_blocks_plain(p.x, p.y, p.z));
    }
}
BENCHMARK(BM_point_in_blocks_plain);

static void BM_segment_first_face(benchmark::State& state) {
    build_map();
    const Queries& q = queries();
    size_t i = 0;
    Vec3 hit;
    for (auto _ : state) {
        size_t k = i++ & 4095;
        benchmark::DoNotOptimize(segment_first_face(q.from[k], q.to[k], &hit));
    }
}
BENCHMARK(BM_segment_first_face);

static void BM_segment_blocked(benchmark::State& state) {
    build_map();
    const Queries& q = queries();
    size_t i = 0;
    for (auto _ : state) {
        size_t k = i++ & 4095;
        benchmark::DoNotOptimize(segment_blocked(q.from[k], q.to[k]));
    }
}
BENCHMARK(BM_segment_blocked);

// A human's step: the test point moved by up to 0.3 world units from the last position, with
// its own probe; most steps are free, some run into a block and slide.
static void BM_push_out_of_blocks(benchmark::State& state) {
    build_map();
    const Queries& q = queries();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> d(-0.3f, 0.3f);
    std::vector<Vec3> moved;
    for (const Vec3& p : q.points) moved.push_back({p.x + d(rng), p.y, p.z + d(rng)});
    size_t i = 0;
    for (auto _ : state) {
        size_t k = i++ & 4095;
        Vec3 p = moved[k];
        const Vec3& o = q.points[k];
        benchmark::DoNotOptimize(
            push_out_of_blocks(p.x, p.y, p.z, &p.x, &p.y, &p.z, o.x, o.y, o.z, (int)(k % MAX_PROBES), 1));
    }
}
BENCHMARK(BM_push_out_of_blocks);
