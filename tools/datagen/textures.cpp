// Weapon, article and bullet textures.
#include <cmath>

#include "article_layout.h"
#include "image.h"
#include "weapon_layout.h"

namespace {

// The weapon and article layouts use separate rectangle types, so each needs its own overload
// before a region can be filled by name.
void rect_fill(DataImage& img, WeaponRect r, Rgba c) { fill(img, r.x0, r.y0, r.x1, r.y1, c); }
void rect_fill(DataImage& img, ArticleRect r, Rgba c) { fill(img, r.x0, r.y0, r.x1, r.y1, c); }

// A metal or polymer surface: base colour, grain, a lighter top edge and darker bottom edge.
void surface(DataImage& img, WeaponRect r, Rgba c, float grain_amount, uint32_t seed) {
    // The order matters: the grain goes over the gradient, and the two-row edge strips come last
    // so that they stay plain and crisp.
    gradient(img, r.x0, r.y0, r.x1, r.y1, shade(c, 1.25f), shade(c, 0.8f));
    grain(img, r.x0, r.y0, r.x1, r.y1, grain_amount, 2.5f, seed);
    fill(img, r.x0, r.y0, r.x1, r.y0 + 2, shade(c, 1.5f));
    fill(img, r.x0, r.y1 - 2, r.x1, r.y1, shade(c, 0.6f));
}

// Builds the grain from a sine over the row number, bent by noise. The noise coordinates change
// eight times as fast down as across (y / 3 against x / 24), so the streaks run along x.
void wood(DataImage& img, WeaponRect r, Rgba c, uint32_t seed) {
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            float n = fractal_noise(x / 24.0f, y / 3.0f, 1 << 16, 1 << 16, 3, seed);
            // Without noise one ring takes 2 * pi / 1.3, or about 4.8 rows; a rise of 0.1 in n
            // shifts the pattern by 1.4 rows. ring stays within 0 to 1, so the shade factor runs
            // from 0.78 to 1.08.
            float ring = 0.5f + 0.5f * std::sin((y + n * 14.0f) * 1.3f);
            img.at(x, y) = shade(c, 0.78f + 0.3f * ring);
        }
}

// One weapon's palette, its colours going to the regions of the shared layout. The tables fill it
// by position and seven neighbouring fields have the same type, so two swapped colours still
// compile and simply paint the wrong parts.
struct WeaponPaint {
    const char* file;
    Rgba dark, black, accent, light, grip, mag, side_mark;
    // Affects the ACCENT region only, choosing wood() over surface(); a wooden-looking grip comes
    // from its colour alone.
    bool wooden;
};

// Paints region by region, each base before its details, because a later surface() or gradient()
// would cover them. The nine regions tile the whole 128 x 128 image, so the initial p.dark fill is
// completely painted over. Uses seeds seed to seed + 5.
DataImage paint_weapon(const WeaponPaint& p, uint32_t seed) {
    using namespace wpn;
    DataImage img(128, 128, p.dark);
    surface(img, DARK, p.dark, 0.10f, seed);
    surface(img, BLACK, p.black, 0.06f, seed + 1);
    if (p.wooden) wood(img, ACCENT, p.accent, seed + 2);
    else surface(img, ACCENT, p.accent, 0.08f, seed + 2);
    surface(img, LIGHT, p.light, 0.05f, seed + 3);
    // chequered grip
    rect_fill(img, GRIP, p.grip);
    // Darkens two crossing sets of diagonals, four pixels apart. In the first row (y = 64) x = 0
    // is dark and x = 1 to 3 are not; one row down, x = 1 is dark through the second test. x - y +
    // 64 falls to -31, but a multiple of four leaves remainder 0 with either sign.
    for (int y = GRIP.y0; y < GRIP.y1; ++y)
        for (int x = GRIP.x0; x < GRIP.x1; ++x)
            if (((x + y) % 4 == 0) || ((x - y + 64) % 4 == 0)) img.at(x, y) = shade(p.grip, 0.7f);
    // magazine with ribs
    surface(img, MAG, p.mag, 0.08f, seed + 4);
    // Ribs one row tall at y = 68, 74, 80, 86 and 92, all inside the region that ends at 96.
    for (int y = MAG.y0 + 4; y < MAG.y1; y += 6) fill(img, MAG.x0, y, MAG.x1, y + 1, shade(p.mag, 0.7f));
    // lens: dark blue with a highlight
    gradient(img, GLASS.x0, GLASS.y0, GLASS.x1, GLASS.y1, rgb(60, 90, 140), rgb(10, 20, 40));
    // Centre (11, 106) with radius 4 keeps the highlight well inside the 32-pixel lens square, so
    // it can't spill into BRASS.
    disc(img, GLASS.x0 + 11, GLASS.y0 + 10, 4, rgb(220, 235, 255, 200));
    gradient(img, BRASS.x0, BRASS.y0, BRASS.x1, BRASS.y1, rgb(235, 200, 110), rgb(150, 110, 40));
    // receiver side: the body colour with a panel line, screws and an ejection port
    surface(img, SIDE, p.dark, 0.08f, seed + 5);
    frame(img, SIDE.x0 + 3, SIDE.y0 + 3, SIDE.x1 - 3, SIDE.y1 - 3, shade(p.dark, 0.6f), 1);
    // The port covers x 100 to 120 and y 104 to 112, inside the panel line and clear of both
    // screws and the marks below.
    fill(img, SIDE.x0 + 36, SIDE.y0 + 8, SIDE.x0 + 56, SIDE.y0 + 16, rgb(15, 15, 15));
    // Three 4 x 4 marks with gaps of three pixels, starting at x = 72, 79 and 86.
    for (int i = 0; i < 3; ++i) fill(img, SIDE.x0 + 8 + i * 7, SIDE.y0 + 20, SIDE.x0 + 12 + i * 7, SIDE.y0 + 24, p.side_mark);
    disc(img, SIDE.x0 + 10, SIDE.y0 + 10, 2, shade(p.light, 1.0f));
    disc(img, SIDE.x0 + 54, SIDE.y0 + 24, 2, shade(p.light, 1.0f));
    return img;
}

