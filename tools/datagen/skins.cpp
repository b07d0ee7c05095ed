// The 30 human skins (256 x 256, the layout of skin_layout.h): soldiers of several sides in
// clearly different uniforms, civilians, police, the robot and four zombies.
#include <cmath>

#include "image.h"
#include "skin_layout.h"

namespace {

// The value picks more than cloth: PANELS also selects the chest plate in paint_torso and a weaker
// grain, while WOODLAND, DIGITAL and SNOW also give high boots in paint_legs and a patterned
// helmet in paint_caps.
enum Pattern { PLAIN, WOODLAND, DIGITAL, SNOW, CHECKS, STRIPES, RAGS, PANELS };
// Hair and headgear share one choice because both cover the same parts of the head. A new value
// needs a case in the switches of paint_face and paint_head_rest, or the forehead, back and sides
// stay bare skin.
enum Hair { SHORT, BALD, HELMET, LONG, POLICE_CAP, SCARF, MASK, BERET };
// ROBOT replaces the whole head and the hands, but the chest plate hangs on the PANELS pattern
// instead, so a robot's row has to set both.
enum Face { NORMAL, BEARD, GLASSES, WOMAN, ZOMBIE, ROBOT, SUNGLASSES, STUBBLE };

// One row of the table in write_skins. The rows are filled by position, so the field order here
// must match them. Swapping two neighbours of the same type, such as vest and suit, would still
// compile and change the skins.
struct SkinSpec {
    const char* file;
    Pattern top_pattern;
    // These become colours a, b and c of pattern(). PLAIN uses just the first and STRIPES the
    // first two. The first is also shaded for the collar, placket and cuffs.
    Rgba top, top2, top3;
    Pattern legs_pattern;
    // The third pattern colour of the legs isn't stored; paint_legs takes it as legs at 0.8
    // brightness. A darkened legs colour also draws the belt line on the torso.
    Rgba legs, legs2;
    Rgba skin;
    Hair hair;
    Rgba hair_colour;   // hair, or helmet / cap colour
    Face face;
    Rgba boots;
    // Painted into the GEAR rectangle for every skin, and over the chest and back too when vest is
    // set.
    Rgba gear;          // vest and pouches
    bool vest;          // painted vest over the chest
    bool suit;          // jacket open over a shirt and tie
    // Read only when suit is set, which is why the other rows can pass NONE.
    Rgba shirt, tie;
    bool short_sleeves;
    bool gloves;
    Rgba band;          // arm band (alpha 0: none)
    bool blood;
};

void region(DataImage& img, SkinRect r, Rgba c) { fill(img, r.x0, r.y0, r.x1, r.y1, c); }

// Fills a rectangle with a pattern; seed varies the pattern between regions.
void pattern(DataImage& img, SkinRect r, Pattern p, Rgba a, Rgba b, Rgba c, uint32_t seed) {
    // The upper bounds are exclusive, so rectangles that share an edge in the layout don't
    // overwrite each other's pixels.
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            Rgba col = a;
            switch (p) {
            case WOODLAND: {
                // The noise is sampled at picture coordinates, not relative to r, so it is the
                // seed that makes two regions differ. The 1 << 16 periods are far larger than the
                // picture, so no repeat shows up.
                float n = fractal_noise(x / 14.0f, y / 14.0f, 1 << 16, 1 << 16, 3, seed);
                float n2 = fractal_noise(x / 9.0f, y / 9.0f, 1 << 16, 1 << 16, 2, seed + 7);
                // The first noise wins over the second: n = 0.60 gives b whatever n2 is, while n =
                // 0.50 with n2 = 0.65 gives c, and low values of both leave a.
                col = n > 0.58f ? b : (n2 > 0.62f ? c : a);
                break;
            }
            case DIGITAL: {
                // Integer division gives all pixels of a 4 x 4 block the same noise sample, which
                // makes the hard square edges. For example x = 64 to 67 all become bx = 16.
                int bx = x / 4, by = y / 4;
                float n = fractal_noise(bx / 3.0f, by / 3.0f, 1 << 16, 1 << 16, 2, seed);
                col = n > 0.6f ? b : (n < 0.36f ? c : a);
                break;
            }
            case SNOW: {
                float n = fractal_noise(x / 12.0f, y / 12.0f, 1 << 16, 1 << 16, 3, seed);
                col = n > 0.62f ? b : (n < 0.3f ? c : a);
                break;
            }
            case CHECKS: {
                // Counted from the rectangle's corner in bands of 8 pixels. Offset (0, 0) gives a,
                // (8, 0) lies in one odd band and gives b, and (8, 8) lies in two and gives the
                // crossing colour c.
                bool cx = ((x - r.x0) / 8) % 2, cy = ((y - r.y0) / 8) % 2;
                col = cx && cy ? c : (cx || cy ? b : a);
                break;
            }
            case STRIPES:
                // A cycle of 12 pixels: offsets 0 to 3 take b, 4 to 11 take a. Colour c is not
                // used here.
                col = ((x - r.x0) / 4) % 3 == 0 ? b : a;
                break;
            case RAGS: {
                // The larger divisor for y stretches the noise downwards, so the patches come out
                // taller than wide, like hanging tatters.
                float n = fractal_noise(x / 6.0f, y / 10.0f, 1 << 16, 1 << 16, 3, seed);
                col = n > 0.64f ? b : (n < 0.3f ? c : a);
                break;
            }
            case PANELS: {
                // Plates of 16 x 24 pixels: offset 0 on either axis is the seam in c, offset 1 a
                // lighter or darker edge in b, and the rest is a. The seam test comes first, so it
                // wins where a seam crosses an edge.
                int lx = (x - r.x0) % 16, ly = (y - r.y0) % 24;
                col = (lx == 0 || ly == 0) ? c : (lx < 2 || ly < 2 ? b : a);
                break;
            }
            case PLAIN:
                break;
            }
            img.at(x, y) = col;
        }
    grain(img, r.x0, r.y0, r.x1, r.y1, p == PANELS ? 0.05f : 0.09f, 3.0f, seed + 3);
}

