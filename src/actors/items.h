#pragma once
// Grenades in flight, weapons lying about, and the small objects (articles) of a mission.
#include <cstdint>

struct Grenade {
    float x, y, z;
    float vx, vy, vz;   // per frame
    float angle;        // heading of the model (throw yaw + pi)
    uint8_t active;     // 0 = slot free
    uint8_t fuse;       // frames until the explosion
    uint8_t from_player;
    uint8_t unused;
};

struct WeaponPickup {
    float x, y, z;
    float angle;
    float vx, vy, vz;   // per frame while falling
    uint8_t weapon;     // 0 = slot free
    uint8_t rounds;
    uint8_t spare;
    uint8_t falling;
};

struct Article {
    float x, y, z;
    float tilt;
    float angle;
    int8_t vx, vy, vz;           // hundredths of a unit per frame, when destroyed
    int8_t spin_tilt, spin_angle; // degrees per frame
    int8_t hit_points;           // >0 intact, 0 free, <0 destroyed and flying
    int8_t type;
    uint8_t unused;
};

struct ArticleType {
    int8_t mesh;        // MeshSlot
    int8_t texture;     // TextureSlot
    int8_t size;        // hundredths of a unit
    int8_t hit_points;
    int8_t sound;       // SoundSlot played when hit
    int8_t jump;
};

// The article types: rows of ARTICLE_TYPES.
enum ArticleTypeId : int {
    ARTICLE_CAN,
    ARTICLE_PC,
    ARTICLE_PC2,
    ARTICLE_PC3,
    ARTICLE_PC_W,
    ARTICLE_PC2_W,
    ARTICLE_PC3_W,
    ARTICLE_CHAIR,
    ARTICLE_CARDBOARD,
    ARTICLE_PC_SWITCHED_ON,  // the pc with another texture
    ARTICLE_PC_DAMAGED,      // and with a third one
    ARTICLE_CONE,
    ARTICLE_ADDON,           // filled when an add-on is chosen
    ARTICLE_TYPE_ID_END
};

constexpr int ARTICLE_TYPE_COUNT = 13;
static_assert(ARTICLE_TYPE_ID_END == ARTICLE_TYPE_COUNT, "every article type named");
// The add-on row stays filled across missions (an add-on without an article file keeps the
// last one); a new run (world_reset(WORLD_RUN)) empties it again.
extern ArticleType ARTICLE_TYPES[ARTICLE_TYPE_COUNT];
void reset_addon_article_type();

// Grenades.
int throw_grenade(float x, float y, float z, float yaw, float pitch, float speed, uint8_t fuse,
                  uint8_t active);
void update_grenades();

// Weapon pickups and articles.
int spawn_pickup(float x, float y, float z, float angle, uint8_t weapon, uint8_t rounds,
                 uint8_t spare, float direction, float speed, float vy);
void update_pickups();
int spawn_article(float x, float y, float z, float angle, int8_t type, int8_t drop);
void update_articles();
