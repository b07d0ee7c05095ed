// The weapon models. Each is laid out where the game shows it: in world units relative to
// the shoulder pivot (x right, y up, z forward), grip on the hand of its arm pose, muzzle on
// the weapon's muzzle point. The file then holds it relative to the weapon's hand point and
// divided by its model scale, which is how the game places and sizes it.
#include <cmath>

#include "mesh.h"
#include "poses.h"
#include "weapon_layout.h"
#include "core/constants.h"

namespace {


UvRect W(WeaponRect r) { return uv_px(r.x0, r.y0, r.x1, r.y1, 128); }

struct Gun {
    MeshData m;
    float cx;   // centre line x

    void box(WeaponRect r, V3 lo, V3 hi) { add_box(m, xf_identity(), lo, hi, box_uv(W(r))); }
    // box centred on the centre line, half width hw
    void cbox(WeaponRect r, float hw, float y0, float y1, float z0, float z1) {
        box(r, V3{cx - hw, y0, z0}, V3{cx + hw, y1, z1});
    }
    // box turned about x by `tilt` (positive raises its front) around its top-centre
    void tilted(WeaponRect r, float hw, float y0, float y1, float z0, float z1, float tilt) {
        V3 pivot{cx, y1, (z0 + z1) * 0.5f};
        Xform x = xf_translate(pivot) * xf_rot_x(tilt) * xf_translate(pivot * -1.0f);
        add_box(m, x, V3{cx - hw, y0, z0}, V3{cx + hw, y1, z1}, box_uv(W(r)));
    }
    void taper(WeaponRect r, float hw, float y0, float y1, float z0, float z1, float top_x, float top_z, float shift) {
        add_taper(m, xf_identity(), V3{cx - hw, y0, z0}, V3{cx + hw, y1, z1}, top_x, top_z, box_uv(W(r)), shift);
    }
    // cylinder along z on the centre line at height y
    void tube(WeaponRect r, float y, float z0, float z1, float r0, float r1 = -1, int seg = 8, float dx = 0) {
        add_cylinder(m, xf_translate(V3{cx + dx, y, 0}), z0, z1, r0, r1 < 0 ? r0 : r1, seg, W(r), W(r));
    }
    // finishes: relative to the hand point, divided by the model scale
    void write(const char* out, const char* file, V3 hand_offset, float model_scale) {
        float k = 1.0f / model_scale;
        for (auto& v : m.vertices) v.p = (v.p - hand_offset) * k;
        write_x_file(out, file, m, 1.0f);
    }
};

V3 cm(float x, float y, float z) { return V3{x * 0.01f, y * 0.01f, z * 0.01f}; }

// Pistol grip under the long-gun hand, leaning back.
void long_grip(Gun& g, float top_y, WeaponRect r = wpn::GRIP) {
    V3 h = LONG_GUN_RIGHT_HAND;
    g.taper(r, 0.017f, h.y - 0.07f, top_y, h.z - 0.045f, h.z + 0.005f, 1.0f, 1.0f, 0.03f);
    // trigger guard
    g.cbox(wpn::DARK, 0.006f, top_y - 0.035f, top_y - 0.028f, h.z + 0.01f, h.z + 0.08f);
    g.cbox(wpn::DARK, 0.006f, top_y - 0.035f, top_y, h.z + 0.075f, h.z + 0.083f);
}

// Curved box magazine: three segments hanging from the receiver, each bending further
// forward, every one starting where the one above it ends.
void curved_mag(Gun& g, float top_y, float z, float len, float depth, WeaponRect r = wpn::MAG) {
    float seg = len / 3;
    V3 pivot{g.cx, top_y + 0.004f, z};
    for (int i = 0; i < 3; ++i) {
        float a = 0.12f + 0.16f * i;   // swing of the lower end towards the muzzle
        Xform x = xf_translate(pivot) * xf_rot_x(a) * xf_translate(pivot * -1.0f);
        add_box(g.m, x, V3{g.cx - 0.014f, pivot.y - seg - 0.004f, pivot.z}, V3{g.cx + 0.014f, pivot.y, pivot.z + depth},
                box_uv(W(r)));
        pivot = pivot + V3{0, -std::cos(a), std::sin(a)} * seg;
    }
}

void write_mp5(const char* out, bool silenced) {
    Gun g;
    g.cx = 0.08f;
    float ay = silenced ? 0.12f : 0.15f;
    g.cbox(wpn::DARK, 0.022f, ay - 0.035f, ay + 0.03f, 0.17f, 0.50f);        // receiver
    g.cbox(wpn::SIDE, 0.0225f, ay - 0.02f, ay + 0.02f, 0.25f, 0.45f);        // side panel
    g.tube(wpn::DARK, ay + 0.04f, 0.19f, 0.23f, 0.012f);                      // rear sight drum
    g.cbox(wpn::DARK, 0.006f, ay + 0.03f, ay + 0.065f, 0.49f, 0.52f);        // front sight post
    long_grip(g, ay - 0.035f, wpn::BLACK);
    curved_mag(g, ay - 0.035f, 0.43f, 0.17f, 0.035f);
    // stock: fixed polymer
    g.taper(wpn::BLACK, 0.02f, ay - 0.075f, ay + 0.02f, 0.02f, 0.17f, 1.0f, 1.0f, 0.0f);
    if (silenced) {
        g.tube(wpn::BLACK, ay, 0.42f, 0.845f, 0.032f, 0.032f, 10);              // suppressor
        g.cbox(wpn::BLACK, 0.026f, ay - 0.05f, ay - 0.02f, 0.44f, 0.60f);      // fore-end
        g.write(out, "data/model/weapon/mp5sd.x", cm(7, 8, 35), 0.75f);
    } else {
        g.taper(wpn::BLACK, 0.028f, ay - 0.05f, ay + 0.015f, 0.50f, 0.62f, 1.0f, 1.0f, 0.0f);   // fore-end
        g.tube(wpn::LIGHT, ay, 0.60f, 0.68f, 0.011f);                          // barrel
        g.write(out, "data/model/weapon/mp5.x", cm(8, 9, 35), 0.75f);
    }
}

void write_psg1(const char* out) {
    Gun g;
    g.cx = 0.08f;
    float ay = 0.13f;
    g.cbox(wpn::DARK, 0.022f, ay - 0.035f, ay + 0.03f, 0.20f, 0.54f);        // receiver
    g.cbox(wpn::SIDE, 0.023f, ay - 0.02f, ay + 0.02f, 0.26f, 0.48f);
    g.taper(wpn::BLACK, 0.026f, ay - 0.045f, ay + 0.012f, 0.54f, 0.78f, 1.0f, 1.0f, 0.0f);   // fore-end
    g.tube(wpn::DARK, ay, 0.78f, 1.08f, 0.012f, 0.010f);                      // long barrel
    g.tube(wpn::DARK, ay, 1.04f, 1.08f, 0.015f);                              // muzzle
    long_grip(g, ay - 0.035f, wpn::GRIP);
    g.cbox(wpn::MAG, 0.013f, ay - 0.12f, ay - 0.03f, 0.43f, 0.47f);          // short box magazine
    // thumbhole stock with cheek rest
    g.taper(wpn::BLACK, 0.022f, ay - 0.10f, ay + 0.03f, 0.02f, 0.20f, 1.0f, 1.0f, 0.03f);
    g.cbox(wpn::BLACK, 0.02f, ay + 0.03f, ay + 0.06f, 0.05f, 0.18f);
    // scope on its mounts
    g.cbox(wpn::DARK, 0.008f, ay + 0.03f, ay + 0.06f, 0.28f, 0.30f);
    g.cbox(wpn::DARK, 0.008f, ay + 0.03f, ay + 0.06f, 0.42f, 0.44f);
    g.tube(wpn::BLACK, ay + 0.085f, 0.22f, 0.50f, 0.022f, 0.022f, 10);
    g.tube(wpn::BLACK, ay + 0.085f, 0.44f, 0.54f, 0.022f, 0.032f, 10);        // objective bell
    g.tube(wpn::GLASS, ay + 0.085f, 0.539f, 0.545f, 0.028f, 0.028f, 10);
    g.tube(wpn::BLACK, ay + 0.085f, 0.18f, 0.24f, 0.028f, 0.022f, 10);       // eyepiece
    g.cbox(wpn::DARK, 0.009f, ay + 0.10f, ay + 0.125f, 0.34f, 0.38f);        // turret
    g.write(out, "data/model/weapon/psg1.x", cm(8, 8, 44), 0.80f);
}

void write_m4(const char* out) {
    Gun g;
    g.cx = 0.09f;
    float ay = 0.13f;
    g.cbox(wpn::DARK, 0.022f, ay - 0.04f, ay + 0.03f, 0.20f, 0.48f);         // receivers
    g.cbox(wpn::SIDE, 0.023f, ay - 0.03f, ay + 0.015f, 0.24f, 0.44f);
    g.cbox(wpn::DARK, 0.012f, ay + 0.03f, ay + 0.045f, 0.21f, 0.47f);        // top rail
    g.cbox(wpn::DARK, 0.012f, ay + 0.045f, ay + 0.075f, 0.24f, 0.29f);       // rear sight
    g.tube(wpn::BLACK, ay - 0.005f, 0.48f, 0.70f, 0.026f, 0.024f, 8);        // round hand guard
    g.tube(wpn::DARK, ay, 0.70f, 0.91f, 0.009f);                              // barrel
    g.cbox(wpn::DARK, 0.006f, ay, ay + 0.075f, 0.70f, 0.725f);               // front sight tower
    g.tube(wpn::DARK, ay, 0.87f, 0.91f, 0.012f);                              // flash hider
    long_grip(g, ay - 0.04f, wpn::BLACK);
    curved_mag(g, ay - 0.04f, 0.40f, 0.15f, 0.038f);
    g.tube(wpn::BLACK, ay + 0.0f, 0.08f, 0.20f, 0.016f);                      // buffer tube
    g.taper(wpn::BLACK, 0.02f, ay - 0.08f, ay + 0.02f, 0.03f, 0.14f, 1.0f, 1.0f, 0.0f);   // stock
    g.write(out, "data/model/weapon/m4.x", cm(9, 6, 37), 0.68f);
}

void write_ak47(const char* out) {
    Gun g;
    g.cx = 0.09f;
    float ay = 0.09f;
    g.cbox(wpn::DARK, 0.022f, ay - 0.035f, ay + 0.035f, 0.22f, 0.52f);       // receiver
    g.cbox(wpn::SIDE, 0.023f, ay - 0.02f, ay + 0.025f, 0.26f, 0.48f);
    g.taper(wpn::DARK, 0.02f, ay + 0.035f, ay + 0.05f, 0.24f, 0.50f, 0.8f, 1.0f, 0.0f);   // top cover
    g.taper(wpn::ACCENT, 0.026f, ay - 0.04f, ay + 0.012f, 0.52f, 0.70f, 1.0f, 1.0f, 0.0f);   // wooden hand guard
    g.tube(wpn::ACCENT, ay + 0.03f, 0.50f, 0.66f, 0.014f);                  // upper hand guard
    g.tube(wpn::DARK, ay + 0.03f, 0.66f, 0.76f, 0.009f);                     // gas tube
    g.tube(wpn::DARK, ay, 0.70f, 0.86f, 0.009f);                             // barrel
    g.cbox(wpn::DARK, 0.006f, ay, ay + 0.05f, 0.78f, 0.80f);                 // front sight
    long_grip(g, ay - 0.035f, wpn::ACCENT);
    curved_mag(g, ay - 0.035f, 0.44f, 0.19f, 0.04f, wpn::MAG);
    // wooden stock dropping to the shoulder
    g.taper(wpn::ACCENT, 0.021f, ay - 0.10f, ay + 0.015f, 0.04f, 0.22f, 1.0f, 1.0f, 0.03f);
    g.write(out, "data/model/weapon/ak47.x", cm(9, 11, 39), 0.60f);
}

void write_m249(const char* out) {
    Gun g;
    g.cx = 0.09f;
    float ay = 0.13f;
    g.cbox(wpn::DARK, 0.03f, ay - 0.045f, ay + 0.035f, 0.18f, 0.52f);        // receiver
    g.cbox(wpn::SIDE, 0.031f, ay - 0.03f, ay + 0.02f, 0.22f, 0.48f);
    g.cbox(wpn::DARK, 0.028f, ay + 0.035f, ay + 0.055f, 0.20f, 0.44f);       // feed cover
    g.cbox(wpn::DARK, 0.006f, ay + 0.055f, ay + 0.10f, 0.40f, 0.415f);       // carry handle posts
    g.cbox(wpn::DARK, 0.008f, ay + 0.09f, ay + 0.10f, 0.30f, 0.415f);
    g.taper(wpn::BLACK, 0.03f, ay - 0.045f, ay + 0.01f, 0.52f, 0.70f, 1.0f, 1.0f, 0.0f);   // hand guard
    g.tube(wpn::DARK, ay, 0.70f, 1.02f, 0.012f);                              // heavy barrel
    g.tube(wpn::DARK, ay, 0.98f, 1.02f, 0.015f);
    g.cbox(wpn::DARK, 0.006f, ay, ay + 0.05f, 0.95f, 0.97f);                 // front sight
    // bipod, folded forward under the barrel
    g.box(wpn::DARK, V3{g.cx - 0.02f, ay - 0.03f, 0.72f}, V3{g.cx - 0.01f, ay - 0.015f, 0.93f});
    g.box(wpn::DARK, V3{g.cx + 0.01f, ay - 0.03f, 0.72f}, V3{g.cx + 0.02f, ay - 0.015f, 0.93f});
    long_grip(g, ay - 0.045f, wpn::BLACK);
    // ammunition box hanging under the left side
    g.box(wpn::MAG, V3{g.cx - 0.045f, ay - 0.17f, 0.40f}, V3{g.cx + 0.015f, ay - 0.045f, 0.52f});
    g.taper(wpn::BLACK, 0.024f, ay - 0.10f, ay + 0.025f, 0.02f, 0.18f, 1.0f, 1.0f, 0.03f);   // stock
    g.write(out, "data/model/weapon/m249.x", cm(8, 12, 44), 0.75f);
}

void write_m1(const char* out) {
    Gun g;
    g.cx = 0.08f;
    float ay = 0.11f;
    g.cbox(wpn::DARK, 0.022f, ay - 0.05f, ay + 0.025f, 0.24f, 0.48f);        // receiver
    g.cbox(wpn::SIDE, 0.023f, ay - 0.035f, ay + 0.015f, 0.28f, 0.44f);
    g.tube(wpn::DARK, ay, 0.48f, 0.94f, 0.013f);                              // barrel
    g.tube(wpn::DARK, ay - 0.032f, 0.48f, 0.88f, 0.013f);                     // magazine tube
    g.tube(wpn::ACCENT, ay - 0.032f, 0.56f, 0.74f, 0.024f, 0.024f, 10);       // pump
    g.cbox(wpn::LIGHT, 0.004f, ay + 0.013f, ay + 0.025f, 0.92f, 0.935f);     // bead sight
    long_grip(g, ay - 0.05f, wpn::ACCENT);
    g.taper(wpn::ACCENT, 0.022f, ay - 0.12f, ay + 0.02f, 0.03f, 0.24f, 1.0f, 1.0f, 0.04f);   // stock
    g.write(out, "data/model/weapon/m1.x", cm(8, 7, 45), 0.77f);
}

void write_ump(const char* out) {
    Gun g;
    g.cx = 0.08f;
    float ay = 0.13f;
    g.cbox(wpn::BLACK, 0.025f, ay - 0.045f, ay + 0.03f, 0.20f, 0.56f);        // boxy polymer body
    g.cbox(wpn::SIDE, 0.026f, ay - 0.03f, ay + 0.015f, 0.24f, 0.40f);
    g.cbox(wpn::DARK, 0.01f, ay + 0.03f, ay + 0.045f, 0.22f, 0.52f);         // rail
    g.tube(wpn::DARK, ay, 0.56f, 0.64f, 0.012f);                              // barrel
    long_grip(g, ay - 0.045f, wpn::BLACK);
    g.cbox(wpn::MAG, 0.014f, ay - 0.21f, ay - 0.04f, 0.42f, 0.46f);          // straight magazine
    // folding stock: frame of two bars
    g.cbox(wpn::BLACK, 0.02f, ay - 0.01f, ay + 0.015f, 0.05f, 0.20f);
    g.cbox(wpn::BLACK, 0.02f, ay - 0.08f, ay - 0.055f, 0.05f, 0.17f);
    g.cbox(wpn::BLACK, 0.02f, ay - 0.08f, ay + 0.015f, 0.03f, 0.06f);
    g.write(out, "data/model/weapon/ump.x", cm(8, 6, 28), 0.60f);
}

void write_p90(const char* out) {
    Gun g;
    g.cx = 0.08f;
    float ay = 0.12f;
    // rounded bullpup body from the butt to the thumb-hole grip
    g.taper(wpn::BLACK, 0.03f, ay - 0.07f, ay + 0.035f, 0.06f, 0.52f, 0.85f, 1.0f, 0.0f);
    g.cbox(wpn::SIDE, 0.031f, ay - 0.05f, ay + 0.02f, 0.10f, 0.36f);
    g.cbox(wpn::MAG, 0.025f, ay + 0.035f, ay + 0.058f, 0.12f, 0.45f);        // magazine on top
    g.cbox(wpn::DARK, 0.012f, ay + 0.058f, ay + 0.09f, 0.30f, 0.40f);        // sight
    g.tube(wpn::DARK, ay, 0.52f, 0.59f, 0.011f);                              // barrel
    // grip and the thumb hole in front of it
    V3 h = LONG_GUN_RIGHT_HAND;
    g.taper(wpn::BLACK, 0.018f, h.y - 0.05f, ay - 0.07f, h.z - 0.04f, h.z + 0.01f, 1.0f, 1.0f, 0.02f);
    g.cbox(wpn::BLACK, 0.018f, h.y - 0.05f, ay - 0.07f, h.z + 0.08f, h.z + 0.12f);
    g.cbox(wpn::BLACK, 0.018f, h.y - 0.06f, h.y - 0.035f, h.z - 0.04f, h.z + 0.12f);
    g.write(out, "data/model/weapon/p90.x", cm(8, 10, 30), 0.65f);
}

void write_aug(const char* out) {
    Gun g;
    g.cx = 0.08f;
    float ay = 0.12f;
    g.taper(wpn::ACCENT, 0.03f, ay - 0.06f, ay + 0.03f, 0.07f, 0.50f, 0.85f, 1.0f, 0.0f);   // green shell
    g.cbox(wpn::SIDE, 0.031f, ay - 0.04f, ay + 0.015f, 0.12f, 0.30f);
    g.tube(wpn::DARK, ay, 0.50f, 0.77f, 0.011f);                              // barrel
    g.tube(wpn::DARK, ay, 0.73f, 0.77f, 0.014f);
    // integrated optic and its handle
    g.cbox(wpn::ACCENT, 0.012f, ay + 0.03f, ay + 0.06f, 0.22f, 0.44f);
    g.tube(wpn::BLACK, ay + 0.075f, 0.20f, 0.46f, 0.019f, 0.019f, 10);
    g.tube(wpn::GLASS, ay + 0.075f, 0.459f, 0.465f, 0.019f, 0.019f, 10);
    long_grip(g, ay - 0.06f, wpn::ACCENT);
    g.cbox(wpn::ACCENT, 0.012f, ay - 0.16f, ay - 0.06f, 0.52f, 0.55f);       // fore grip
    g.cbox(wpn::MAG, 0.014f, ay - 0.17f, ay - 0.06f, 0.21f, 0.26f);          // magazine behind the grip
    g.write(out, "data/model/weapon/aug.x", cm(8, 10, 37), 0.78f);
}

void write_famas(const char* out) {
    Gun g;
    g.cx = 0.09f;
    float ay = 0.12f;
    g.taper(wpn::DARK, 0.028f, ay - 0.065f, ay + 0.025f, 0.07f, 0.58f, 0.9f, 1.0f, 0.0f);   // body
    g.cbox(wpn::SIDE, 0.029f, ay - 0.045f, ay + 0.015f, 0.12f, 0.32f);
    // the long carrying handle over the body
    g.cbox(wpn::BLACK, 0.012f, ay + 0.025f, ay + 0.095f, 0.16f, 0.19f);
    g.cbox(wpn::BLACK, 0.012f, ay + 0.025f, ay + 0.095f, 0.52f, 0.55f);
    g.cbox(wpn::BLACK, 0.013f, ay + 0.08f, ay + 0.10f, 0.14f, 0.56f);
    g.tube(wpn::DARK, ay, 0.58f, 0.70f, 0.011f);                              // barrel
    long_grip(g, ay - 0.065f, wpn::BLACK);
    g.cbox(wpn::MAG, 0.013f, ay - 0.18f, ay - 0.06f, 0.22f, 0.26f);          // magazine behind the grip
    g.write(out, "data/model/weapon/famas.x", cm(9, 10, 32), 0.80f);
}

// --- pistols ----------------------------------------------------------------------------------

struct PistolSpec {
    const char* file;
    V3 hand;         // hand offset, hundredths
    float scale;
    float ay, zm;    // bore height and muzzle, world units from the shoulder
    float length;    // slide length
    float half_w, slide_h;
    WeaponRect slide, frame, grip;
    bool hammer;
    float suppressor;   // suppressor length (0: none)
};

void pistol(const char* out, const PistolSpec& s) {
    Gun g;
    g.cx = PISTOL_HAND.x;
    float ay = s.ay, z0 = s.zm - s.length;
    g.cbox(s.slide, s.half_w, ay - s.slide_h * 0.45f, ay + s.slide_h * 0.55f, z0, s.zm);        // slide
    g.cbox(wpn::SIDE, s.half_w + 0.001f, ay - s.slide_h * 0.3f, ay + s.slide_h * 0.4f, z0 + 0.02f, z0 + s.length * 0.45f);
    g.cbox(s.frame, s.half_w * 0.9f, ay - s.slide_h * 0.95f, ay - s.slide_h * 0.4f, z0 + 0.01f, s.zm - 0.01f);   // frame
    g.tube(wpn::DARK, ay, s.zm - 0.005f, s.zm + 0.003f, 0.006f);                                 // muzzle
    g.cbox(s.slide, 0.004f, ay + s.slide_h * 0.55f, ay + s.slide_h * 0.8f, s.zm - 0.02f, s.zm - 0.008f);   // front sight
    g.cbox(s.slide, s.half_w * 0.8f, ay + s.slide_h * 0.55f, ay + s.slide_h * 0.8f, z0 + 0.005f, z0 + 0.02f); // rear sight
    // grip leaning back under the slide; the hands close on it
    float gy1 = ay - s.slide_h * 0.6f, gy0 = PISTOL_HAND.y - 0.065f;
    g.taper(s.grip, s.half_w * 1.05f, gy0, gy1, z0 - 0.005f, z0 + 0.045f, 1.0f, 1.0f, 0.03f);
    // trigger guard
    float ty = ay - s.slide_h * 0.95f;
    g.cbox(s.frame, 0.005f, ty - 0.03f, ty - 0.023f, z0 + 0.05f, z0 + 0.1f);
    g.cbox(s.frame, 0.005f, ty - 0.03f, ty, z0 + 0.095f, z0 + 0.103f);
    if (s.hammer) g.cbox(s.frame, 0.006f, ay - 0.01f, ay + 0.018f, z0 - 0.012f, z0 + 0.002f);
    if (s.suppressor > 0) g.tube(wpn::BLACK, ay, s.zm, s.zm + s.suppressor, 0.019f, 0.019f, 10);
    g.write(out, s.file, s.hand, s.scale);
}

void write_mac10(const char* out) {
    Gun g;
    g.cx = PISTOL_HAND.x;
    float ay = 0.13f;
    g.cbox(wpn::DARK, 0.022f, ay - 0.05f, ay + 0.025f, 0.47f, 0.69f);        // box receiver
    g.cbox(wpn::SIDE, 0.023f, ay - 0.035f, ay + 0.015f, 0.50f, 0.62f);
    g.tube(wpn::DARK, ay, 0.69f, 0.73f, 0.011f);                              // threaded barrel
    g.cbox(wpn::DARK, 0.006f, ay + 0.025f, ay + 0.045f, 0.50f, 0.52f);       // cocking knob
    // grip holding the magazine, straight down
    g.cbox(wpn::GRIP, 0.02f, PISTOL_HAND.y - 0.06f, ay - 0.05f, 0.53f, 0.58f);
    g.cbox(wpn::MAG, 0.015f, PISTOL_HAND.y - 0.13f, PISTOL_HAND.y - 0.06f, 0.535f, 0.575f);
    g.cbox(wpn::DARK, 0.005f, ay - 0.085f, ay - 0.078f, 0.58f, 0.63f);       // trigger guard
    g.cbox(wpn::DARK, 0.005f, ay - 0.085f, ay - 0.05f, 0.625f, 0.633f);
    // folded wire stock along the top
    g.box(wpn::LIGHT, V3{g.cx - 0.02f, ay + 0.025f, 0.44f}, V3{g.cx - 0.012f, ay + 0.033f, 0.68f});
    g.box(wpn::LIGHT, V3{g.cx + 0.012f, ay + 0.025f, 0.44f}, V3{g.cx + 0.02f, ay + 0.033f, 0.68f});
    g.write(out, "data/model/weapon/mac10.x", cm(2, 4, 54), 0.55f);
}

void write_grenade(const char* out) {
    Gun g;
    V3 c = PISTOL_HAND + V3{0, 0.015f, 0.02f};
    // egg-shaped body, fuse head, spoon along the side and the ring
    add_ellipsoid(g.m, xf_translate(c), 0.032f, 0.042f, 0.032f, 10, 6, W(wpn::ACCENT));
    add_cylinder(g.m, xf_translate(c + V3{0, 0.038f, 0}) * xf_rot_x(PI / 2), 0.0f, 0.022f, 0.012f, 0.011f, 8,
                 W(wpn::LIGHT), W(wpn::LIGHT));
    add_box(g.m, xf_identity(), c + V3{-0.008f, 0.005f, 0.028f}, c + V3{0.008f, 0.058f, 0.036f}, box_uv(W(wpn::LIGHT)));
    add_cylinder(g.m, xf_translate(c + V3{0.02f, 0.05f, 0}) * xf_rot_y(PI / 2), -0.003f, 0.003f, 0.014f, 0.014f, 8,
                 W(wpn::BRASS), W(wpn::BRASS));
    g.write(out, "data/model/weapon/grenade.x", cm(1, 6, 57), 0.80f);
}

void write_case(const char* out) {
    Gun g;
    V3 h = EMPTY_RIGHT_HAND;
    // an aluminium attache case hanging from the hand by its handle
    add_box(g.m, xf_identity(), V3{h.x - 0.05f, h.y - 0.34f, h.z - 0.17f}, V3{h.x + 0.05f, h.y - 0.045f, h.z + 0.19f},
            box_uv(W(wpn::LIGHT)));
    add_box(g.m, xf_identity(), V3{h.x - 0.052f, h.y - 0.20f, h.z - 0.172f}, V3{h.x + 0.052f, h.y - 0.185f, h.z + 0.192f},
            box_uv(W(wpn::DARK)));   // seam
    add_box(g.m, xf_identity(), V3{h.x - 0.012f, h.y - 0.045f, h.z - 0.06f}, V3{h.x + 0.012f, h.y + 0.015f, h.z + 0.08f},
            box_uv(W(wpn::BLACK)));  // handle
    add_box(g.m, xf_identity(), V3{h.x - 0.053f, h.y - 0.07f, h.z - 0.13f}, V3{h.x + 0.053f, h.y - 0.05f, h.z - 0.10f},
            box_uv(W(wpn::BRASS)));  // locks
    add_box(g.m, xf_identity(), V3{h.x - 0.053f, h.y - 0.07f, h.z + 0.12f}, V3{h.x + 0.053f, h.y - 0.05f, h.z + 0.15f},
            box_uv(W(wpn::BRASS)));
    g.write(out, "data/model/weapon/case.x", cm(15, -2, 35), 0.50f);
}

}  // namespace