// Scatters count blots, each with three smaller drops beside or below it, since y grows downwards
// in the picture. The positions come from an Rng made from seed, so an extra draw inside the loop
// would move every later blot. The margin of 3 pixels applies to the blot's centre, not its rim.
void blood_splashes(DataImage& img, SkinRect r, uint32_t seed, int count) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.range(r.x0 + 3, r.x1 - 3), y = rng.range(r.y0 + 3, r.y1 - 3);
        float s = rng.range(2.0f, 6.0f);
        disc(img, x, y, s, rgb(110, 10, 8, 220));
        for (int d = 0; d < 3; ++d) disc(img, x + rng.range(-s, s) * 1.5f, y + rng.range(0, s * 2), s * 0.4f, rgb(90, 8, 6, 220));
    }
}

// Paints the face in layers from back to front: skin, eyes, nose and mouth, then beard, glasses or
// zombie marks, and hair or headgear last. Each layer overwrites the ones below, so moving a step
// changes what stays visible.
void paint_face(DataImage& img, const SkinSpec& s) {
    using namespace skin;
    SkinRect f = HEAD_FRONT;
    int x0 = f.x0, y0 = f.y0;
    region(img, f, s.skin);
    grain(img, f.x0, f.y0, f.x1, f.y1, 0.04f, 4, 11);
    Rgba dark = shade(s.skin, 0.72f);
    // cheek shading at the sides
    fill_blend(img, x0, y0 + 8, x0 + 5, y0 + 60, dark, 0.5f);
    fill_blend(img, x0 + 59, y0 + 8, x0 + 64, y0 + 60, dark, 0.5f);
    // The plate covers the skin and cheeks painted above, and the early return keeps human
    // features and hair off it. The robot's hair value therefore has no effect on the face.
    if (s.face == ROBOT) {
        region(img, f, rgb(70, 74, 82));
        fill(img, x0 + 6, y0 + 14, x0 + 58, y0 + 28, rgb(20, 20, 24));
        fill(img, x0 + 10, y0 + 17, x0 + 54, y0 + 25, rgb(230, 30, 20));
        fill(img, x0 + 14, y0 + 19, x0 + 50, y0 + 22, rgb(255, 160, 120));
        // Five bars 3 pixels wide at a step of 6, covering x 18 to 45, which centres them on the
        // 64-pixel face.
        for (int i = 0; i < 5; ++i) fill(img, x0 + 18 + i * 6, y0 + 42, x0 + 21 + i * 6, y0 + 52, rgb(30, 30, 34));
        frame(img, x0, y0, x0 + 64, y0 + 64, rgb(40, 42, 48), 2);
        return;
    }
    Rgba eye_white = s.face == ZOMBIE ? rgb(210, 210, 150) : rgb(235, 235, 230);
    Rgba iris = s.face == ZOMBIE ? rgb(160, 20, 10) : rgb(50, 40, 30);
    // Brows, lenses and the mask's slit are placed from this row and move with it. The bridge of
    // the glasses and the zombie's eye shadows use fixed rows and would have to be moved by hand.
    int ey = y0 + 20;
    for (int side = 0; side < 2; ++side) {
        // The eyes cover x 13 to 25 and 39 to 51, mirrored about the middle of the face at 32.
        int ex = x0 + (side ? 39 : 13);
        fill(img, ex, ey, ex + 12, ey + 6, eye_white);
        fill(img, ex + 4, ey, ex + 9, ey + 6, iris);
        fill(img, ex + 5, ey + 1, ex + 7, ey + 4, rgb(10, 10, 10));
        Rgba brow = s.hair == BALD ? shade(s.skin, 0.5f) : shade(s.hair_colour, 0.8f);
        // With these four the hair colour holds the colour of the headgear, so the brows take a
        // fixed brown. Without this line a green helmet would give green brows.
        if (s.hair == HELMET || s.hair == MASK || s.hair == POLICE_CAP || s.hair == BERET) brow = rgb(50, 35, 25);
        fill(img, ex - 1, ey - 5, ex + 13, ey - 2, brow);
        if (s.face == WOMAN) fill(img, ex - 1, ey - 1, ex + 13, ey, rgb(20, 15, 15));
    }
    // nose and mouth
    fill_blend(img, x0 + 29, y0 + 27, x0 + 35, y0 + 38, dark, 0.7f);
    fill(img, x0 + 28, y0 + 37, x0 + 36, y0 + 39, shade(s.skin, 0.6f));
    Rgba lips = s.face == WOMAN ? rgb(190, 40, 50) : shade(s.skin, 0.55f);
    fill(img, x0 + 22, y0 + 45, x0 + 42, y0 + 48, lips);
    if (s.face == BEARD || s.face == STUBBLE) {
        // A beard follows the hair colour, while stubble is darkened skin laid on at 0.55 coverage
        // so that the face shows through.
        Rgba beard = s.face == BEARD ? shade(s.hair_colour, 0.9f) : shade(s.skin, 0.62f);
        float cov = s.face == BEARD ? 1.0f : 0.55f;
        fill_blend(img, x0 + 6, y0 + 40, x0 + 58, y0 + 64, beard, cov);
        // This strip lies inside the area just blended. A full beard at coverage 1 doesn't change,
        // but stubble gets denser on the upper lip, with about 0.45 x 0.45 = 0.2 of the skin left.
        fill_blend(img, x0 + 20, y0 + 41, x0 + 44, y0 + 44, beard, cov);
        // The beard has covered the lips at rows 45 to 48, so the mouth is drawn again on top.
        fill(img, x0 + 22, y0 + 46, x0 + 42, y0 + 48, shade(s.skin, 0.45f));
    }
    if (s.face == GLASSES || s.face == SUNGLASSES) {
        Rgba fr = rgb(25, 25, 28);
        for (int side = 0; side < 2; ++side) {
            // Each lens is 14 pixels wide, one more than the eye on either side, and the bridge
            // below fills the gap from x 26 to 38 exactly. The dark glass goes in before the frame
            // so the rim stays visible.
            int ex = x0 + (side ? 38 : 12);
            if (s.face == SUNGLASSES) fill(img, ex, ey - 2, ex + 14, ey + 8, rgb(15, 15, 20));
            frame(img, ex, ey - 2, ex + 14, ey + 8, fr, 2);
        }
        fill(img, x0 + 26, y0 + 20, x0 + 38, y0 + 22, fr);
    }
    if (s.face == ZOMBIE) {
        // The open mouth is larger than the lips and hides them. The shadows that follow are
        // blended over the finished eyes, so they tint these as well.
        fill(img, x0 + 20, y0 + 44, x0 + 44, y0 + 51, rgb(40, 10, 10));
        for (int i = 0; i < 4; ++i) fill(img, x0 + 23 + i * 5, y0 + 44, x0 + 25 + i * 5, y0 + 47, rgb(200, 200, 170));
        fill_blend(img, x0 + 8, y0 + 14, x0 + 28, y0 + 30, rgb(40, 50, 30), 0.35f);
        fill_blend(img, x0 + 36, y0 + 14, x0 + 56, y0 + 30, rgb(40, 50, 30), 0.35f);
        // The seed is fixed, so every zombie has the same blots on its face; hair painted
        // afterwards can hide their edges.
        blood_splashes(img, SkinRect{x0 + 4, y0 + 36, x0 + 60, y0 + 62}, 71, 3);
    }
    // hair or headgear over the forehead
    switch (s.hair) {
    // The side strips end at row 20, the same depth as cover_side for SHORT in paint_head_rest, so
    // the hairline meets where face and side join.
    case SHORT: fill(img, x0, y0, x0 + 64, y0 + 9, s.hair_colour); fill(img, x0, y0, x0 + 6, y0 + 20, s.hair_colour);
        fill(img, x0 + 58, y0, x0 + 64, y0 + 20, s.hair_colour); break;
    case LONG: fill(img, x0, y0, x0 + 64, y0 + 11, s.hair_colour); fill(img, x0, y0, x0 + 8, y0 + 64, s.hair_colour);
        fill(img, x0 + 56, y0, x0 + 64, y0 + 64, s.hair_colour); break;
    case HELMET: case BERET:
        fill(img, x0, y0, x0 + 64, y0 + 12, s.hair_colour);
        fill(img, x0, y0 + 10, x0 + 64, y0 + 13, shade(s.hair_colour, 0.6f));
        break;
    // Only a strip of hair goes on the face here. The cap itself, in hair_colour, is painted by
    // paint_caps into its own rectangle.
    case POLICE_CAP: fill(img, x0, y0, x0 + 64, y0 + 8, rgb(40, 30, 25)); break;
    case SCARF:
        fill(img, x0, y0, x0 + 64, y0 + 12, s.hair_colour);
        fill(img, x0, y0, x0 + 7, y0 + 64, s.hair_colour);
        fill(img, x0 + 57, y0, x0 + 64, y0 + 64, s.hair_colour);
        break;
    // With ey at row 20 the slit keeps rows 13 to 30; everything above and below is overpainted,
    // nose tip and mouth included.
    case MASK:
        // balaclava: only the eye slit shows skin
        for (int y = y0; y < y0 + 64; ++y)
            for (int x = x0; x < x0 + 64; ++x)
                if (y < ey - 7 || y > ey + 10) img.at(x, y) = s.hair_colour;
        grain(img, x0, y0, x0 + 64, y0 + 64, 0.06f, 2, 5);
        break;
    case BALD: fill_blend(img, x0 + 10, y0 + 2, x0 + 54, y0 + 6, rgb(255, 255, 255), 0.25f); break;
    }
}