// Computer textures: the housing colour, the screen's picture and the trim.
void paint_pc(DataImage& img, Rgba housing, Rgba screen_top, Rgba screen_bottom, bool picture, uint32_t seed) {
    using namespace art;
    rect_fill(img, CASE, housing);
    grain(img, CASE.x0, CASE.y0, CASE.x1, CASE.y1, 0.05f, 3, seed);
    // Drawn after the grain so that the dark bottom edge stays even.
    fill(img, CASE.x0, CASE.y1 - 3, CASE.x1, CASE.y1, shade(housing, 0.75f));
    // screen: bezel round a picture
    rect_fill(img, SCREEN, housing);
    // The bezel is 6 pixels wide at the sides and top but 10 at the bottom, which leaves room for
    // the power lamp: it is centred 5 above the edge with radius 2. A smaller bottom inset would
    // put the lamp on the picture.
    gradient(img, SCREEN.x0 + 6, SCREEN.y0 + 6, SCREEN.x1 - 6, SCREEN.y1 - 10, screen_top, screen_bottom);
    if (picture) {
        // Six text-like bars, three rows tall on a pitch of seven. Since 37 leaves 1 modulo 36,
        // the varying term runs 11, 12, up to 16, so each bar is one pixel longer than the last;
        // the longest ends at SCREEN.x0 + 30, short of the window frame at + 40.
        for (int i = 0; i < 6; ++i)
            fill(img, SCREEN.x0 + 10, SCREEN.y0 + 10 + i * 7, SCREEN.x0 + 14 + ((i * 37 + 11) % 36), SCREEN.y0 + 13 + i * 7,
                 rgb(200, 255, 200));
        frame(img, SCREEN.x0 + 40, SCREEN.y0 + 12, SCREEN.x1 - 10, SCREEN.y0 + 30, rgb(255, 255, 255), 1);
    }
    // Blended at a quarter strength and after the picture, so the reflection lies over the first
    // bar without hiding it. It is drawn whether or not the screen shows a picture.
    fill_blend(img, SCREEN.x0 + 8, SCREEN.y0 + 8, SCREEN.x0 + 30, SCREEN.y0 + 14, rgb(255, 255, 255), 0.25f);
    disc(img, SCREEN.x1 - 10, SCREEN.y1 - 5, 2, rgb(40, 220, 60));
    // keyboard
    rect_fill(img, KEYS, shade(housing, 0.9f));
    // Keys are 4 x 5 pixels on a pitch of 5 x 7, so the darker base shows through as the gaps. The
    // last column ends at KEYS.x0 + 61 and the last row at KEYS.y0 + 29.
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 12; ++k)
            fill(img, KEYS.x0 + 2 + k * 5, KEYS.y0 + 3 + r * 7, KEYS.x0 + 6 + k * 5, KEYS.y0 + 8 + r * 7, shade(housing, 1.1f));
    // The space bar works out to the single row from KEYS.y0 + 30 to + 31, one row below the last
    // keys.
    fill(img, KEYS.x0 + 14, KEYS.y0 + 3 + 4 * 7 - 1, KEYS.x0 + 46, KEYS.y0 + 31, shade(housing, 1.1f));
    // tower front: drive bays, a button and lamps
    rect_fill(img, FRONT, housing);
    // Each bay is five rows tall with a one-row slot in it. The third ends at FRONT.y0 + 23, which
    // leaves the button and lamp centred at + 27 clear of it.
    for (int i = 0; i < 3; ++i) {
        fill(img, FRONT.x0 + 8, FRONT.y0 + 4 + i * 7, FRONT.x1 - 8, FRONT.y0 + 9 + i * 7, shade(housing, 0.8f));
        fill(img, FRONT.x0 + 12, FRONT.y0 + 6 + i * 7, FRONT.x0 + 40, FRONT.y0 + 7 + i * 7, rgb(20, 20, 20));
    }
    disc(img, FRONT.x0 + 16, FRONT.y0 + 27, 2.5f, shade(housing, 0.6f));
    disc(img, FRONT.x0 + 26, FRONT.y0 + 27, 1.5f, rgb(40, 220, 60));
    // vents
    rect_fill(img, VENT, shade(housing, 0.85f));
    // Slots two rows tall with two-row gaps; stopping four short of the end keeps the last one at
    // least three rows inside the region.
    for (int y = VENT.y0 + 4; y < VENT.y1 - 4; y += 4) fill(img, VENT.x0 + 6, y, VENT.x1 - 6, y + 2, shade(housing, 0.45f));
    rect_fill(img, TRIM, rgb(45, 45, 50));
    grain(img, TRIM.x0, TRIM.y0, TRIM.x1, TRIM.y1, 0.08f, 2, seed + 1);
}

}  // namespace

