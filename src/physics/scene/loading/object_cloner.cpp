#include "physics/scene/loading/object_cloner.h"

#include "physics/scene/elements/element_lists.h"
#include "physics/scene/loading/element_builders.h"

using namespace zframe;

namespace {

ElementBuildParameters_Simplex Describe(const SimplexElement& simplex) {
    ElementBuildParameters_Simplex record{
        .shape = {.mesh = simplex.GetCollisionMesh(), .kind = ShapeKind::None},
        .name = simplex.GetName(),
        .displayMesh = simplex.GetDisplayMesh(),
        .position = simplex.GetPositionPhys(),
        .rotation = simplex.GetRotationPhys(),
        .motionSet = simplex.GetMotionSet(),
        .motionIndex = simplex.GetCurrentMotionIndex(),
        .enabled = simplex.IsEnabled(),
        .inertia = simplex.GetInertia(),
        .hitEffect = simplex.GetHitEffect(),
    };
    if (simplex.HasScale()) record.scale = simplex.GetScale();
    if (const PoseController* const controller = simplex.GetMotionController()) {
        record.motionController = true;
        record.gains = controller->gains;
    }
    if (const PhysObject* const object = simplex.GetPhysObject()) {
        record.shape.kind = simplex.GetShape().kind;
        record.shape.radius = simplex.GetShape().radius;
        record.mass = object->HasBody() ? object->Body()->Mass() : 0.0f;
        record.friction = object->material.friction;
        record.bounce = object->material.bounce;
        record.inSpace = object->IsInSpace();
        record.frozen = object->IsFrozen();
    }
    return record;
}

class ObjectCloner {
public:
    ObjectCloner(ElementContainer& container, const ObjectElement& source) : container_(container), source_(source) {}

    ObjectElement& Clone() && {
        clone_.name = source_.GetName();
        for (const SimplexElement* simplex : source_.Simplexes()) {
            clone_.simplexes.push_back(&BuildSimplexFromRecord(Describe(*simplex), container_));
        }
        for (const ConstraintElement* constraint : source_.Constraints()) CloneConstraint(*constraint);
        for (const ControllerElement* controller : source_.Controllers()) CloneController(*controller);
        clone_.root = Counterpart(source_.GetRootSimplex());
        if (const MotionDriver* const driver = source_.FindMotionDriver()) DescribeMotionDriver(*driver);
        return BuildObjectFromRecord(std::move(clone_), container_);
    }

private:
    SimplexElement* Counterpart(const SimplexElement* simplex) const {
        const int index = LastIndexOf(source_.Simplexes(), simplex);
        return index < 0 ? nullptr : clone_.simplexes[index];
    }

    void CloneConstraint(const ConstraintElement& constraint) {
        ElementBuildParameters_Constraint record{.name = constraint.GetName()};
        if (const ZynJoint* const joint = constraint.GetJoint()) {
            record.type = joint->GetType();
            record.firstBody = Counterpart(SimplexElement::Of(joint->GetBody(0)));
            record.secondBody = Counterpart(SimplexElement::Of(joint->GetBody(1)));
        }
        record.anchor = constraint.GetAnchor().value_or(record.anchor);
        for (int i = 0; i < ConstraintElement::kMaxAxes; ++i) {
            auto& axis = record.axes[i];
            axis.direction = constraint.GetAxis(i).value_or(axis.direction);
            const LimitMotor* const stops = constraint.GetStopRecord(i);
            if (stops && stops->lowStop < stops->highStop) {
                axis.lowStop = stops->lowStop;
                axis.highStop = stops->highStop;
            }
        }
        clone_.constraints.push_back(&BuildConstraintFromRecord(record, container_));
    }

    void CloneController(const ControllerElement& element) {
        const SpinController* const controller = element.GetSpinController();
        if (!controller) return;
        const ElementBuildParameters_Controller record{.name = element.GetName(),
                                                       .driven = Counterpart(SimplexElement::Of(controller->Body())),
                                                       .axis = controller->GetAxis(),
                                                       .targetSpin = controller->GetTarget()};
        clone_.controllers.push_back(&BuildControllerFromRecord(record, container_));
    }

    void DescribeMotionDriver(const MotionDriver& driver) {
        const std::span<const BoneBinding> bindings = driver.Bindings();
        clone_.link = Counterpart(driver.GetLinkSimplex());
        for (const BoneBinding& binding : bindings) {
            clone_.bones.push_back({LastIndexOf(source_.Simplexes(), binding.simplex.Get()), binding.boneIndex});
        }
        clone_.motionMode = driver.IsMotionMode();
        if (!bindings.empty() && bindings.front().controller) clone_.gains = bindings.front().controller->gains;
    }

    ElementContainer& container_;
    const ObjectElement& source_;
    ElementBuildParameters_Object clone_;
};

}  // namespace

ObjectElement& CloneObjectInto(ElementContainer& container, const ObjectElement& source) {
    return ObjectCloner(container, source).Clone();
}