// Lays skin on the back and sides, then covers a number of rows from the top with hair or
// headgear. Ears and the hair below a helmet follow, because they must lie over that cover.
void paint_head_rest(DataImage& img, const SkinSpec& s) {
    using namespace skin;
    Rgba hc = s.hair_colour;
    // back: hair over the upper part, the neck below it
    region(img, HEAD_BACK, s.skin);
    region(img, HEAD_SIDE, s.skin);
    region(img, HEAD_TOP, s.hair == BALD ? s.skin : hc);
    if (s.face == ROBOT) {
        region(img, HEAD_BACK, rgb(70, 74, 82));
        region(img, HEAD_SIDE, rgb(80, 84, 92));
        region(img, HEAD_TOP, rgb(90, 94, 100));
        // The lamp uses absolute picture coordinates, with 160 the middle of HEAD_SIDE, so it
        // won't follow if that rectangle moves in the layout.
        disc(img, 160, 30, 10, rgb(40, 42, 48));
        disc(img, 160, 30, 5, rgb(230, 30, 20));
        return;
    }
    // Rows covered from the top of each 64-row rectangle: 64 hides it completely, and BALD keeps
    // 0, which leaves it all skin.
    int cover_back = 0, cover_side = 0;
    switch (s.hair) {
    case SHORT: cover_back = 44; cover_side = 20; break;
    case LONG: case SCARF: cover_back = 64; cover_side = 64; break;
    case HELMET: case BERET: cover_back = 26; cover_side = 18; break;
    case POLICE_CAP: cover_back = 30; cover_side = 16; break;
    case MASK: cover_back = 64; cover_side = 64; break;
    case BALD: break;
    }
    fill(img, HEAD_BACK.x0, HEAD_BACK.y0, HEAD_BACK.x1, HEAD_BACK.y0 + cover_back, hc);
    fill(img, HEAD_SIDE.x0, HEAD_SIDE.y0, HEAD_SIDE.x1, HEAD_SIDE.y0 + cover_side, hc);
    if (s.hair == SHORT) fill(img, HEAD_SIDE.x0, HEAD_SIDE.y0, HEAD_SIDE.x0 + 40, HEAD_SIDE.y0 + 38, hc);
    // ear
    if (cover_side < 40) fill(img, HEAD_SIDE.x0 + 28, HEAD_SIDE.y0 + 18, HEAD_SIDE.x0 + 36, HEAD_SIDE.y0 + 36, shade(s.skin, 0.85f));
    if (s.hair == HELMET || s.hair == BERET || s.hair == POLICE_CAP) {
        // short dark hair below the headgear, at the back and over the ears' tops
        const Rgba under = rgb(45, 35, 25);
        fill(img, HEAD_BACK.x0, HEAD_BACK.y0 + cover_back, HEAD_BACK.x1, HEAD_BACK.y0 + 46, under);
        // Stops at column 26, just short of the ear at column 28, so the ear drawn earlier
        // survives.
        fill(img, HEAD_SIDE.x0, HEAD_SIDE.y0 + cover_side, HEAD_SIDE.x0 + 26, HEAD_SIDE.y0 + 40, under);
    }
    if (s.hair == HELMET) {
        fill(img, HEAD_SIDE.x0, HEAD_SIDE.y0 + cover_side - 3, HEAD_SIDE.x1, HEAD_SIDE.y0 + cover_side, shade(hc, 0.6f));
        fill(img, HEAD_BACK.x0, HEAD_BACK.y0 + cover_back - 3, HEAD_BACK.x1, HEAD_BACK.y0 + cover_back, shade(hc, 0.6f));
    }
    // One call covers back, side and top because the three rectangles stand next to each other in
    // the layout. If they were moved apart, each would need its own call.
    grain(img, HEAD_BACK.x0, HEAD_BACK.y0, HEAD_TOP.x1, HEAD_TOP.y1, 0.08f, 2, 19);
}

