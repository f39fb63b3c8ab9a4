#include "physics/engine/joints/zyn_joint_group.h"

#include "physics/engine/joints/zyn_joint.h"

void ZynJointGroup::Add(ZynJoint& joint) {
    joint.inGroup_ = true;
    joints_.PushBack(&joint);
}

void ZynJointGroup::Destroy(ZynJoint& joint) {
    joints_.Remove(&joint);
    delete &joint;
}

void ZynJointGroup::Empty() {
    for (ZynJoint* joint : joints_) delete joint;
    joints_.Clear();
}
