// Unit checks of datagen's own building blocks: the solids' winding and texture coordinates,
// the .x text they become, the picture writers, and the block textures offered to the map
// writer (seamless tiling, every kind its own picture).
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "datagen/block_textures.h"
#include "datagen/image.h"
#include "datagen/mesh.h"
#include "datagen/pack.h"
#include "pack_reader.h"

namespace {

// Every triangle faces away from (or, inward, towards) the given centre.
void expect_winding(const MeshData& m, V3 centre, bool inward) {
    for (int t = 0; t < m.triangle_count(); ++t) {
        V3 a = m.vertices[m.indices[t * 3]].p, b = m.vertices[m.indices[t * 3 + 1]].p, c = m.vertices[m.indices[t * 3 + 2]].p;
        V3 n = cross(b - a, c - a);
        V3 mid = (a + b + c) * (1.0f / 3);
        float side = dot(n, mid - centre);
        if (inward) EXPECT_LT(side, 0) << "triangle " << t;
        else EXPECT_GT(side, 0) << "triangle " << t;
    }
}

}  // namespace

TEST(DatagenSolids, FacesWindClockwiseSeenFromOutside) {
    UvRect uv{0, 0, 1, 1};
    MeshData box, taper, cyl, egg, dome;
    add_box(box, xf_rot_y(0.7f) * xf_translate(V3{1, 2, 3}), V3{-1, -0.5f, -2}, V3{1, 0.5f, 2}, box_uv(uv));
    EXPECT_EQ(box.triangle_count(), 12);
    expect_winding(box, xf_rot_y(0.7f).apply(V3{1, 2, 3}), false);
    add_taper(taper, xf_identity(), V3{-1, 0, -1}, V3{1, 2, 1}, 0.5f, 0.7f, box_uv(uv), 0.2f);
    expect_winding(taper, V3{0, 1, 0.05f}, false);
    add_cylinder(cyl, xf_rot_x(1.2f), -1, 2, 0.5f, 0.3f, 8, uv, uv);
    EXPECT_EQ(cyl.triangle_count(), 8 * 2 + 8 * 2);
    expect_winding(cyl, xf_rot_x(1.2f).apply(V3{0, 0, 0.5f}), false);
    add_ellipsoid(egg, xf_translate(V3{0, 1, 0}), 1, 2, 1, 10, 6, uv);
    expect_winding(egg, V3{0, 1, 0}, false);
    add_ellipsoid(dome, xf_identity(), 3, 3, 3, 12, 8, uv, true);
    expect_winding(dome, V3{0, 0, 0}, true);
}

TEST(DatagenSolids, BoxFacesMapTheirPicturesUpright) {
    // the front face (+z): seen from the front, u runs to the viewer's right (-x) and v down
    MeshData m;
    UvRect front{0.5f, 0.0f, 1.0f, 0.5f}, other{0, 0.5f, 0.5f, 1};
    add_box(m, xf_identity(), V3{-1, 0, -1}, V3{1, 2, 1}, box_uv(front, other, other, other, other));
    // faces come in the order -x, +x, -y, +y, -z, +z, four corners each
    ASSERT_EQ(m.vertices.size(), 24u);
    int seen = 0;
    for (int i = 20; i < 24; ++i) {
        const MeshVtx& v = m.vertices[i];
        EXPECT_NEAR(v.p.z, 1.0f, 1e-6f);
        ++seen;
        EXPECT_NEAR(v.u, v.p.x > 0 ? 0.5f : 1.0f, 1e-5f);
        EXPECT_NEAR(v.v, v.p.y > 1 ? 0.0f : 0.5f, 1e-5f);
    }
    EXPECT_EQ(seen, 4);
}

TEST(DatagenSolids, XTextReadsBackTurnedAndScaled) {
    MeshData m;
    add_box(m, xf_identity(), V3{0, 0, 1}, V3{1, 1, 2}, box_uv(UvRect{0.25f, 0.25f, 0.75f, 0.75f}));
    PackMesh x = parse_x_text(x_file_text(m, 2.0f));
    ASSERT_TRUE(x.ok);
    ASSERT_EQ(x.vertex_count(), int(m.vertices.size()));
    EXPECT_EQ(x.tris, m.indices);
    EXPECT_EQ(x.materials, 1);
    for (int i = 0; i < x.vertex_count(); ++i) {
        // half a turn about y: forward (+z) becomes -z in the file
        EXPECT_FLOAT_EQ(x.pos[i * 3], -m.vertices[i].p.x * 2);
        EXPECT_FLOAT_EQ(x.pos[i * 3 + 1], m.vertices[i].p.y * 2);
        EXPECT_FLOAT_EQ(x.pos[i * 3 + 2], -m.vertices[i].p.z * 2);
        EXPECT_NEAR(x.uv[i * 2], m.vertices[i].u, 1e-6f);
    }
    PackMesh plain = parse_x_text(x_file_text(m, 1.0f, false));
    ASSERT_TRUE(plain.ok);
    EXPECT_FLOAT_EQ(plain.pos[2], m.vertices[0].p.z);
}

