#pragma once

#include "ui2d/ags/ags_format.h"

class AgsNode;
class AgsObject;

/// Unfolds an animation, and all that it nests, into the nodes, image parts and quads of an instance.
class AgsBuilder {
public:
    /// `file` must be playable and `object` cleared. False when there is no such animation.
    static bool Build(const AgsFile& file, int animationNumber, AgsObject& object);

private:
    AgsBuilder(const AgsFile& file, AgsObject& object) : file_(file), object_(object) {}

    void Count(const AgsAnimation& animation);
    void Allocate();
    void BuildAnimation(const AgsAnimation& animation, AgsNode& parent);
    void BuildNestedLayer(const AgsAnimation& animation, const AgsLayer& layer, AgsNode& parent);
    void BuildImageLayer(const AgsAnimation& animation, const AgsLayer& layer, AgsNode& parent);
    AgsNode& AddNode(const AgsAnimation& animation, const AgsLayer& layer, AgsNode& parent);

    const AgsFile& file_;
    AgsObject& object_;
    std::size_t nodeCount_ = 0, partCount_ = 0, quadCount_ = 0;
    std::size_t nextNode_ = 0, nextQuad_ = 0;
};
