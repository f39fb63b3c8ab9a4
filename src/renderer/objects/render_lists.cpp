#include "renderer/objects/render_lists.h"

AgRenderLists& agRenderLists() {
    static AgRenderLists lists;
    return lists;
}

void agResetRenderLists() {
    AgRenderLists& lists = agRenderLists();
    lists.meshSets.clear();
    lists.rootNodes.clear();
    lists.lights.clear();
    lists.cameras.clear();
}
