#pragma once

#include "game/character/net_ctrl_behavior_impl.h"
#include "game/tags/net_tag_record.h"

/// The tag of an object that the network drives: its `record` and its control. The object owns it.
class CNetTag final : public zframe::NetCtrlBehaviorImpl {
public:
    /// `input` is that of the object's scene.
    CNetTag(const SceneInputState* input, NET_TAG tag) : NetCtrlBehaviorImpl(input, std::move(tag)) {}

    /// Leaves the registry, if it is still there.
    ~CNetTag() override;

    ObjectKey Key() const { return record.key; }
};
