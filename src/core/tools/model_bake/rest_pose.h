#pragma once

#include <cstdint>
#include <vector>

#include "core/util/math.h"

struct AgMeshSet;

/// Where the nodes of a model stand at frame 0. Throws std::bad_alloc when no instance of the model can be made.
class RestPose {
public:
    explicit RestPose(AgMeshSet& meshSet);

    /// From a node's axes to the model's; the identity for a negative index.
    Mat4 NodeToModel(std::int32_t node) const { return node < 0 ? Mat4::Identity() : matrices_[node]; }

private:
    std::vector<Mat4> matrices_;
};
