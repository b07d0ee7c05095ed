// The human models: six upper bodies, the legs with their running and walking frames, and
// the three arm poses. Sizes are world units as the game shows them (it draws bodies, legs
// and arms at scale 0.9, so the files hold them divided by 0.9):
//   feet at 0, hips about 1.0, shoulder pivot 1.6 (the arms' origin), eyes 1.9, crown 2.0.
#include <cmath>

#include "mesh.h"
#include "poses.h"
#include "skin_layout.h"
#include "core/constants.h"

namespace {

constexpr float DRAW_SCALE = 0.9f;      // the game's scale for bodies, legs and arms
constexpr float BODY_DROP = 0.02f;      // bodies are drawn 0.02 below the feet position

UvRect R(SkinRect r) { return uv_px(r.x0, r.y0, r.x1, r.y1, 256); }

// A box of the torso family: front, back, side, top, bottom pictures.
BoxUv part_uv(SkinRect front, SkinRect back, SkinRect side, SkinRect top, SkinRect bottom) {
    return box_uv(R(front), R(back), R(side), R(top), R(bottom));
}

struct BodyBuild {
    float waist_x, chest_x, shoulder_x;   // half widths
    float depth;                          // half depth of the chest
    float head_scale;
    bool collar;
    int headgear;   // 0 none, 1 police cap, 2 long hair, 3 heavy helmet, 4 helmet and goggles
    bool vest;      // plates and pouches on the chest
    bool pack;      // pack on the back
};

void build_upper_body(MeshData& m, const BodyBuild& b) {
    using namespace skin;
    Xform up = xf_translate(V3{0, BODY_DROP, 0});   // cancels the drawing drop
    // Abdomen 1.00 .. 1.32 and chest 1.32 .. 1.62; one front picture split between them.
    BoxUv abd = box_uv(uv_sub(R(TORSO_FRONT), 0.55f, 1.0f), uv_sub(R(TORSO_BACK), 0.55f, 1.0f),
                       uv_sub(R(TORSO_SIDE), 0.55f, 1.0f), R(TORSO_BOTTOM), R(TORSO_BOTTOM));
    add_taper(m, up, V3{-b.waist_x, 1.00f, -b.depth * 0.85f}, V3{b.waist_x, 1.32f, b.depth * 0.9f},
              b.chest_x / b.waist_x, 1.05f, abd);
    BoxUv chest = box_uv(uv_sub(R(TORSO_FRONT), 0.0f, 0.55f), uv_sub(R(TORSO_BACK), 0.0f, 0.55f),
                         uv_sub(R(TORSO_SIDE), 0.0f, 0.55f), R(SHOULDERS), R(TORSO_BOTTOM));
    add_taper(m, up, V3{-b.chest_x, 1.32f, -b.depth}, V3{b.chest_x, 1.63f, b.depth},
              b.shoulder_x / b.chest_x, 0.85f, chest);
    // Neck and head.
    add_box(m, up, V3{-0.055f, 1.60f, -0.05f}, V3{0.055f, 1.73f, 0.06f}, box_uv(R(NECK)));
    float hs = b.head_scale;
    BoxUv head = part_uv(HEAD_FRONT, HEAD_BACK, HEAD_SIDE, HEAD_TOP, NECK);
    Xform hx = up * xf_translate(V3{0, 1.70f, 0.01f}) * xf_scale(hs, hs, hs);
    add_taper(m, hx, V3{-0.10f, 0.0f, -0.12f}, V3{0.10f, 0.30f, 0.125f}, 1.12f, 1.04f, head);
    if (b.collar)
        add_taper(m, up, V3{-0.085f, 1.60f, -0.075f}, V3{0.085f, 1.665f, 0.085f}, 0.8f, 0.8f,
                  box_uv(uv_sub(R(TORSO_FRONT), 0.0f, 0.12f, 0.3f, 0.7f)));
    switch (b.headgear) {
    case 1:   // police cap: crown and brim
        add_taper(m, hx, V3{-0.118f, 0.25f, -0.13f}, V3{0.118f, 0.33f, 0.13f}, 1.08f, 1.08f, box_uv(R(CAP)));
        add_box(m, hx, V3{-0.11f, 0.245f, 0.12f}, V3{0.11f, 0.262f, 0.22f}, box_uv(R(BRIM)));
        break;
    case 2:   // long hair falling to the shoulders
        add_taper(m, hx, V3{-0.118f, -0.10f, -0.145f}, V3{0.118f, 0.27f, -0.02f}, 1.0f, 1.0f, box_uv(R(CAP)));
        add_taper(m, hx, V3{-0.117f, 0.20f, -0.14f}, V3{0.117f, 0.315f, 0.13f}, 0.92f, 0.92f, box_uv(R(CAP)));
        break;
    case 3:   // heavy helmet with a wide rim
        add_taper(m, hx, V3{-0.135f, 0.19f, -0.155f}, V3{0.135f, 0.355f, 0.155f}, 0.78f, 0.78f, box_uv(R(CAP)));
        add_box(m, hx, V3{-0.14f, 0.185f, -0.16f}, V3{0.14f, 0.21f, 0.165f}, box_uv(R(CAP)));
        break;
    case 4:   // close helmet and goggles
        add_taper(m, hx, V3{-0.125f, 0.20f, -0.14f}, V3{0.125f, 0.34f, 0.14f}, 0.82f, 0.8f, box_uv(R(CAP)));
        add_box(m, hx, V3{-0.108f, 0.175f, 0.10f}, V3{0.108f, 0.225f, 0.142f}, box_uv(R(BRIM)));
        break;
    default:
        break;
    }
    if (b.vest) {
        // front plate and three magazine pouches
        add_box(m, up, V3{-b.chest_x * 0.85f, 1.16f, b.depth - 0.01f}, V3{b.chest_x * 0.85f, 1.56f, b.depth + 0.035f},
                box_uv(uv_sub(R(TORSO_FRONT), 0.1f, 0.75f, 0.1f, 0.9f)));
        for (int i = 0; i < 3; ++i) {
            float x = (i - 1) * 0.085f;
            add_box(m, up, V3{x - 0.035f, 1.17f, b.depth + 0.03f}, V3{x + 0.035f, 1.30f, b.depth + 0.075f},
                    box_uv(R(GEAR)));
        }
    }
    if (b.pack)
        add_taper(m, up, V3{-b.chest_x * 0.75f, 1.18f, -b.depth - 0.12f}, V3{b.chest_x * 0.75f, 1.58f, -b.depth + 0.01f},
                  0.9f, 0.85f, box_uv(R(GEAR)));
}

// --- legs -----------------------------------------------------------------------------------

constexpr float HIP_Y = 0.97f, HIP_X = 0.095f, THIGH_LEN = 0.47f, ANKLE_Y = 0.06f;

struct LegPose {
    float thigh;   // swing forward, radians
    float knee;    // bend, radians (shin swings back)
    float foot;    // extra turn of the foot (toes up positive)
};

void build_leg(MeshData& m, float side, const LegPose& p) {
    using namespace skin;
    float x = side * HIP_X;
    V3 hip{x, HIP_Y, 0};
    V3 knee0{x, HIP_Y - THIGH_LEN, 0}, ankle0{x, ANKLE_Y, 0};
    auto down = [](float a) { return V3{0, -std::cos(a), std::sin(a)}; };
    V3 knee = hip + down(p.thigh) * THIGH_LEN;
    float shin_a = p.thigh - p.knee;
    V3 ankle = knee + down(shin_a) * (HIP_Y - THIGH_LEN - ANKLE_Y);
    Xform tx = xf_translate(hip) * xf_rot_x(p.thigh) * xf_translate(hip * -1.0f);
    Xform sx = xf_translate(knee) * xf_rot_x(shin_a) * xf_translate(knee0 * -1.0f);
    Xform fx = xf_translate(ankle) * xf_rot_x(shin_a + p.foot) * xf_translate(ankle0 * -1.0f);
    add_taper(m, tx, V3{x - 0.062f, knee0.y - 0.02f, -0.068f}, V3{x + 0.062f, HIP_Y + 0.04f, 0.07f}, 1.25f, 1.2f,
              box_uv(R(THIGH), R(THIGH), R(THIGH), R(HIPS), R(THIGH)));
    add_taper(m, sx, V3{x - 0.05f, ankle0.y, -0.055f}, V3{x + 0.05f, knee0.y + 0.02f, 0.058f}, 1.2f, 1.15f,
              box_uv(R(SHIN), R(SHIN), R(SHIN), R(SHIN), R(BOOT)));
    add_taper(m, fx, V3{x - 0.058f, 0.0f, -0.07f}, V3{x + 0.058f, ANKLE_Y + 0.05f, 0.17f}, 0.95f, 0.75f,
              box_uv(R(BOOT), R(BOOT), R(BOOT), R(BOOT), R(SOLE)), -0.04f);
}

void build_legs(MeshData& m, const LegPose& left, const LegPose& right) {
    using namespace skin;
    add_taper(m, xf_identity(), V3{-0.165f, 0.90f, -0.095f}, V3{0.165f, 1.07f, 0.10f}, 1.02f, 1.0f,
              box_uv(R(HIPS), R(HIPS), R(HIPS), R(HIPS), R(CROTCH)));
    build_leg(m, -1.0f, left);
    build_leg(m, 1.0f, right);
}

LegPose deg(float thigh, float knee, float foot) { return LegPose{thigh * PI / 180, knee * PI / 180, foot * PI / 180}; }

// --- arms -----------------------------------------------------------------------------------

constexpr float SHOULDER_X = 0.205f, UPPER = 0.30f, FORE = 0.27f, HAND_LEN = 0.10f;

// One arm from the shoulder joint to a hand centre, elbow pushed towards elbow_hint.
void build_arm(MeshData& m, float side, V3 hand, V3 elbow_hint) {
    using namespace skin;
    V3 s{side * SHOULDER_X, 0, 0};
    float l1 = UPPER, l2 = FORE + HAND_LEN * 0.5f;
    V3 d = hand - s;
    float dist = length(d);
    float maxd = (l1 + l2) * 0.999f;
    if (dist > maxd) { hand = s + normalize(d) * maxd; d = hand - s; dist = maxd; }
    V3 dir = normalize(d);
    float a = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist);
    float h = std::sqrt(std::fmax(0.0f, l1 * l1 - a * a));
    V3 perp = normalize(elbow_hint - dir * dot(elbow_hint, dir));
    V3 elbow = s + dir * a + perp * h;
    V3 wrist = elbow + normalize(hand - elbow) * FORE;
    V3 downv{0, -1, 0};
    // rest pose: the arm hanging straight down from the shoulder
    V3 elbow0 = s + downv * UPPER, wrist0 = elbow0 + downv * FORE;
    Xform ux = xf_translate(s) * xf_from_to(downv, elbow - s) * xf_translate(s * -1.0f);
    Xform fx = xf_translate(elbow) * xf_from_to(downv, wrist - elbow) * xf_translate(elbow0 * -1.0f);
    Xform hx = xf_translate(wrist) * xf_from_to(downv, hand - wrist) * xf_translate(wrist0 * -1.0f);
    float x = s.x;
    add_taper(m, ux, V3{x - 0.052f, elbow0.y - 0.02f, -0.055f}, V3{x + 0.052f, 0.05f, 0.055f}, 1.25f, 1.2f,
              box_uv(R(UPPER_ARM), R(UPPER_ARM), R(UPPER_ARM), R(UPPER_ARM), R(UPPER_ARM)));
    add_taper(m, fx, V3{x - 0.04f, wrist0.y, -0.043f}, V3{x + 0.04f, elbow0.y + 0.02f, 0.043f}, 1.2f, 1.2f,
              box_uv(R(FOREARM)));
    add_box(m, hx, V3{x - 0.034f, wrist0.y - HAND_LEN, -0.045f}, V3{x + 0.034f, wrist0.y + 0.01f, 0.045f},
            box_uv(R(HAND)));
}

}  // namespace

