// The pools of bullets and noises, and what puts a bullet or a noise into them.
#include "shots/shots.h"

#include "core/angles.h"

ShotGlobals shot;

int16_t hit_direction_of(float angle) {
    wrap_angle(&angle);
    // Radians to degrees; the cast drops the fraction, so -90.7 gives -90.
    int deg = static_cast<int>(angle * 57.29578f);
    if (deg <= -180) deg = 180;
    return static_cast<int16_t>(deg);
}

int spawn_bullet(float x, float y, float z, float yaw, float pitch, int8_t speed, uint8_t life,
                 uint8_t power, int8_t penetrations, int8_t team) {
    for (int i = 0; i < MAX_BULLETS; i++) {
        Bullet& b = shot.bullets[i];
        // Life alone marks a slot as taken, so a bullet given life 0 leaves its slot free.
        if (b.life != 0) continue;
        b.x = x;
        b.y = y;
        b.z = z;
        b.yaw = yaw;
        b.pitch = pitch;
        b.speed = speed;
        b.life = life;
        b.power = power;
        b.penetrations = penetrations;
        // A reused slot still holds the previous bullet's last human.
        b.last_hit = -1;
        b.team = team;
        b.stat_kind = 0;
        return i;
    }
    return -1;
}

// With every slot taken, the noise is dropped without notice.
void add_noise_event(float x, float y, float z, float radius, int8_t source) {
    for (int i = 0; i < MAX_NOISES; i++) {
        NoiseEvent& n = shot.noises[i];
        // Tested against 0, not by sign, because NOISE_NO_TEAM is -1 and also occupies a slot.
        if (n.source != 0) continue;
        n.x = x;
        n.y = y;
        n.z = z;
        n.radius = radius;
        n.source = source;
        return;
    }
}

void clear_noise_events() {
    for (int i = 0; i < MAX_NOISES; i++) shot.noises[i].source = 0;
}