// Paints the torso, neck, arms, hands and the gear patch. The cloth pattern goes down first;
// jacket or collar, vest, belt line, arm band and sleeves are then laid over it.
void paint_torso(DataImage& img, const SkinSpec& s, uint32_t seed) {
    using namespace skin;
    // Each region gets its own seed so the patches don't repeat. The loop leaves seed 7 higher,
    // and the later offsets such as seed + 40 count from there, so adding a region changes their
    // grain too.
    for (SkinRect r : {TORSO_FRONT, TORSO_BACK, TORSO_SIDE, SHOULDERS, TORSO_BOTTOM, UPPER_ARM, FOREARM})
        pattern(img, r, s.top_pattern, s.top, s.top2, s.top3, seed++);
    SkinRect f = TORSO_FRONT;
    int cx = (f.x0 + f.x1) / 2;
    if (s.suit) {
        // open jacket: shirt and tie in a V
        for (int y = f.y0; y < f.y0 + 52; ++y) {
            // The V is 36 pixels wide at the neck and narrows with depth: half is 18 at row 0, 9
            // at row 26 and 1 at row 51, the last row drawn.
            int half = 18 - (y - f.y0) * 18 / 52;
            fill(img, cx - half, y, cx + half, y + 1, s.shirt);
        }
        for (int y = f.y0 + 4; y < f.y0 + 48; ++y) {
            // Integer division widens the tie in steps: half is 2 down to row 15, 3 down to row 31
            // and 4 down to row 47.
            int half = 2 + (y - f.y0) / 16;
            fill(img, cx - half, y, cx + half, y + 1, s.tie);
        }
        // The buttons sit at rows 58, 68 and 78, below the end of the V at row 52.
        for (int i = 0; i < 3; ++i) disc(img, cx + 6, f.y0 + 58 + i * 10, 1.6f, rgb(20, 20, 20));
    } else if (s.top_pattern != PANELS) {
        // collar and a placket down the front
        fill(img, cx - 12, f.y0, cx + 12, f.y0 + 5, shade(s.top, 0.75f));
        fill(img, cx - 5, f.y0, cx + 5, f.y0 + 8, s.skin);
        fill(img, cx - 1, f.y0 + 8, cx + 1, f.y1 - 8, shade(s.top, 0.7f));
    } else {
        // the robot's chest plate and lamps
        frame(img, f.x0 + 8, f.y0 + 10, f.x1 - 8, f.y0 + 50, rgb(40, 42, 48), 2);
        disc(img, cx - 10, f.y0 + 30, 4, rgb(40, 200, 60));
        disc(img, cx + 10, f.y0 + 30, 4, rgb(230, 180, 30));
    }
    if (s.vest) {
        Rgba v = s.gear, vd = shade(s.gear, 0.7f);
        // Starting at row 12 leaves the collar and the bare throat visible above the vest, while
        // the placket disappears under it.
        fill(img, f.x0 + 6, f.y0 + 12, f.x1 - 6, f.y0 + 80, v);
        grain(img, f.x0 + 6, f.y0 + 12, f.x1 - 6, f.y0 + 80, 0.1f, 2, seed + 40);
        // Three pouches 14 pixels wide at a step of 16, from x 9 to 55, which keeps them inside
        // the vest's 6 to 58.
        for (int i = 0; i < 3; ++i) frame(img, f.x0 + 9 + i * 16, f.y0 + 56, f.x0 + 23 + i * 16, f.y0 + 78, vd, 2);
        fill(img, TORSO_BACK.x0 + 6, TORSO_BACK.y0 + 10, TORSO_BACK.x1 - 6, TORSO_BACK.y0 + 80, v);
        fill(img, TORSO_SIDE.x0 + 4, TORSO_SIDE.y0 + 14, TORSO_SIDE.x1 - 4, TORSO_SIDE.y0 + 78, vd);
    }
    // belt line at the bottom of the torso
    fill(img, f.x0, f.y1 - 5, f.x1, f.y1, shade(s.legs, 0.5f));
    fill(img, TORSO_BACK.x0, TORSO_BACK.y1 - 5, TORSO_BACK.x1, TORSO_BACK.y1, shade(s.legs, 0.5f));
    fill(img, TORSO_SIDE.x0, TORSO_SIDE.y1 - 5, TORSO_SIDE.x1, TORSO_SIDE.y1, shade(s.legs, 0.5f));
    region(img, NECK, s.face == ROBOT ? rgb(60, 62, 70) : (s.hair == MASK ? s.hair_colour : s.skin));
    // An alpha of 0 means no band. Rows 14 to 24 lie on the part of the upper arm that short
    // sleeves still cover, so a band isn't painted over below.
    if (s.band.a) fill(img, UPPER_ARM.x0, UPPER_ARM.y0 + 14, UPPER_ARM.x1, UPPER_ARM.y0 + 24, s.band);
    if (s.short_sleeves) {
        region(img, FOREARM, s.skin);
        // The sleeve ends at row 40 of 64. The pattern has already been laid on both arm parts, so
        // bare skin is painted over it.
        fill(img, UPPER_ARM.x0, UPPER_ARM.y0 + 40, UPPER_ARM.x1, UPPER_ARM.y1, s.skin);
        grain(img, FOREARM.x0, FOREARM.y0, FOREARM.x1, FOREARM.y1, 0.04f, 4, seed + 9);
    } else {
        fill(img, FOREARM.x0, FOREARM.y1 - 6, FOREARM.x1, FOREARM.y1, shade(s.top, 0.7f));   // cuff
    }
    region(img, HAND, s.gloves ? rgb(30, 30, 30) : s.skin);
    // Comes after the glove choice so that it overrides it for the robot.
    if (s.face == ROBOT) region(img, HAND, rgb(60, 62, 70));
    region(img, GEAR, s.gear);
    frame(img, GEAR.x0 + 2, GEAR.y0 + 2, GEAR.x1 - 2, GEAR.y1 - 2, shade(s.gear, 0.65f), 2);
    fill(img, GEAR.x0 + 2, GEAR.y0 + 2, GEAR.x1 - 2, GEAR.y0 + 10, shade(s.gear, 0.8f));
    grain(img, GEAR.x0, GEAR.y0, GEAR.x1, GEAR.y1, 0.1f, 2, seed + 8);
}

