#pragma once

#include "core/util/array_base.h"

class ZynJoint;

/// Owns joints that end together. Destroyed before the world of its joints.
class ZynJointGroup {
public:
    ZynJointGroup() = default;
    ~ZynJointGroup() { Empty(); }
    ZynJointGroup(const ZynJointGroup&) = delete;
    ZynJointGroup& operator=(const ZynJointGroup&) = delete;

    void Add(ZynJoint& joint);
    /// Destroys one of the group's joints.
    void Destroy(ZynJoint& joint);
    /// Destroys all of them.
    void Empty();

    const ArrayBase<ZynJoint*>& Joints() const { return joints_; }

private:
    ArrayBase<ZynJoint*> joints_;
};
