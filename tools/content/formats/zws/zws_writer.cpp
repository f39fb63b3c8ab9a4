#include "content/formats/zws/zws_writer.h"

#include <type_traits>

#include "physics/records/zws_tags.h"

namespace content {

using namespace zws_tag;

void ZwsWriter::WriteParent(Tag tag, const auto& writeChildren) {
    out_.BeginParent(tag);
    writeChildren();
    out_.WriteListEnd();
}

ZwsIndex ZwsWriter::WriteItem(Tag tag, const auto& writeChildren) {
    WriteParent(tag, writeChildren);
    return itemCounts_[tag]++;
}

template <class T>
void ZwsWriter::Write(Tag tag, const std::optional<T>& value) {
    if (!value) return;
    if constexpr (std::is_enum_v<T> || std::is_same_v<T, bool>) {
        out_.WriteFields(tag, static_cast<std::uint32_t>(*value));
    } else {
        out_.WriteFields(tag, *value);
    }
}

void ZwsWriter::WriteEach(Tag tag, const std::vector<ZwsIndex>& indices) {
    for (ZwsIndex index : indices) out_.WriteFields(tag, index);
}

void ZwsWriter::WriteName(const std::string& name) {
    if (!name.empty()) out_.WriteValue(kName, AsBytes({name.c_str(), name.size() + 1}));
}

void ZwsWriter::WriteBlob(Tag tag, const Bytes& blob) {
    if (!blob.empty()) out_.WriteFields(tag, std::uint32_t{0}, static_cast<std::uint32_t>(blob.size()), blob);
}

void ZwsWriter::WriteEntry(const ZwsControllerBinding& entry) {
    using namespace controller_binding;
    Write(kController, entry.controller);
    Write(kForwardSpin, entry.forwardSpin);
    Write(kBackwardSpin, entry.backwardSpin);
    Write(kForwardKeys, entry.forwardKeys);
    Write(kBackwardKeys, entry.backwardKeys);
    Write(kReset, entry.reset);
}

void ZwsWriter::WriteEntry(const ZwsJointBinding& entry) {
    using namespace joint_binding;
    Write(kConstraint, entry.constraint);
    Write(kLow, entry.low);
    Write(kHigh, entry.high);
    Write(kStart, entry.start);  // Clamped to the limits read before it.
    Write(kIncreaseKeys, entry.increaseKeys);
    Write(kDecreaseKeys, entry.decreaseKeys);
    Write(kRate, entry.rate);
}

template <class Entry>
void ZwsWriter::WriteBindingList(Tag tag, const std::vector<Entry>& entries) {
    if (entries.empty()) return;
    WriteParent(object::kKeyBindings, [&] {
        WriteParent(tag, [&] {
            for (const Entry& entry : entries) WriteParent(key_bindings::kEntry, [&] { WriteEntry(entry); });
        });
    });
}

ZwsIndex ZwsWriter::Add(const ZwsMesh& item) {
    return WriteItem(file::kMesh, [&] {
        WriteName(item.name);
        WriteBlob(mesh::kModel, item.model);
        WriteBlob(mesh::kSurface, item.surface);
        Write(mesh::kModelKind, item.modelKind);
        Write(mesh::kOffset, item.offset);
        Write(mesh::kScale, item.scale);
    });
}

ZwsIndex ZwsWriter::Add(const ZwsMotionSet& set) {
    return WriteItem(file::kMotionSet, [&] {
        WriteName(set.name);
        for (const ZwsMotion& item : set.motions) {
            WriteParent(motion::kRecord, [&] {
                WriteName(item.name);
                WriteBlob(motion::kImage, item.image);
                Write(motion::kLoopStart, item.loopStart);
                Write(motion::kLoopEnd, item.loopEnd);
                Write(motion::kLoop, item.loop);
            });
        }
    });
}

ZwsIndex ZwsWriter::Add(const ZwsSimplex& item) {
    using namespace simplex;
    return WriteItem(file::kSimplex, [&] {
        WriteName(item.name);
        Write(kShape, item.shape);
        Write(kMass, item.mass);
        Write(kCollisionMesh, item.collisionMesh);
        Write(kDisplayMesh, item.displayMesh);
        Write(kPosition, item.position);
        Write(kRotation, item.rotation);
        Write(kRadius, item.radius);
        Write(kMotionSet, item.motionSet);
        Write(kMotionIndex, item.motionIndex);
        Write(kFriction, item.friction);
        Write(kBounce, item.bounce);
        Write(kEnabled, item.enabled);
        Write(kScale, item.scale);
        Write(kInertia, item.inertia);
        Write(kMotionController, item.motionController);
        Write(kGains, item.gains);
        Write(kFrozen, item.frozen);
        Write(kInSpace, item.inSpace);
        Write(kHitEffect, item.hitEffect);
    });
}

ZwsIndex ZwsWriter::Add(const ZwsConstraint& item) {
    using namespace constraint;
    return WriteItem(file::kConstraint, [&] {
        WriteName(item.name);
        Write(kType, item.type);
        Write(kFirstBody, item.firstBody);
        Write(kSecondBody, item.secondBody);
        Write(kAnchor, item.anchor);
        Write(kFirstAxis, item.firstAxis);
        Write(kSecondAxis, item.secondAxis);
        Write(kFirstLow, item.firstLow);
        Write(kFirstHigh, item.firstHigh);
        Write(kSecondLow, item.secondLow);
        Write(kSecondHigh, item.secondHigh);
    });
}

ZwsIndex ZwsWriter::Add(const ZwsController& item) {
    return WriteItem(file::kControllers, [&] {
        WriteParent(controller::kRecord, [&] {
            WriteName(item.name);
            Write(controller::kSimplex, item.simplex);
            Write(controller::kAxis, item.axis);
            Write(controller::kTargetSpin, item.targetSpin);
        });
    });
}

ZwsIndex ZwsWriter::Add(const ZwsCamera& item) {
    return WriteItem(file::kCamera, [&] {
        WriteName(item.name);
        Write(camera::kPosition, item.position);
        Write(camera::kRotation, item.rotation);
        Write(camera::kProjection, item.projection);
        Write(camera::kTarget, item.target);
    });
}

ZwsIndex ZwsWriter::Add(const ZwsLight& item) {
    return WriteItem(file::kLight, [&] {
        WriteName(item.name);
        Write(light::kType, item.type);
        Write(light::kPosition, item.position);
        Write(light::kRotation, item.rotation);
        Write(light::kColour, item.colour);
        Write(light::kParameter, item.parameter);
    });
}

ZwsIndex ZwsWriter::Add(const ZwsObject& item) {
    return WriteItem(file::kObject, [&] {
        WriteName(item.name);
        WriteEach(object::kSimplex, item.simplexes);
        WriteEach(object::kConstraint, item.constraints);
        WriteEach(object::kController, item.controllers);
        WriteEach(object::kCamera, item.cameras);
        WriteEach(object::kLight, item.lights);
        Write(object::kRoot, item.root);
        Write(object::kLink, item.link);
        for (const ZwsBoneBinding& pair : item.bones) out_.WriteFields(object::kBoneBinding, pair.simplex, pair.bone);
        Write(object::kMotionMode, item.motionMode);
        Write(object::kGains, item.gains);
        WriteBindingList(key_bindings::kControllerList, item.controllerBindings);
        WriteBindingList(key_bindings::kJointList, item.jointBindings);
    });
}

ZwsIndex ZwsWriter::Add(const ZwsSound& item) {
    return WriteItem(file::kSe, [&] {
        WriteName(item.name);
        WriteBlob(se::kBank, item.bank);
        out_.WriteFields(se::kBankSize, item.bankSize.value_or(item.bank.size()));
    });
}

ZwsIndex ZwsWriter::Add(const ZwsEffect& item) {
    return WriteItem(file::kSfx, [&] {
        WriteName(item.name);
        Write(sfx::kMesh, item.mesh);
        Write(sfx::kSe, item.sound);
        Write(sfx::kSoundNumber, item.soundNumber);
        Write(sfx::kLevel, item.level);
    });
}

ZwsIndex ZwsWriter::Add(const ZwsInputTrigger& item) {
    return WriteItem(file::kTriggers, [&] {
        WriteParent(input_trigger::kRecord, [&] {
            Write(input_trigger::kKeys, item.keys);
            Write(input_trigger::kMode, item.mode);
        });
    });
}

ZwsIndex ZwsWriter::Add(const ZwsCollisionTrigger& item) {
    return WriteItem(file::kTriggers, [&] {
        WriteParent(collision_trigger::kRecord, [&] {
            WriteEach(collision_trigger::kSimplex, item.simplexes);
            Write(collision_trigger::kMode, item.mode);
        });
    });
}

ZwsIndex ZwsWriter::Add(const ZwsImpulseAction& item) {
    return WriteItem(file::kActions, [&] {
        WriteParent(impulse_action::kRecord, [&] {
            Write(impulse_action::kSimplex, item.simplex);
            Write(impulse_action::kMode, item.mode);
            Write(impulse_action::kForce, item.force);
        });
    });
}

ZwsIndex ZwsWriter::Add(const ZwsMotionAction& item) {
    return WriteItem(file::kActions, [&] {
        WriteParent(motion_action::kRecord, [&] {
            Write(motion_action::kSimplex, item.simplex);
            Write(motion_action::kMotionIndex, item.motionIndex);
        });
    });
}

ZwsIndex ZwsWriter::Add(const ZwsSchedule& item) {
    return WriteItem(file::kSchedule, [&] {
        for (const auto& group : item.groups) {
            WriteParent(schedule::kGroup, [&] { WriteEach(schedule::kTrigger, group); });
        }
        WriteEach(schedule::kAction, item.actions);
        Write(schedule::kObject, item.object);
    });
}

}  // namespace content