// Paints and writes one texture per table row, then the bullet's, which needs no layout regions.
void write_weapon_textures(const char* out) {
    const Rgba gun_black = rgb(42, 42, 46), gun_dark = rgb(58, 60, 64), steel = rgb(150, 152, 158), blued = rgb(52, 56, 66);
    // Each row gives the file, then dark, black, accent, light, grip, mag and side_mark, then
    // wooden.
    const WeaponPaint paints[] = {
        {"psg1.bmp", gun_dark, gun_black, rgb(70, 70, 72), steel, rgb(35, 35, 38), gun_black, rgb(200, 200, 200), false},
        {"mp5.bmp", gun_black, rgb(32, 32, 34), rgb(60, 60, 62), steel, rgb(30, 30, 32), rgb(50, 50, 54), rgb(220, 60, 40), false},
        {"glock18.bmp", rgb(48, 48, 50), rgb(36, 36, 38), rgb(60, 60, 60), rgb(120, 122, 126), rgb(34, 34, 36), gun_black, rgb(230, 230, 230), false},
        {"m92f.bmp", gun_black, rgb(30, 30, 32), rgb(60, 60, 62), steel, rgb(30, 30, 32), gun_black, rgb(220, 220, 220), false},
        {"grenade.bmp", rgb(60, 72, 40), gun_black, rgb(78, 92, 48), rgb(175, 170, 140), gun_black, gun_black, rgb(230, 210, 60), false},
        {"ak47.bmp", rgb(50, 50, 54), gun_black, rgb(140, 75, 35), steel, rgb(120, 64, 30), rgb(70, 60, 50), rgb(230, 230, 230), true},
        {"mp5sd.bmp", gun_black, rgb(28, 28, 30), rgb(60, 60, 62), steel, rgb(30, 30, 32), rgb(50, 50, 54), rgb(60, 200, 60), false},
        {"p90.bmp", rgb(40, 42, 44), rgb(30, 31, 33), rgb(60, 62, 66), steel, rgb(30, 31, 33), rgb(150, 120, 60), rgb(200, 200, 200), false},
        {"m249.bmp", gun_dark, gun_black, rgb(70, 70, 72), steel, rgb(35, 35, 38), rgb(90, 95, 60), rgb(220, 220, 220), false},
        {"m4.bmp", rgb(45, 46, 50), rgb(36, 36, 38), rgb(55, 56, 60), steel, rgb(34, 34, 36), rgb(70, 72, 76), rgb(230, 230, 230), false},
        {"ump.bmp", rgb(38, 38, 40), rgb(34, 34, 36), rgb(55, 55, 58), steel, rgb(32, 32, 34), rgb(45, 45, 48), rgb(230, 230, 230), false},
        {"mac10.bmp", rgb(62, 64, 70), gun_black, rgb(70, 70, 72), rgb(170, 172, 178), rgb(35, 35, 38), gun_black, rgb(230, 230, 230), false},
        {"case.bmp", rgb(60, 60, 66), rgb(30, 30, 32), rgb(80, 80, 84), rgb(190, 192, 198), gun_black, gun_black, rgb(200, 200, 200), false},
        {"cg.bmp", blued, rgb(30, 32, 38), rgb(120, 70, 40), rgb(140, 145, 155), rgb(115, 66, 36), blued, rgb(230, 230, 230), true},
        {"glock17.bmp", rgb(52, 52, 55), rgb(38, 38, 40), rgb(62, 62, 62), rgb(125, 127, 130), rgb(36, 36, 38), gun_black, rgb(230, 230, 230), false},
        {"de.bmp", rgb(150, 152, 158), gun_black, rgb(70, 70, 72), rgb(190, 192, 198), rgb(40, 40, 42), gun_black, rgb(60, 60, 60), false},
        {"aug.bmp", gun_dark, gun_black, rgb(85, 100, 70), steel, rgb(80, 95, 65), rgb(95, 105, 85), rgb(230, 230, 230), false},
        {"m1.bmp", rgb(50, 52, 58), gun_black, rgb(110, 65, 35), steel, rgb(100, 60, 32), gun_black, rgb(230, 230, 230), true},
        {"famas.bmp", rgb(50, 52, 56), rgb(34, 35, 38), rgb(60, 62, 66), steel, rgb(34, 35, 38), gun_black, rgb(230, 230, 230), false},
        {"mk23.bmp", rgb(40, 40, 42), rgb(32, 32, 34), rgb(60, 60, 62), steel, rgb(30, 30, 32), gun_black, rgb(230, 230, 230), false},
    };
    uint32_t seed = 500;
    for (const WeaponPaint& p : paints) {
        DataImage img = paint_weapon(p, seed);
        // Each weapon uses six consecutive seeds, so a step of 17 keeps them apart: 500 to 505,
        // then 517 to 522. The seed depends on the row's position, so inserting a weapon anywhere
        // but at the end changes the grain of those after it.
        seed += 17;
        std::string path = std::string("data/model/weapon/") + p.file;
        write_bmp(out, path.c_str(), img);
    }
    // the bullet: a hot yellow-white tracer
    DataImage b(32, 32, rgb(255, 200, 60));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // 15.5 is the midpoint of columns 0 to 31, so the streak is symmetric: d is about 0.03
            // at x = 15 and 16 and about 0.97 at the two edges.
            float d = std::fabs(x - 15.5f) / 16.0f;
            b.at(x, y) = mix(rgb(255, 255, 220), rgb(255, 170, 40), d);
        }
    write_bmp(out, "data/model/bullet.bmp", b);
}