// Paints hips to soles. paint_skin passes a seed 100 higher than the torso's, so the trousers
// don't repeat the patches of the jacket.
void paint_legs(DataImage& img, const SkinSpec& s, uint32_t seed) {
    using namespace skin;
    for (SkinRect r : {HIPS, CROTCH, THIGH, SHIN}) pattern(img, r, s.legs_pattern, s.legs, s.legs2, shade(s.legs, 0.8f), seed++);
    // belt with buckle over the hips
    fill(img, HIPS.x0, HIPS.y0, HIPS.x1, HIPS.y0 + 8, rgb(35, 30, 25));
    fill(img, HIPS.x0 + 28, HIPS.y0 + 1, HIPS.x0 + 36, HIPS.y0 + 7, rgb(170, 160, 120));
    // knee seam, boots up the lower shin
    fill(img, THIGH.x0, THIGH.y1 - 4, THIGH.x1, THIGH.y1, shade(s.legs, 0.8f));
    // Derived rather than stored in the table: a vest or a camouflage top marks a soldier.
    // soldier_green.bmp has no vest but wears WOODLAND, so it gets high boots; syatu.bmp with
    // CHECKS keeps its trousers down to the ankle.
    bool high_boots = s.vest || s.top_pattern == WOODLAND || s.top_pattern == DIGITAL || s.top_pattern == SNOW;
    if (high_boots) fill(img, SHIN.x0, SHIN.y1 - 18, SHIN.x1, SHIN.y1, s.boots);
    region(img, BOOT, s.boots);
    fill(img, BOOT.x0, BOOT.y1 - 10, BOOT.x1, BOOT.y1, shade(s.boots, 0.6f));
    // Four light bars across the boot, 2 pixels high at a step of 8, starting at row 8.
    for (int i = 0; i < 4; ++i) fill(img, BOOT.x0 + 10, BOOT.y0 + 8 + i * 8, BOOT.x1 - 10, BOOT.y0 + 10 + i * 8, shade(s.boots, 1.4f));
    region(img, SOLE, shade(s.boots, 0.45f));
    // Runs from the top of BOOT to the bottom of SOLE in one go, which works because SOLE lies
    // directly below BOOT with the same width.
    grain(img, BOOT.x0, BOOT.y0, BOOT.x1, SOLE.y1, 0.08f, 2, seed + 30);
}

