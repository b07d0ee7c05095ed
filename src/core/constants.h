#pragma once
// Constants shared by the whole game.

constexpr float PI = 3.14159265f;
// One degree as the game's tables and turning rates step it: a hair under PI / 180 (which the
// map compiler uses when it turns source degrees into radians). Both values stay as they are,
// since changing either moves every angle the game computes by one float step.
constexpr float DEG = 0.017453289f;
// The original's vertical field of view, degrees from the top of the picture to the bottom:
// by the weapon's scope while the player looks through it (0 none, 1 low power, 2 high power).
constexpr float ORIGINAL_VIEW_Y_DEGREES[3] = {65.0f, 30.0f, 15.0f};
constexpr float MAP_SCALE = 0.1f;        // block-file units -> world units
constexpr int FRAME_MS = 30;             // one game frame

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;

constexpr int MAX_HUMANS = 96;
constexpr int MAX_BULLETS = 120;
constexpr int MAX_NOISES = 100;
constexpr int MAX_GRENADES = 24;
constexpr int MAX_PICKUPS = 200;
constexpr int MAX_ARTICLES = 40;
constexpr int MAX_PARTICLES = 220;
constexpr int MAX_DECALS = 12;
constexpr int MAX_BLOCKS = 160;
constexpr int MAX_POINTS = 256;

constexpr int TEXTURE_SLOTS = 59;
constexpr int MESH_SLOTS = 63;