void write_human_models(const char* out) {
    const float k = 1.0f / DRAW_SCALE;
    // soldier and everyday man; civilian; police; woman; heavy; special forces
    const BodyBuild builds[6] = {
        {0.165f, 0.19f, 0.225f, 0.115f, 1.0f, false, 0, false, false},
        {0.155f, 0.175f, 0.21f, 0.10f, 1.0f, true, 0, false, false},
        {0.165f, 0.19f, 0.225f, 0.115f, 1.0f, true, 1, false, false},
        {0.14f, 0.165f, 0.19f, 0.10f, 0.95f, false, 2, false, false},
        {0.19f, 0.225f, 0.265f, 0.14f, 1.0f, false, 3, true, true},
        {0.17f, 0.195f, 0.23f, 0.12f, 1.0f, false, 4, true, false},
    };
    for (int i = 0; i < 6; ++i) {
        MeshData m;
        build_upper_body(m, builds[i]);
        std::string name = "data/model/up" + std::to_string(i) + ".x";
        write_x_file(out, name.c_str(), m, k);
    }

    // Legs: standing, six running key frames, four walking key frames. Every frame is built
    // from the same solids in the same order, so the vertices line up for blending.
    struct Frame {
        const char* file;
        LegPose left, right;
    };
    const Frame frames[] = {
        {"data/model/leg.x", deg(1, 2, 1), deg(1, 2, 1)},
        {"data/model/run01.x", deg(42, 25, 10), deg(-32, 70, -10)},
        {"data/model/run02.x", deg(22, 12, 0), deg(-8, 100, -20)},
        {"data/model/run03.x", deg(-12, 20, 5), deg(38, 85, 10)},
        {"data/model/run04.x", deg(-32, 70, -10), deg(42, 25, 10)},
        {"data/model/run05.x", deg(-8, 100, -20), deg(22, 12, 0)},
        {"data/model/run06.x", deg(38, 85, 10), deg(-12, 20, 5)},
        {"data/model/walk01.x", deg(24, 6, 6), deg(-20, 12, -6)},
        {"data/model/walk02.x", deg(4, 6, 2), deg(2, 40, 5)},
        {"data/model/walk03.x", deg(-20, 12, -6), deg(24, 6, 6)},
        {"data/model/walk04.x", deg(2, 40, 5), deg(4, 6, 2)},
    };
    for (const Frame& f : frames) {
        MeshData m;
        build_legs(m, f.left, f.right);
        write_x_file(out, f.file, m, k);
    }

    // Arms, origin at the shoulder pivot.
    const V3 elbow_out_right{0.7f, -1.0f, -0.1f}, elbow_out_left{-0.7f, -1.0f, -0.1f};
    {
        MeshData m;   // arm00: empty hands held low in front
        build_arm(m, 1.0f, EMPTY_RIGHT_HAND, elbow_out_right);
        build_arm(m, -1.0f, V3{-EMPTY_RIGHT_HAND.x, EMPTY_RIGHT_HAND.y, EMPTY_RIGHT_HAND.z}, elbow_out_left);
        write_x_file(out, "data/model/arm00.x", m, k);
    }
    {
        MeshData m;   // arm01: right hand on the grip, left hand under the fore-end
        build_arm(m, 1.0f, LONG_GUN_RIGHT_HAND, elbow_out_right);
        build_arm(m, -1.0f, LONG_GUN_LEFT_HAND, V3{-0.6f, -1.0f, 0.0f});
        write_x_file(out, "data/model/arm01.x", m, k);
    }
    {
        MeshData m;   // arm02: both hands on a pistol grip, arms forward
        build_arm(m, 1.0f, PISTOL_HAND, elbow_out_right);
        build_arm(m, -1.0f, PISTOL_HAND + V3{-0.03f, -0.02f, -0.005f}, elbow_out_left);
        write_x_file(out, "data/model/arm02.x", m, k);
    }
}