// Fills CAP and BRIM for every skin, with or without headgear, because any body may be drawn with
// any skin and must find a usable picture there.
void paint_caps(DataImage& img, const SkinSpec& s) {
    using namespace skin;
    Rgba hc = s.hair_colour;
    if (s.hair == HELMET || s.hair == BERET) {
        // The helmet copies the kind of camouflage from the jacket but takes its shades from the
        // helmet colour. The fixed seed puts the patches in the same places on every helmet of one
        // pattern.
        pattern(img, CAP, s.top_pattern == DIGITAL || s.top_pattern == WOODLAND || s.top_pattern == SNOW ? s.top_pattern : PLAIN,
                hc, shade(hc, 0.75f), shade(hc, 1.2f), 91);
        fill(img, CAP.x0, CAP.y1 - 6, CAP.x1, CAP.y1, shade(hc, 0.6f));
    } else if (s.hair == POLICE_CAP) {
        region(img, CAP, hc);
        fill(img, CAP.x0, CAP.y1 - 16, CAP.x1, CAP.y1 - 8, rgb(20, 20, 20));
        disc(img, (CAP.x0 + CAP.x1) / 2.0f, CAP.y0 + 30, 7, rgb(220, 190, 70));
    } else {
        region(img, CAP, hc);
        // One darker column in every three gives the look of strands.
        for (int x = CAP.x0; x < CAP.x1; x += 3) fill(img, x, CAP.y0, x + 1, CAP.y1, shade(hc, 0.85f));
    }
    if (s.hair == HELMET) {
        // goggles: dark lens band with a strap
        region(img, BRIM, rgb(35, 35, 38));
        // The lenses cover x 4 to 28 and 36 to 60, leaving a dark bridge of 8 pixels between them.
        fill(img, BRIM.x0 + 4, BRIM.y0 + 6, BRIM.x0 + 28, BRIM.y1 - 6, rgb(60, 110, 130));
        fill(img, BRIM.x0 + 36, BRIM.y0 + 6, BRIM.x1 - 4, BRIM.y1 - 6, rgb(60, 110, 130));
        fill_blend(img, BRIM.x0 + 6, BRIM.y0 + 8, BRIM.x0 + 14, BRIM.y0 + 14, rgb(255, 255, 255), 0.6f);
    } else {
        region(img, BRIM, rgb(20, 20, 24));
        fill(img, BRIM.x0, BRIM.y0, BRIM.x1, BRIM.y0 + 4, rgb(60, 60, 70));
    }
    grain(img, CAP.x0, CAP.y0, CAP.x1, CAP.y1, 0.06f, 2, 93);
}

// Builds one complete skin from its row. The painters work on separate rectangles, but blood has
// to come last, or the cloth and skin fills would wipe it out. The same row and seed give the same
// picture.
DataImage paint_skin(const SkinSpec& s, uint32_t seed) {
    // The layout's rectangles fill the picture without gaps and the painters below cover each of
    // them, so this colour is only a starting value.
    DataImage img(256, 256, s.top);
    paint_torso(img, s, seed);
    paint_legs(img, s, seed + 100);
    paint_head_rest(img, s);
    paint_face(img, s);
    paint_caps(img, s);
    if (s.blood) {
        using namespace skin;
        // Each region has its own seed, so the blots don't fall in the same pattern on chest, back
        // and limbs.
        blood_splashes(img, TORSO_FRONT, seed + 1, 6);
        blood_splashes(img, TORSO_BACK, seed + 2, 3);
        blood_splashes(img, THIGH, seed + 3, 2);
        blood_splashes(img, FOREARM, seed + 4, 2);
        blood_splashes(img, HAND, seed + 5, 1);
    }
    return img;
}

// Alpha 0 is what switches the arm band off. For shirt and tie it is just a filler, as suit
// decides whether they are read.
constexpr Rgba NONE{0, 0, 0, 0};
constexpr Rgba SKIN_LIGHT = rgb(228, 188, 160), SKIN_MID = rgb(200, 150, 110), SKIN_TAN = rgb(170, 120, 80),
               SKIN_DARK = rgb(120, 80, 55), SKIN_ZOMBIE = rgb(140, 165, 120), SKIN_ZOMBIE2 = rgb(120, 135, 110);
constexpr Rgba BLACK_BOOTS = rgb(28, 26, 24), BROWN_SHOES = rgb(70, 45, 30), WHITE_SHIRT = rgb(230, 230, 225);

}  // namespace