TEST(DatagenPictures, BmpAndDdsKeepEveryPixel) {
    DataImage img(16, 8, rgb(0, 0, 0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) img.at(x, y) = rgb(x * 16, y * 32, (x * y) & 255, (x * 13 + y) & 255);
    std::string dir = std::string(STELLGARD_BINARY_DIR) + "/test_datagen_units";
    ASSERT_TRUE(write_bmp(dir.c_str(), "a.bmp", img));
    ASSERT_TRUE(write_dds(dir.c_str(), "a.dds", img));
    Picture b = read_bmp(dir + "/a.bmp"), d = read_dds(dir + "/a.dds");
    ASSERT_TRUE(b.ok);
    ASSERT_TRUE(d.ok);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            Rgba p = img.at(x, y);
            uint32_t rgb24 = (uint32_t(p.r) << 16) | (p.g << 8) | p.b;
            EXPECT_EQ(b.at(x, y), 0xFF000000u | rgb24);
            EXPECT_EQ(d.at(x, y), (uint32_t(p.a) << 24) | rgb24);
        }
    // a width whose rows need padding
    DataImage odd(5, 3, rgb(10, 20, 30));
    EXPECT_EQ(bmp_bytes(odd).size(), 54u + 16u * 3u);
}

TEST(DatagenBlockTextures, EveryKindTilesAndDiffers) {
    auto diff = [](const DataImage& img, int xa, int ya, int xb, int yb, bool columns) {
        double sum = 0;
        for (int i = 0; i < img.w; ++i) {
            const Rgba& p = columns ? img.at(xa, i) : img.at(i, ya);
            const Rgba& q = columns ? img.at(xb, i) : img.at(i, yb);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
        return sum / img.w;
    };
    std::vector<double> means;
    DataImage sheet(7 * 256, 2 * 256, rgb(0, 0, 0));
    for (int k = 0; k < int(BlockTexture::Count); ++k) {
        BlockTexture kind = BlockTexture(k);
        SCOPED_TRACE(block_texture_name(kind));
        DataImage img = make_block_texture(kind, 7);
        ASSERT_EQ(img.w, 128);
        // across the wrap the picture changes no more than it does somewhere inside (seams
        // such as grout lines repeat inside the picture as well)
        double inner = 0, inner_rows = 0;
        for (int x = 0; x < 127; ++x) inner = std::max(inner, diff(img, x, 0, x + 1, 0, true));
        for (int y = 0; y < 127; ++y) inner_rows = std::max(inner_rows, diff(img, 0, y, 0, y + 1, false));
        EXPECT_LE(diff(img, 127, 0, 0, 0, true), inner * 1.1 + 2);
        EXPECT_LE(diff(img, 0, 127, 0, 0, false), inner_rows * 1.1 + 2);
        double r = 0, g = 0, b = 0;
        for (const Rgba& p : img.px) { r += p.r; g += p.g; b += p.b; }
        means.push_back(r / img.px.size());
        means.push_back(g / img.px.size());
        means.push_back(b / img.px.size());
        // another seed gives another picture of the same kind, the same seed the same one
        DataImage again = make_block_texture(kind, 7), other = make_block_texture(kind, 8);
        EXPECT_EQ(std::memcmp(img.px.data(), again.px.data(), img.px.size() * 4), 0);
        EXPECT_NE(std::memcmp(img.px.data(), other.px.data(), img.px.size() * 4), 0);
        // a sheet to look at: each kind tiled 2 x 2, so a seam would show
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) sheet.at((k % 7) * 256 + x, (k / 7) * 256 + y) = img.at(x % 128, y % 128);
    }
    write_bmp(STELLGARD_BINARY_DIR, "datagen_view/block_textures.bmp", sheet);
    // every kind has a mean colour of its own
    for (size_t i = 0; i < means.size() / 3; ++i)
        for (size_t j = i + 1; j < means.size() / 3; ++j) {
            double d = std::fabs(means[i * 3] - means[j * 3]) + std::fabs(means[i * 3 + 1] - means[j * 3 + 1]) +
                       std::fabs(means[i * 3 + 2] - means[j * 3 + 2]);
            EXPECT_GT(d, 6.0) << block_texture_name(BlockTexture(i)) << " / " << block_texture_name(BlockTexture(j));
        }
}
