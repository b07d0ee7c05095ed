#pragma once
// Smooth motion: pictures between the game's 30 ms frames. After each world step the frame
// loop takes a snapshot of where drawing places things (the camera, humans, bullets,
// grenades, pickups, articles, particles); a picture drawn between two steps places each of
// them between the last two snapshots, by the fraction of the frame elapsed since the newer
// one. Drawing asks the drawn_* calls below for every position and angle it uses: between
// smooth_picture_begin and smooth_picture_end they answer from the snapshots, otherwise
// from the world itself, so with smooth motion off every picture is the one of the world as
// it stands.
//
// The snapshots are fixed pools the size of the world's; taking one copies a few floats per
// slot and allocates nothing. A slot that holds another object than in the snapshot before
// (new, freed and taken again, or moved farther than anything walks or flies in a frame: a
// respawn, a lift) is drawn where it is now, and so is everything after smooth_snap (a
// mission start) or when the camera's human or view changes: nothing is drawn sweeping
// across a teleport.
#include <cstdint>

#include "core/constants.h"
#include "core/shell.h"

// Where drawing places one human.
struct HumanPose {
    float x, y, z;
    float yaw, legs_yaw, pitch, arm_pitch, tilt;
    int8_t anim_frame;
};

// Where drawing places one bullet, grenade, pickup, article or particle: its position and
// its model's two angles (heading, and pitch or tilt; a particle's spin in `turn`).
struct ItemPose {
    float x, y, z;
    float turn, tilt;
};

// Where drawing places one particle, and how large and how light it is drawn then.
struct ParticlePose {
    ItemPose at;
    float size;
    float shade, alpha;  // 0..255
};

// The extra view angles of the player's own look since the newest step (the mouse motion the
// next step will take), added to the camera of an in-between picture and to the player's
// own human: the view answers the mouse at once instead of a frame behind.
struct PendingLook {
    float yaw, pitch;
};

// Takes the world's snapshot after a step. scene: a number for what the picture shows (the
// game state); when it changes, the snapshot starts afresh as after smooth_snap.
void smooth_take_snapshot(int scene);
// The next snapshot starts afresh: both halves of the interpolation are that snapshot.
void smooth_snap();

// From here to smooth_picture_end the drawn_* calls answer from the snapshots: fraction 0
// is the older snapshot, 1 the newer (exactly), and the camera and the player's own human
// turn further by look (in the first-person view only).
void smooth_picture_begin(float fraction, PendingLook look);
void smooth_picture_end();
// Whether a picture between snapshots is being drawn.
bool smooth_picture_on();

const Camera& drawn_camera();
HumanPose drawn_human(int index);
ItemPose drawn_bullet(int index);
ItemPose drawn_grenade(int index);
ItemPose drawn_pickup(int index);
ItemPose drawn_article(int index);
ParticlePose drawn_particle(int index);

// The interpolation itself: a at t = 0 and b at t = 1, exactly; angles the short way round.
float mix_value(float a, float b, float t);
float mix_angle(float a, float b, float t);
