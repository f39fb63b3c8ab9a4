#include "core/app/static_models.h"

#include <string>

#include "core/util/debug.h"
#include "core/util/pel_file_mng.h"
#include "renderer/objects/factory.h"

bool StaticModels::Load(std::string_view path) {
    const std::string name(path);
    // An empty file counts as a missing one; one that is there but cannot be read in full loads nothing.
    if (PelGetFileSize(path) == 0) {
        FatalStop("指定されたモデルファイル（%s）が存在しません m_iMdsFileCount=%d", name.c_str(), Count());
        return false;
    }
    const std::optional<Bytes> file = PelLoadFile(path);
    if (Count() >= kMaxCount) {
        FatalStop("OBJ_COUNT範囲オーバー");
        return false;
    }
    if (!file) return false;
    AgMeshSet* meshSet = agCreateRenderObject5(*file);
    if (!meshSet) {
        FatalStop("モデルファイル（%s）を読み込めません", name.c_str());
        return false;
    }
    AgModel* model = agCreateModelObject(meshSet);
    if (!model) {
        // Out of memory: the build has said so, and the stage goes on without this model.
        agDestroyRenderObject5(meshSet);
        return false;
    }
    const Entry& entry = models_.emplace_back(Entry{meshSet, model, agCreateNode()});
    agAttachToNode(entry.node, entry.model);
    return true;
}

void StaticModels::Release() {
    for (Entry& entry : models_) {
        agDestroyModelObject(entry.model);
        agDestroyNode(entry.node);
        agDestroyRenderObject5(entry.meshSet);
    }
    models_.clear();
}