void write_article_textures(const char* out) {
    using namespace art;
    const Rgba beige = rgb(205, 198, 178);
    {
        DataImage img(128, 128, beige);
        paint_pc(img, beige, rgb(30, 40, 60), rgb(10, 15, 25), false, 700);
        write_bmp(out, "data/article/pc.bmp", img);
    }
    {   // switched on: a bright picture
        DataImage img(128, 128, beige);
        paint_pc(img, rgb(215, 212, 200), rgb(40, 90, 170), rgb(20, 50, 110), true, 710);
        write_bmp(out, "data/article/pc_sw.bmp", img);
    }
    {   // dark grey housing
        // The ground is beige here too, whatever the housing colour; only the regions that
        // paint_pc fills turn grey.
        DataImage img(128, 128, beige);
        paint_pc(img, rgb(70, 72, 78), rgb(25, 30, 35), rgb(8, 10, 12), false, 720);
        write_bmp(out, "data/article/pc_d.bmp", img);
    }
    {   // chair: blue fabric, steel, black plastic, wheels
        DataImage img(128, 128, rgb(0, 0, 0));
        rect_fill(img, FABRIC, rgb(45, 70, 130));
        // Darkens every other row as a weave; the grain follows so that it breaks up both sets of
        // rows.
        for (int y = FABRIC.y0; y < FABRIC.y1; y += 2) fill(img, FABRIC.x0, y, FABRIC.x1, y + 1, rgb(38, 60, 115));
        grain(img, FABRIC.x0, FABRIC.y0, FABRIC.x1, FABRIC.y1, 0.08f, 2, 730);
        gradient(img, METAL.x0, METAL.y0, METAL.x1, METAL.y1, rgb(200, 202, 208), rgb(110, 112, 118));
        rect_fill(img, PLASTIC, rgb(35, 35, 38));
        grain(img, PLASTIC.x0, PLASTIC.y0, PLASTIC.x1, PLASTIC.y1, 0.06f, 2, 731);
        rect_fill(img, WHEEL, rgb(20, 20, 22));
        // Placed in absolute pixels, not from WHEEL, so moving that region in the layout leaves
        // this hub behind.
        disc(img, 96, 96, 14, rgb(70, 70, 74));
        write_bmp(out, "data/article/isu.bmp", img);
    }
    {   // cardboard box with a tape strip and a printed arrow
        DataImage img(128, 128, rgb(0, 0, 0));
        rect_fill(img, BOX_SIDE, rgb(176, 134, 84));
        grain(img, BOX_SIDE.x0, BOX_SIDE.y0, BOX_SIDE.x1, BOX_SIDE.y1, 0.07f, 3, 740);
        // One darker column in every three suggests corrugation. The tape, outline and arrow come
        // later so the stripes don't cut through them.
        for (int x = 0; x < 128; x += 3) fill(img, x, BOX_SIDE.y0, x + 1, BOX_SIDE.y1, rgb(165, 124, 76));
        fill(img, 0, 0, 128, 12, rgb(196, 160, 110));   // tape over the top edge
        frame(img, 0, 0, 128, 96, rgb(140, 100, 60), 2);
        // The shaft runs up from y = 70 and both head strokes start at (64, 30), so the arrow
        // points towards the taped edge.
        line(img, 64, 70, 64, 34, 6, rgb(60, 40, 25));
        line(img, 64, 30, 50, 46, 6, rgb(60, 40, 25));
        line(img, 64, 30, 78, 46, 6, rgb(60, 40, 25));
        rect_fill(img, BOX_TOP, rgb(180, 138, 88));
        // 24 pixels wide and centred on x = 64, the same middle as the arrow.
        fill(img, 52, BOX_TOP.y0, 76, BOX_TOP.y1, rgb(196, 160, 110));
        write_bmp(out, "data/article/dan.bmp", img);
    }
    {   // drink can: red with a white wave and silver ends
        DataImage img(128, 128, rgb(0, 0, 0));
        rect_fill(img, LABEL, rgb(200, 25, 30));
        for (int x = 0; x < 128; ++x) {
            // The wave repeats every 64 pixels, so the 128-pixel width holds two full cycles and
            // the band meets itself where the texture wraps. Its centre moves between 36 and 60,
            // and the band is ten rows tall.
            float y = 48 + 12 * std::sin(x * 3.14159f * 2 / 64.0f);
            fill(img, x, int(y) - 5, x + 1, int(y) + 5, rgb(245, 245, 245));
        }
        fill(img, 0, 0, 128, 6, rgb(190, 192, 198));
        fill(img, 0, 90, 128, 96, rgb(190, 192, 198));
        gradient(img, LID.x0, LID.y0, LID.x1, LID.y1, rgb(210, 212, 218), rgb(150, 152, 158));
        disc(img, 64, 112, 5, rgb(120, 122, 128));
        write_bmp(out, "data/article/can.bmp", img);
    }
    {   // traffic cone: orange with two white bands, black base
        DataImage img(128, 128, rgb(0, 0, 0));
        rect_fill(img, LABEL, rgb(245, 100, 20));
        fill(img, 0, 22, 128, 34, rgb(240, 240, 240));
        fill(img, 0, 52, 128, 64, rgb(240, 240, 240));
        // Comes after the white bands so they are speckled as well, and before the base, which
        // stays plain.
        grain(img, 0, 0, 128, 96, 0.05f, 3, 750);
        rect_fill(img, LID, rgb(30, 30, 30));
        write_bmp(out, "data/article/cone.bmp", img);
    }
}