void write_weapon_models(const char* out) {
    write_mp5(out, false);
    write_mp5(out, true);
    write_psg1(out);
    write_m4(out);
    write_ak47(out);
    write_m249(out);
    write_m1(out);
    write_ump(out);
    write_p90(out);
    write_aug(out);
    write_famas(out);
    write_mac10(out);
    write_grenade(out);
    write_case(out);
    using namespace wpn;
    const PistolSpec pistols[] = {
        // file                          hand         scale  ay     zm     len    hw      h      slide  frame  grip
        {"data/model/weapon/m92f.x", cm(2, 7, 57), 0.70f, 0.15f, 0.73f, 0.21f, 0.014f, 0.034f, DARK, DARK, GRIP, true, 0},
        {"data/model/weapon/glock18.x", cm(2, 8, 56), 0.50f, 0.13f, 0.70f, 0.19f, 0.014f, 0.034f, DARK, BLACK, BLACK, false, 0},
        {"data/model/weapon/de.x", cm(2, 11, 59), 1.10f, 0.14f, 0.75f, 0.26f, 0.018f, 0.042f, LIGHT, LIGHT, BLACK, true, 0},
        {"data/model/weapon/cg.x", cm(2, 7, 61), 0.68f, 0.14f, 0.74f, 0.21f, 0.014f, 0.033f, DARK, DARK, ACCENT, true, 0},
        {"data/model/weapon/mk23.x", cm(2, 11, 60), 0.50f, 0.15f, 0.74f, 0.23f, 0.016f, 0.038f, BLACK, BLACK, GRIP, true, 0},
        {"data/model/weapon/mk23sd.x", cm(2, 11, 60), 0.50f, 0.15f, 0.74f, 0.23f, 0.016f, 0.038f, BLACK, BLACK, GRIP, true, 0.22f},
    };
    for (const PistolSpec& p : pistols) pistol(out, p);
}
