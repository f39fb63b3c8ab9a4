#pragma once

#include "physics/engine/controllers/spin_controller.h"
#include "physics/scene/elements/engine_handles.h"
#include "physics/scene/elements/scene_element.h"

/// Owns one physics controller. Those of scene files and clones are spin controllers.
class ControllerElement final : public MemberElement {
public:
    static constexpr ElementKind kKind = ElementKind::Controller;

    /// Without a world, or for an unknown kind, it has no controller.
    ControllerElement(ControllerKind kind, ZynEnvironment* world);

    ElementKind GetKind() const override { return kKind; }
    PhysController* GetController() const { return controller_.get(); }
    /// Null for a controller of another kind.
    SpinController* GetSpinController() const { return dynamic_cast<SpinController*>(controller_.get()); }

private:
    WorldHandle<PhysController> controller_;
};
