#pragma once

#include "core/util/math.h"

/// Lengths are in world space, times in frames of 1/30 s.
struct Particle {
    Vec3 position;
    Vec3 previousPosition;
    Vec3 velocity;
    float mass = 1;
    float size = 0;  ///< Half the side of its quad, and its radius in collisions.
    float age = 0;
    float lifetime = 0;
    Vec4 colour;  ///< 0..255.
    float angle = 0;
    float angularSpeed = 0;

    /// The members of a trail are born together and die together.
    Particle* nextInTrail = nullptr;
    bool followsAnother = false;
    float trailDelay = 0;  ///< It stays put, unseen, until this has run out.

    float restitution = 0;
    float friction = 0;
    float freeDistance = 0;  ///< How far it can still go before it may meet a mesh.
    /// Left by a collision for the next step.
    Vec3 displacementPush;
    Vec3 velocityPush;
};
