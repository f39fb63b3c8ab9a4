#pragma once

#include <array>
#include <span>

#include "physics/engine/colliders/contact_geom.h"

/// Room for the contacts of one pair, as the step and the queries want them.
using PairContacts = std::array<ContactGeom, 3>;

/// The narrow phase: finds where two geoms touch, with the collider for their two classes.
///
/// Writes at most as many contacts as `room` holds and returns them. A geom never touches itself or another geom of
/// its body. Temporaries come from `gCurrentScratch`.
std::span<ContactGeom> CollideGeoms(ZynGeom& geom1, ZynGeom& geom2, std::span<ContactGeom> room);