void write_skins(const char* out) {
    // file, top pattern and colours, legs pattern and colours, skin, hair, hair/helmet, face,
    // boots, gear, vest, suit, shirt, tie, short sleeves, gloves, arm band, blood
    const SkinSpec skins[30] = {
        {"soldier_black.bmp", DIGITAL, rgb(34, 34, 38), rgb(58, 58, 64), rgb(22, 22, 24), DIGITAL, rgb(34, 34, 38), rgb(58, 58, 64),
         SKIN_MID, HELMET, rgb(30, 30, 34), NORMAL, BLACK_BOOTS, rgb(45, 45, 48), true, false, NONE, NONE, false, true, NONE, false},
        {"soldier_green.bmp", WOODLAND, rgb(80, 100, 55), rgb(45, 60, 32), rgb(110, 100, 65), WOODLAND, rgb(80, 100, 55), rgb(45, 60, 32),
         SKIN_LIGHT, HELMET, rgb(70, 90, 50), NORMAL, BLACK_BOOTS, rgb(60, 72, 45), false, false, NONE, NONE, false, false, NONE, false},
        {"soldier_white.bmp", SNOW, rgb(225, 228, 232), rgb(170, 175, 182), rgb(245, 245, 248), SNOW, rgb(215, 218, 222), rgb(165, 170, 178),
         SKIN_LIGHT, HELMET, rgb(230, 232, 235), NORMAL, rgb(60, 60, 62), rgb(180, 182, 186), false, false, NONE, NONE, false, true, NONE, false},
        {"hage.bmp", PLAIN, rgb(95, 95, 95), rgb(95, 95, 95), rgb(95, 95, 95), PLAIN, rgb(140, 125, 90), rgb(120, 105, 75),
         SKIN_MID, BALD, rgb(40, 30, 25), SUNGLASSES, BLACK_BOOTS, rgb(50, 50, 50), false, false, NONE, NONE, true, false, NONE, false},
        {"soldier_violet.bmp", WOODLAND, rgb(100, 62, 130), rgb(62, 38, 90), rgb(135, 100, 160), WOODLAND, rgb(100, 62, 130), rgb(62, 38, 90),
         SKIN_MID, BERET, rgb(80, 30, 100), NORMAL, BLACK_BOOTS, rgb(70, 45, 85), false, false, NONE, NONE, false, false, NONE, false},
        {"soldier_blue.bmp", DIGITAL, rgb(45, 70, 140), rgb(30, 45, 95), rgb(80, 110, 175), DIGITAL, rgb(45, 70, 140), rgb(30, 45, 95),
         SKIN_LIGHT, HELMET, rgb(40, 55, 100), NORMAL, BLACK_BOOTS, rgb(35, 45, 70), true, false, NONE, NONE, false, true, NONE, false},
        {"robot.bmp", PANELS, rgb(120, 125, 135), rgb(150, 155, 165), rgb(50, 52, 58), PANELS, rgb(105, 110, 120), rgb(140, 145, 155),
         rgb(110, 115, 125), BALD, rgb(90, 94, 100), ROBOT, rgb(60, 62, 68), rgb(80, 84, 92), false, false, NONE, NONE, false, false, NONE, false},
        {"gs.bmp", PLAIN, rgb(45, 50, 70), rgb(45, 50, 70), rgb(45, 50, 70), PLAIN, rgb(60, 62, 70), rgb(55, 57, 64),
         SKIN_LIGHT, SHORT, rgb(35, 28, 22), SUNGLASSES, BLACK_BOOTS, rgb(30, 30, 30), false, true, rgb(170, 190, 215), rgb(25, 25, 30), false, false, NONE, false},
        {"soldier0.bmp", WOODLAND, rgb(190, 165, 115), rgb(150, 120, 80), rgb(215, 195, 150), WOODLAND, rgb(190, 165, 115), rgb(150, 120, 80),
         SKIN_TAN, HELMET, rgb(175, 150, 105), NORMAL, rgb(110, 85, 55), rgb(140, 120, 85), true, false, NONE, NONE, false, true, NONE, false},
        {"police.bmp", PLAIN, rgb(35, 45, 90), rgb(35, 45, 90), rgb(35, 45, 90), PLAIN, rgb(28, 30, 45), rgb(28, 30, 45),
         SKIN_LIGHT, POLICE_CAP, rgb(30, 38, 80), NORMAL, BLACK_BOOTS, rgb(25, 25, 30), false, false, NONE, NONE, false, false, rgb(220, 190, 70), false},
        {"riiman.bmp", PLAIN, rgb(60, 62, 68), rgb(60, 62, 68), rgb(60, 62, 68), PLAIN, rgb(58, 60, 66), rgb(58, 60, 66),
         SKIN_LIGHT, SHORT, rgb(25, 22, 20), NORMAL, BLACK_BOOTS, rgb(40, 40, 40), false, true, WHITE_SHIRT, rgb(170, 30, 35), false, false, NONE, false},
        {"syatu.bmp", CHECKS, rgb(170, 50, 45), rgb(120, 35, 35), rgb(60, 20, 20), PLAIN, rgb(55, 75, 120), rgb(45, 65, 105),
         SKIN_MID, SHORT, rgb(60, 40, 25), STUBBLE, BROWN_SHOES, rgb(80, 60, 40), false, false, NONE, NONE, false, false, NONE, false},
        {"islam.bmp", PLAIN, rgb(205, 190, 160), rgb(205, 190, 160), rgb(205, 190, 160), PLAIN, rgb(185, 170, 140), rgb(185, 170, 140),
         SKIN_TAN, SCARF, rgb(200, 60, 55), BEARD, BROWN_SHOES, rgb(120, 100, 70), false, false, NONE, NONE, false, false, NONE, false},
        {"woman.bmp", PLAIN, rgb(185, 40, 55), rgb(185, 40, 55), rgb(185, 40, 55), PLAIN, rgb(30, 30, 50), rgb(30, 30, 50),
         SKIN_LIGHT, LONG, rgb(110, 60, 30), WOMAN, rgb(20, 20, 20), rgb(120, 30, 40), false, false, NONE, NONE, true, false, NONE, false},
        {"civ1.bmp", PLAIN, rgb(50, 100, 170), rgb(50, 100, 170), rgb(50, 100, 170), PLAIN, rgb(150, 130, 90), rgb(150, 130, 90),
         SKIN_LIGHT, SHORT, rgb(90, 60, 35), NORMAL, BROWN_SHOES, rgb(80, 80, 80), false, false, NONE, NONE, true, false, NONE, false},
        {"civ2.bmp", PLAIN, rgb(60, 130, 70), rgb(60, 130, 70), rgb(60, 130, 70), PLAIN, rgb(100, 100, 105), rgb(100, 100, 105),
         SKIN_LIGHT, SHORT, rgb(200, 170, 90), NORMAL, rgb(230, 230, 230), rgb(60, 90, 60), false, false, NONE, NONE, false, false, NONE, false},
        {"civ3.bmp", PLAIN, rgb(220, 120, 30), rgb(220, 120, 30), rgb(220, 120, 30), PLAIN, rgb(50, 70, 115), rgb(50, 70, 115),
         SKIN_DARK, SHORT, rgb(20, 15, 12), NORMAL, BLACK_BOOTS, rgb(120, 70, 20), false, false, NONE, NONE, false, false, NONE, false},
        {"soldier1.bmp", DIGITAL, rgb(120, 122, 125), rgb(80, 82, 86), rgb(160, 162, 165), DIGITAL, rgb(120, 122, 125), rgb(80, 82, 86),
         SKIN_LIGHT, HELMET, rgb(95, 98, 102), NORMAL, BLACK_BOOTS, rgb(70, 72, 75), true, false, NONE, NONE, false, true, NONE, false},
        {"soldier2.bmp", WOODLAND, rgb(95, 85, 50), rgb(60, 45, 30), rgb(40, 55, 30), WOODLAND, rgb(95, 85, 50), rgb(60, 45, 30),
         SKIN_TAN, HELMET, rgb(75, 80, 45), STUBBLE, rgb(60, 45, 30), rgb(70, 70, 40), true, false, NONE, NONE, false, false, NONE, false},
        {"zombie1.bmp", RAGS, rgb(200, 200, 190), rgb(150, 150, 140), rgb(120, 90, 80), RAGS, rgb(90, 90, 95), rgb(60, 60, 65),
         SKIN_ZOMBIE, SHORT, rgb(50, 45, 35), ZOMBIE, rgb(50, 40, 30), rgb(80, 80, 70), false, false, NONE, NONE, true, false, NONE, true},
        {"zombie2.bmp", RAGS, rgb(110, 85, 55), rgb(70, 55, 35), rgb(140, 120, 90), RAGS, rgb(80, 65, 45), rgb(55, 45, 30),
         SKIN_ZOMBIE2, BALD, rgb(40, 40, 30), ZOMBIE, rgb(40, 35, 25), rgb(70, 60, 40), false, false, NONE, NONE, false, false, NONE, true},
        {"zombie3.bmp", RAGS, rgb(55, 60, 75), rgb(35, 38, 50), rgb(90, 95, 110), RAGS, rgb(50, 55, 70), rgb(35, 38, 50),
         rgb(130, 150, 150), SHORT, rgb(25, 25, 25), ZOMBIE, BLACK_BOOTS, rgb(40, 40, 45), false, true, rgb(190, 190, 170), rgb(110, 20, 20), false, false, NONE, true},
        {"zombie4.bmp", RAGS, rgb(150, 120, 140), rgb(100, 75, 95), rgb(180, 160, 170), RAGS, rgb(60, 55, 65), rgb(40, 35, 45),
         SKIN_ZOMBIE, LONG, rgb(35, 30, 28), ZOMBIE, rgb(30, 25, 25), rgb(90, 70, 80), false, false, NONE, NONE, true, false, NONE, true},
        {"riiman_g.bmp", PLAIN, rgb(85, 95, 80), rgb(85, 95, 80), rgb(85, 95, 80), PLAIN, rgb(80, 90, 76), rgb(80, 90, 76),
         SKIN_LIGHT, SHORT, rgb(50, 40, 30), GLASSES, BLACK_BOOTS, rgb(40, 40, 40), false, true, WHITE_SHIRT, rgb(40, 60, 120), false, false, NONE, false},
        {"riiman_k.bmp", PLAIN, rgb(28, 28, 32), rgb(28, 28, 32), rgb(28, 28, 32), PLAIN, rgb(28, 28, 32), rgb(28, 28, 32),
         SKIN_MID, SHORT, rgb(20, 18, 16), NORMAL, BLACK_BOOTS, rgb(30, 30, 30), false, true, WHITE_SHIRT, rgb(30, 30, 30), false, false, NONE, false},
        {"islam2.bmp", PLAIN, rgb(95, 100, 70), rgb(95, 100, 70), rgb(95, 100, 70), PLAIN, rgb(80, 85, 60), rgb(80, 85, 60),
         SKIN_TAN, SCARF, rgb(30, 30, 30), BEARD, BROWN_SHOES, rgb(90, 80, 55), false, false, NONE, NONE, false, false, NONE, false},
        {"riiman_b.bmp", PLAIN, rgb(105, 75, 50), rgb(105, 75, 50), rgb(105, 75, 50), PLAIN, rgb(95, 68, 45), rgb(95, 68, 45),
         SKIN_LIGHT, SHORT, rgb(70, 50, 35), NORMAL, BROWN_SHOES, rgb(40, 40, 40), false, true, rgb(220, 215, 190), rgb(30, 90, 50), false, false, NONE, false},
        {"syatu2.bmp", STRIPES, rgb(170, 200, 230), rgb(60, 90, 150), rgb(60, 90, 150), PLAIN, rgb(30, 30, 34), rgb(30, 30, 34),
         SKIN_MID, SHORT, rgb(30, 22, 18), NORMAL, BLACK_BOOTS, rgb(60, 60, 60), false, false, NONE, NONE, true, false, NONE, false},
        {"soldier3.bmp", DIGITAL, rgb(40, 45, 65), rgb(25, 28, 40), rgb(70, 75, 95), DIGITAL, rgb(40, 45, 65), rgb(25, 28, 40),
         SKIN_MID, MASK, rgb(25, 25, 28), NORMAL, BLACK_BOOTS, rgb(35, 38, 50), true, false, NONE, NONE, false, true, rgb(200, 30, 30), false},
        {"gates.bmp", PLAIN, rgb(40, 50, 85), rgb(40, 50, 85), rgb(40, 50, 85), PLAIN, rgb(160, 145, 110), rgb(160, 145, 110),
         SKIN_LIGHT, SHORT, rgb(120, 95, 60), GLASSES, BROWN_SHOES, rgb(50, 50, 50), false, false, NONE, NONE, false, false, NONE, false},
    };
    // The count must match the array size above. Too many rows won't compile, but too few would
    // leave entries with a null file name, which the std::string below can't be built from.
    for (int i = 0; i < 30; ++i) {
        // The seed depends on the row's place in the table: row 0 gets 1000, row 2 gets 1074. Add
        // new skins at the end, since inserting one would change the noise of every skin after it.
        DataImage img = paint_skin(skins[i], 1000u + uint32_t(i) * 37u);
        std::string path = std::string("data/model/") + skins[i].file;
        write_bmp(out, path.c_str(), img);
    }
}
