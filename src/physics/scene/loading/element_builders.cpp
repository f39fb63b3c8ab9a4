#include "physics/scene/loading/element_builders.h"

#include "physics/engine/joints/fixed_joint.h"

using namespace zframe;

namespace {

ZynBody* BodyOf(const SimplexElement* simplex) {
    return simplex ? simplex->GetBody() : nullptr;
}

void Place(PlaceableElement& element, const Vec3& position, const Mat3& rotation) {
    element.SetPositionPhys(position);
    element.SetRotationPhys(rotation);
}

SimplexElement& AddShapedSimplex(const ElementBuildParameters_Simplex& record, ElementContainer& container) {
    SimplexShape shape = record.shape;
    shape.dynamic = record.mass > 0.0f;
    SimplexElement& simplex = container.AddSimplexFromShape(shape);
    if (record.displayMesh != shape.mesh) simplex.SetDisplayMesh(record.displayMesh);
    if (PhysObject* const object = simplex.GetPhysObject()) {
        object->SetMass(record.mass);
        object->material = {.friction = record.friction, .bounce = record.bounce};
    }
    return simplex;
}

void BuildMotionDriver(const ElementBuildParameters_Object& record, ObjectElement& object) {
    object.SetRootSimplex(record.root);
    MotionDriver& driver = object.GetMotionDriver();
    driver.SetLink(record.link);
    driver.BindBones(record.bones);
    if (record.motionMode) {
        driver.EnableMotionMode();
        driver.SetGains(record.gains);
    } else {
        driver.DisableMotionMode();
    }
}

}  // namespace

SimplexElement& BuildSimplexFromRecord(const ElementBuildParameters_Simplex& record, ElementContainer& container) {
    SimplexElement& simplex = record.shape.mesh ? AddShapedSimplex(record, container) : container.AddSimplex();
    simplex.SetEnabled(record.enabled);
    NameIfGiven(simplex, record.name);
    if (record.motionController) simplex.CreateMotionController();
    if (PoseController* const controller = simplex.GetMotionController()) controller->gains = record.gains;
    Place(simplex, record.position, record.rotation);
    simplex.SetMotionSet(record.motionSet);
    simplex.SelectMotion(record.motionIndex);
    if (PhysObject* const object = simplex.GetPhysObject()) {
        object->SetInSpace(record.inSpace);
        object->SetFrozen(record.frozen);
    }
    if (record.scale) simplex.SetScale(record.scale);
    if (record.inertia) simplex.SetInertia(record.inertia);
    simplex.SetHitEffect(record.hitEffect);
    return simplex;
}

ConstraintElement& BuildConstraintFromRecord(const ElementBuildParameters_Constraint& record,
                                             ElementContainer& container) {
    ConstraintElement& constraint = container.AddConstraint(record.type);
    NameIfGiven(constraint, record.name);
    ZynJoint* const joint = constraint.GetJoint();
    if (!joint) return constraint;

    joint->Attach(BodyOf(record.firstBody), BodyOf(record.secondBody));
    // A fixed joint holds its bodies as the file placed them, so it takes their relative pose now. Left at its
    // defaults, no offset and no turn, it would snap them onto one point and one orientation.
    if (joint->GetType() == JointType::Fixed) static_cast<FixedJoint*>(joint)->SetFixed();
    constraint.SetAnchor(record.anchor);
    for (int i = 0; i < ConstraintElement::kMaxAxes; ++i) {
        const auto& [direction, lowStop, highStop] = record.axes[i];
        constraint.SetAxis(i, direction);
        if (lowStop) constraint.SetLowStop(i, *lowStop);
        if (highStop) constraint.SetHighStop(i, *highStop);
    }
    return constraint;
}

ControllerElement& BuildControllerFromRecord(const ElementBuildParameters_Controller& record,
                                             ElementContainer& container) {
    ControllerElement& element = container.AddController(ControllerKind::Spin);
    NameIfGiven(element, record.name);
    if (SpinController* const controller = element.GetSpinController()) {
        controller->Attach(BodyOf(record.driven));
        controller->SetAxis(record.axis);
        controller->SetTarget(record.targetSpin);
    }
    return element;
}

CameraElement& BuildCameraFromRecord(const ElementBuildParameters_Camera& record, ElementContainer& container) {
    CameraElement& camera = container.AddCamera(record.projection);
    NameIfGiven(camera, record.name);
    Place(camera, record.position, record.rotation);
    camera.SetTarget(record.target);
    return camera;
}

LightElement& BuildLightFromRecord(const ElementBuildParameters_Light& record, ElementContainer& container) {
    LightElement& light = container.AddLight(record.light);
    NameIfGiven(light, record.name);
    Place(light, record.position, record.rotation);
    return light;
}

ObjectElement& BuildObjectFromRecord(ElementBuildParameters_Object record, ElementContainer& container) {
    ObjectElement& object = container.AddObject();
    NameIfGiven(object, record.name);
    const auto attachAll = [&](const auto& members) {
        for (auto* member : members) object.AttachMember(*member);
    };
    attachAll(record.simplexes);
    attachAll(record.constraints);
    attachAll(record.controllers);
    attachAll(record.cameras);
    attachAll(record.lights);
    if (record.root) BuildMotionDriver(record, object);
    for (auto& list : record.bindingLists) object.AddBindingList(std::move(list));
    return object;
}
