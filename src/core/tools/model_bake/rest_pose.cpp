#include "core/tools/model_bake/rest_pose.h"

#include <new>

#include "renderer/objects/factory.h"

RestPose::RestPose(AgMeshSet& meshSet) {
    AgNode* origin = agCreateNode();
    AgModel* const model = agCreateModelObject(&meshSet);
    if (!model) {
        agDestroyNode(origin);
        // Surfaces and scales worked out without the pose would be wrong, and would be stored.
        throw std::bad_alloc();
    }
    agAttachToNode(origin, model);
    agUpdateNodeTransform(origin);
    for (const AgNode* node : model->nodes) matrices_.push_back(node->world);
    agDestroyNode(origin);
}
