#include "core/tools/model_bake/rest_pose.h"

#include "renderer/objects/factory.h"

RestPose::RestPose(AgMeshSet& meshSet) {
    AgNode* origin = agCreateNode();
    AgModel* const model = agCreateModelObject(&meshSet);
    agAttachToNode(origin, model);
    agUpdateNodeTransform(origin);
    for (const AgNode* node : model->nodes) matrices_.push_back(node->world);
    agDestroyNode(origin);
}
