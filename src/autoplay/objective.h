#pragma once
// What the mission asks of the player now, read from its event chains and its rules: the
// point each chain waits at names a place to reach, a human to kill or to bring along, the
// case to bring, an article to destroy, or a time to hold out; a chain that fails the mission
// when a human dies names a human to keep alive. Without any of these the rule that ends a
// mission is left: no human of another side standing.
#include "actors/human.h"
#include "core/constants.h"
#include "core/vec3.h"

enum ObjectiveKind {
    OBJ_CLEAR,    // no human of another side left
    OBJ_GOTO,     // the player reaches a place
    OBJ_KILL,     // a human must die
    OBJ_CASE,     // the player brings the case to a place
    OBJ_DESTROY,  // an article must be destroyed
    OBJ_ESCORT,   // another human reaches a place (he follows the player)
    OBJ_DEFEND,   // hold out until a timer runs down, keeping `human` alive
};

struct Objective {
    ObjectiveKind kind = OBJ_CLEAR;
    Vec3 at{};          // the place (for a human to kill: where he was set)
    int human = -1;     // the human to kill, bring along or keep alive
    int article = -1;   // the article to destroy
    bool carrying = false;  // OBJ_CASE: the player has the case
    int protect = -1;   // a human whose death fails the mission
    int frees = -1;     // OBJ_GOTO: the human that reaching the place brings over to the
                        // player's side (on the other side until then, and safe from it)
    // Humans the chains bring over to the player's side, lead somewhere or must keep alive:
    // never shot, whatever side they stand on now.
    bool spared[MAX_HUMANS] = {};
    // Humans the chains lead to a place: once on the player's side they follow him.
    bool escorted[MAX_HUMANS] = {};
};

Objective read_objective(const Human& player);
