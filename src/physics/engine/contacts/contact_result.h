#pragma once

#include <span>

#include "core/util/array_base.h"
#include "core/util/math.h"

class PhysObject;
class ZynGeom;
struct ContactGeom;
struct PhysMaterial;

/// One contact point, in world coordinates.
struct ContactRecord {
    Vec3 normal{};  ///< Of unit length, from geom 2 towards geom 1.
    Vec3 position{};
    float depth = 0.0f;
};

/// Where two geoms touch, and whose they are. Owner and material are null for a geom that has no owner.
struct ContactResult {
    /// Replaces everything but `side`.
    void Fill(ZynGeom& first, ZynGeom& second, std::span<const ContactGeom> points);

    /// May be empty in a listener: objects of several geoms keep only the contacts that matter most.
    ArrayBase<ContactRecord> contacts;
    ZynGeom* geom1 = nullptr;
    ZynGeom* geom2 = nullptr;
    const PhysMaterial* material1 = nullptr;
    const PhysMaterial* material2 = nullptr;
    PhysObject* owner1 = nullptr;
    PhysObject* owner2 = nullptr;
    /// In a listener: 0 if it is a listener of `owner1`, 1 if of `owner2`.
    int side = 0;
};
