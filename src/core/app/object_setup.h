#pragma once

// The steps by which a scene object becomes a game object, and stops being one.

#include "game/tags/net_tag_record.h"

class ObjectElement;
class PostEffect;
class Scene;
class SimplexElement;
class wqEffect;

/// Sets what the markers in the object's name ask for:
///
///     *fixed*            cannot be picked up, although it has a body; nor can "object000"
///     *hangwalk*         can be climbed
///     *monster(x,y,z)*   the first harmful hit brings a monster to that place
void ApplyNameMarkers(const ObjectElement& object, NET_TAG& record);

/// Numbers the members and gives them and the object their records.
void AttachRecords(ObjectElement& object, const NET_TAG& record);
/// Frees those records, if there are any.
void FreeRecords(ObjectElement& object);

/// Gives a new object its collision listeners and its catch joints.
void BindCollisions(Scene& scene, ObjectElement& object, const NET_TAG& record);

/// Adds a hidden step sensor for each actuator of the record's model kind.
void AddSensors(Scene& scene, ObjectElement& object, const NET_TAG& record);
/// A failure is a fatal stop and gives null.
SimplexElement* AddSensor(Scene& scene, ObjectElement& object, ObjectKey key, const char* modelName, bool enabled);

/// Shows a monolith appearing or breaking up. `position` is in the physics frame; `screen` may be null.
void SpawnCreationEffect(wqEffect& effects, PostEffect* screen, std::int32_t modelKind, float scale,
                         const Vec3& position);
