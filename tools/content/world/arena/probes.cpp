#include "content/world/arena/probes.h"

#include "content/world/modelling/solids.h"

namespace content {

Bytes MakeViewSensor() {
    ZwsWriter file;
    const ZwsIndex cube = file.Add(BoxMesh({50, 50, 50}));
    const ZwsIndex sensor = file.Add(ZwsSimplex{.name = "view_sensor", .collisionMesh = cube, .displayMesh = cube});
    file.Add(ZwsObject{.name = "box*fixed*", .simplexes = {sensor}});
    return file.Finish();
}

Bytes MakeCameraSphere() {
    SimpleModel sphere;
    sphere.mesh.AddEllipsoid(sphere.model.AddMaterial({1, 1, 1}), {}, {0.5f, 0.5f, 0.5f}, 8);
    return sphere.model.Write();
}

}  // namespace content
