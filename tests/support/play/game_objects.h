#pragma once

#include <string_view>
#include <vector>

#include "game/tags/net_tag_mng.h"
#include "physics/engine/bodies/zyn_body.h"
#include "support/game/arrow_keys.h"

// Finding and moving the things of a game that runs alone in this process. Places are in the physics frame, y down.

namespace test {

CNetTag& Player();
std::vector<CNetTag*> AllOfKind(std::int32_t modelKind);
/// The stage's objects whose names begin so.
std::vector<CNetTag*> StageObjects(std::string_view name);

ZynBody& MainBody(const CNetTag& tag);
Vec3 Facing(const CNetTag& character);
int Life(const CNetTag& character);

/// Moves all of it, so that the main body is at `place`.
void Put(const CNetTag& tag, const Vec3& place, const Vec3& velocity = {});

}  // namespace test
