#pragma once

#include <algorithm>
#include <vector>

struct AgCamera;
struct AgLight;
struct AgMeshSet;
struct AgModel;
struct AgNode;

/// Render objects, newest first. A list does not own them.
template <typename Object>
using AgList = std::vector<Object*>;

template <typename Object>
void agListPush(AgList<Object>& list, Object* object) {
    list.insert(list.begin(), object);
}

/// Does nothing when the object is not in the list.
template <typename Object>
void agListRemove(AgList<Object>& list, const Object* object) {
    if (const auto found = std::ranges::find(list, object); found != list.end()) list.erase(found);
}

/// Everything that the factory has made and the frame visits.
struct AgRenderLists {
    AgList<AgMeshSet> meshSets;
    AgList<AgNode> rootNodes;
    AgList<AgLight> lights;
    AgList<AgCamera> cameras;
    AgList<AgModel> instances;
};

AgRenderLists& agRenderLists();

/// Forgets all mesh sets, root nodes, lights and cameras without destroying them.
void agResetRenderLists();

inline const AgList<AgMeshSet>& agGetMeshSetList() {
    return agRenderLists().meshSets;
}

inline const AgList<AgLight>& agGetLightList() {
    return agRenderLists().lights;
}
