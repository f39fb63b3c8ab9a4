#include "physics/scene/loading/zws_loader.h"

#include "physics/scene/loading/zws_reader.h"
#include "physics/scene/scene.h"
#include "renderer/core/renderer_state.h"
#include "renderer/objects/camera.h"

namespace {

/// What a camera record changes outside its scene.
struct ViewSettings {
    const AgCamera* camera = agGetActiveCamera();
    AgProjectionParams params = agState().projectionParams;
    Mat4 projection = agState().projection;

    void Restore() const {
        agSetActiveCamera(camera);
        agSetProjection(params.width, params.height, params.nearZ, params.farZ);
        agSetProjectionMatrix(projection);
    }
};

}  // namespace

bool ZwsLoader::Load(Scene& scene, ByteSpan image) {
    const auto records = ReadRecords(image);
    if (!records) return false;

    // In a scene of its own, the file's indices count from 0 and a failure leaves nothing behind.
    Scene staging(scene.World());
    const ViewSettings view;
    if (!ZwsReader(staging, scene.Input()).Read(*records)) {
        if (!staging.Container().Cameras().empty()) view.Restore();
        return false;
    }
    scene.TakeAllFrom(staging);
    return true;
}
