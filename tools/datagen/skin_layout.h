#pragma once
// Where each body part finds its picture in a 256 x 256 skin. Every upper body, the legs and
// the arm poses use this one layout, so any skin fits any body.
struct SkinRect {
    int x0, y0, x1, y1;
};
namespace skin {
constexpr SkinRect HEAD_FRONT{0, 0, 64, 64};      // the face
constexpr SkinRect HEAD_BACK{64, 0, 128, 64};
constexpr SkinRect HEAD_SIDE{128, 0, 192, 64};
constexpr SkinRect HEAD_TOP{192, 0, 256, 64};
constexpr SkinRect TORSO_FRONT{0, 64, 64, 160};
constexpr SkinRect TORSO_BACK{64, 64, 128, 160};
constexpr SkinRect TORSO_SIDE{128, 64, 160, 160};
constexpr SkinRect SHOULDERS{160, 64, 192, 96};   // top of the torso
constexpr SkinRect NECK{160, 96, 192, 128};
constexpr SkinRect TORSO_BOTTOM{160, 128, 192, 160};
constexpr SkinRect HAND{192, 64, 224, 96};
constexpr SkinRect GEAR{224, 64, 256, 96};        // pouches, plates, packs
constexpr SkinRect UPPER_ARM{192, 96, 224, 160};
constexpr SkinRect FOREARM{224, 96, 256, 160};
constexpr SkinRect HIPS{0, 160, 64, 192};
constexpr SkinRect CROTCH{0, 192, 64, 256};
constexpr SkinRect THIGH{64, 160, 128, 208};
constexpr SkinRect SHIN{64, 208, 128, 256};
constexpr SkinRect BOOT{128, 160, 192, 224};
constexpr SkinRect SOLE{128, 224, 192, 256};
constexpr SkinRect CAP{192, 160, 256, 224};       // helmet, cap crown or long hair
constexpr SkinRect BRIM{192, 224, 256, 256};      // cap brim, goggles
}  // namespace skin
