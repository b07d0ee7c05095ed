// The article models. The game draws articles at scale 0.5 with their origin lifted above
// the floor by the article type's size (hundredths of a unit), so each model here is laid out
// in world units with its base at -size / 100 and written at twice that size. Articles are
// drawn at their own heading (no added half turn), so their fronts face +z in the file.
#include <cmath>

#include "article_layout.h"
#include "mesh.h"
#include "core/constants.h"

namespace {

UvRect A(ArticleRect r) { return uv_px(r.x0, r.y0, r.x1, r.y1, 128); }

void box(MeshData& m, V3 lo, V3 hi, ArticleRect r) { add_box(m, xf_identity(), lo, hi, box_uv(A(r))); }
void box5(MeshData& m, V3 lo, V3 hi, ArticleRect front, ArticleRect rest) {
    add_box(m, xf_identity(), lo, hi, box_uv(A(front), A(rest), A(rest), A(rest), A(rest)));
}

void write(const char* out, const char* file, const MeshData& m) { write_x_file(out, file, m, 2.0f, false); }

// Parts of the computers, standing on y = b.
void crt_monitor(MeshData& m, float x, float b, float z, float s) {
    // bezel with the screen at the front, deep tube housing behind, small foot
    box(m, V3{x - 0.07f * s, b, z - 0.06f * s}, V3{x + 0.07f * s, b + 0.03f * s, z + 0.06f * s}, art::TRIM);
    box5(m, V3{x - 0.19f * s, b + 0.03f * s, z + 0.02f * s}, V3{x + 0.19f * s, b + 0.35f * s, z + 0.09f * s}, art::SCREEN, art::CASE);
    add_taper(m, xf_identity(), V3{x - 0.15f * s, b + 0.06f * s, z - 0.22f * s}, V3{x + 0.15f * s, b + 0.31f * s, z + 0.02f * s},
              0.8f, 1.0f, box_uv(A(art::VENT)));
}
void flat_monitor(MeshData& m, float x, float b, float z, float s) {
    box(m, V3{x - 0.09f * s, b, z - 0.07f * s}, V3{x + 0.09f * s, b + 0.015f * s, z + 0.06f * s}, art::TRIM);
    box(m, V3{x - 0.025f * s, b, z - 0.03f * s}, V3{x + 0.025f * s, b + 0.20f * s, z - 0.01f * s}, art::TRIM);
    box5(m, V3{x - 0.24f * s, b + 0.12f * s, z - 0.01f * s}, V3{x + 0.24f * s, b + 0.42f * s, z + 0.02f * s}, art::SCREEN, art::TRIM);
}
void keyboard(MeshData& m, float x, float b, float z) {
    add_taper(m, xf_identity(), V3{x - 0.22f, b, z - 0.07f}, V3{x + 0.22f, b + 0.03f, z + 0.07f}, 1.0f, 0.9f,
              box_uv(A(art::CASE), A(art::KEYS)));
}
void tower(MeshData& m, float x, float b, float z, float h) {
    box5(m, V3{x - 0.09f, b, z - 0.22f}, V3{x + 0.09f, b + h, z + 0.22f}, art::FRONT, art::CASE);
}
void desktop_case(MeshData& m, float x, float b, float z) {
    box5(m, V3{x - 0.22f, b, z - 0.22f}, V3{x + 0.22f, b + 0.14f, z + 0.20f}, art::FRONT, art::CASE);
}

}  // namespace

