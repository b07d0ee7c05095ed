#pragma once
// Regions of the 128 x 128 weapon textures; every weapon model maps its parts to these and
// every weapon texture paints them in that weapon's colours.
struct WeaponRect {
    int x0, y0, x1, y1;
};
namespace wpn {
constexpr WeaponRect DARK{0, 0, 64, 32};      // receiver, slide
constexpr WeaponRect BLACK{64, 0, 128, 32};   // polymer parts
constexpr WeaponRect ACCENT{0, 32, 64, 64};   // furniture: wood, coloured polymer
constexpr WeaponRect LIGHT{64, 32, 128, 64};  // bright metal, barrel
constexpr WeaponRect GRIP{0, 64, 64, 96};     // chequered grip
constexpr WeaponRect MAG{64, 64, 128, 96};    // magazine
constexpr WeaponRect GLASS{0, 96, 32, 128};   // lenses
constexpr WeaponRect BRASS{32, 96, 64, 128};  // small bright details
constexpr WeaponRect SIDE{64, 96, 128, 128};  // receiver side with its markings
}  // namespace wpn
