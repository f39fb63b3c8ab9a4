#pragma once

#include "physics/scene/elements/element_container.h"
#include "physics/scene/loading/build_parameters.h"

// Each adds one element to the container and sets it up as the record says.

SimplexElement& BuildSimplexFromRecord(const zframe::ElementBuildParameters_Simplex& record,
                                       ElementContainer& container);
ConstraintElement& BuildConstraintFromRecord(const zframe::ElementBuildParameters_Constraint& record,
                                             ElementContainer& container);
ControllerElement& BuildControllerFromRecord(const zframe::ElementBuildParameters_Controller& record,
                                             ElementContainer& container);
CameraElement& BuildCameraFromRecord(const zframe::ElementBuildParameters_Camera& record, ElementContainer& container);
LightElement& BuildLightFromRecord(const zframe::ElementBuildParameters_Light& record, ElementContainer& container);
ObjectElement& BuildObjectFromRecord(zframe::ElementBuildParameters_Object record, ElementContainer& container);

inline void NameIfGiven(SceneItem& item, const std::string& name) {
    if (!name.empty()) item.SetName(name);
}