void write_article_models(const char* out) {
    {   // can: size 10
        MeshData m;
        float b = -0.10f;
        add_cylinder(m, xf_translate(V3{0, b, 0}) * xf_rot_x(PI / 2), 0.0f, 0.19f, 0.06f, 0.06f, 12, A(art::LABEL), A(art::LID));
        add_cylinder(m, xf_translate(V3{0, b + 0.19f, 0}) * xf_rot_x(PI / 2), 0.0f, 0.012f, 0.06f, 0.048f, 12, A(art::LID), A(art::LID));
        write(out, "data/article/can.x", m);
    }
    const float pb = -0.29f;   // computers: size 29
    {   // pc: picture-tube monitor on a desktop case
        MeshData m;
        desktop_case(m, 0, pb, 0);
        crt_monitor(m, 0, pb + 0.14f, 0.02f, 1.0f);
        write(out, "data/article/pc.x", m);
    }
    {   // pc2: tower case with a small monitor beside it
        MeshData m;
        tower(m, 0.14f, pb, 0, 0.50f);
        crt_monitor(m, -0.16f, pb, 0.05f, 0.8f);
        write(out, "data/article/pc2.x", m);
    }
    {   // pc3: flat panel and keyboard
        MeshData m;
        flat_monitor(m, 0, pb, 0, 1.0f);
        keyboard(m, 0, pb, 0.20f);
        write(out, "data/article/pc3.x", m);
    }
    {   // pc_w: workstation: monitor, keyboard and tower side by side
        MeshData m;
        crt_monitor(m, -0.08f, pb, -0.02f, 1.0f);
        keyboard(m, -0.08f, pb, 0.22f);
        tower(m, 0.30f, pb, -0.02f, 0.52f);
        write(out, "data/article/pc_w.x", m);
    }
    {   // pc2_w: two tall server towers
        MeshData m;
        tower(m, -0.10f, pb, 0, 0.58f);
        tower(m, 0.10f, pb, 0, 0.58f);
        write(out, "data/article/pc2_w.x", m);
    }
    {   // pc3_w: two flat panels and a keyboard
        MeshData m;
        flat_monitor(m, -0.25f, pb, 0, 0.95f);
        flat_monitor(m, 0.25f, pb, 0, 0.95f);
        keyboard(m, 0, pb, 0.22f);
        write(out, "data/article/pc3_w.x", m);
    }
    {   // isu: office chair, size 56
        MeshData m;
        float b = -0.56f;
        // five-star base with wheels, gas column, seat, back rest
        for (int i = 0; i < 5; ++i) {
            float a = 2 * PI * i / 5;
            V3 tip{0.26f * std::sin(a), b + 0.05f, 0.26f * std::cos(a)};
            Xform x = xf_segment(V3{0, b + 0.07f, 0}, tip, V3{0, 1, 0});
            add_box(m, x, V3{-0.025f, -0.02f, 0.0f}, V3{0.025f, 0.02f, 0.26f}, box_uv(A(art::PLASTIC)));
            add_box(m, xf_identity(), tip + V3{-0.025f, -0.05f, -0.025f}, tip + V3{0.025f, -0.0f, 0.025f}, box_uv(A(art::WHEEL)));
        }
        add_cylinder(m, xf_translate(V3{0, b + 0.07f, 0}) * xf_rot_x(PI / 2), 0.0f, 0.40f, 0.025f, 0.025f, 8, A(art::METAL), A(art::METAL));
        add_taper(m, xf_identity(), V3{-0.23f, b + 0.45f, -0.22f}, V3{0.23f, b + 0.53f, 0.24f}, 1.0f, 1.0f, box_uv(A(art::FABRIC)));
        box(m, V3{-0.03f, b + 0.47f, -0.26f}, V3{0.03f, b + 0.70f, -0.22f}, art::METAL);
        add_taper(m, xf_identity(), V3{-0.21f, b + 0.66f, -0.29f}, V3{0.21f, b + 1.10f, -0.21f}, 0.9f, 1.0f, box_uv(A(art::FABRIC)));
        write(out, "data/article/isu.x", m);
    }
    {   // dan: cardboard box, size 28
        MeshData m;
        add_box(m, xf_identity(), V3{-0.30f, -0.28f, -0.24f}, V3{0.30f, 0.28f, 0.24f}, box_uv(A(art::BOX_SIDE), A(art::BOX_TOP)));
        write(out, "data/article/dan.x", m);
    }
    {   // cone: traffic cone, size 35
        MeshData m;
        float b = -0.35f;
        box(m, V3{-0.19f, b, -0.19f}, V3{0.19f, b + 0.04f, 0.19f}, art::LID);
        add_cylinder(m, xf_translate(V3{0, b + 0.04f, 0}) * xf_rot_x(PI / 2), 0.0f, 0.66f, 0.15f, 0.025f, 12, A(art::LABEL), A(art::LABEL));
        write(out, "data/article/cone.x", m);
    }
}
