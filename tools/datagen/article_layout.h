#pragma once
// Regions of the 128 x 128 article textures (computers, chair, box, can, cone).
struct ArticleRect {
    int x0, y0, x1, y1;
};
namespace art {
// computers: pc.bmp, pc_sw.bmp, pc_d.bmp
constexpr ArticleRect CASE{0, 0, 64, 64};       // housing plastic
constexpr ArticleRect SCREEN{64, 0, 128, 64};   // picture tube / panel
constexpr ArticleRect KEYS{0, 64, 64, 96};      // keyboard
constexpr ArticleRect FRONT{64, 64, 128, 96};   // tower front: drives and buttons
constexpr ArticleRect VENT{0, 96, 64, 128};     // back and vents
constexpr ArticleRect TRIM{64, 96, 128, 128};   // dark trim, feet, stand
// chair: isu.bmp
constexpr ArticleRect FABRIC{0, 0, 64, 64};
constexpr ArticleRect METAL{64, 0, 128, 64};
constexpr ArticleRect PLASTIC{0, 64, 64, 128};
constexpr ArticleRect WHEEL{64, 64, 128, 128};
// cardboard box: dan.bmp
constexpr ArticleRect BOX_SIDE{0, 0, 128, 96};
constexpr ArticleRect BOX_TOP{0, 96, 128, 128};
// can (can.bmp) and cone (cone.bmp)
constexpr ArticleRect LABEL{0, 0, 128, 96};
constexpr ArticleRect LID{0, 96, 128, 128};
}  // namespace art
