#pragma once

struct ContactResult;

/// Hears of the contacts of the `PhysObject` that it is registered with, one pair of geoms at a time.
///
/// A pair begins once, persists in every step in which it touches (the first included), and ends once. A sleeping pair
/// is not heard of. The result keeps its address from the begin to the end of its pair.
///
/// Calls come from inside the step; ends also from moving a body by hand and from destroying an object. A listener
/// may change velocities and forces, but neither moves nor destroys objects.
class ZynListenerCollision {
public:
    virtual ~ZynListenerCollision() = default;

    virtual void OnContactBegin(const ContactResult& /*contact*/) {}
    virtual void OnContactEnd(const ContactResult& /*contact*/) {}
    virtual void OnContactPersist(const ContactResult& /*contact*/) {}
};
