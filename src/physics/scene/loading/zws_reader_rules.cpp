#include "physics/records/zws_tags.h"
#include "physics/scene/input/controller_binding_list.h"
#include "physics/scene/input/joint_binding_list.h"
#include "physics/scene/loading/zws_reader.h"
#include "physics/scene/scene.h"

using zws_tag::kName;

template <class List>
void ZwsReader::ReadBindingList(Records entries, ObjectParameters& object) {
    auto list = std::make_unique<List>(&input_);
    for (const Record& entry : entries) {
        if (entry.tag == zws_tag::key_bindings::kEntry) ReadBindingEntry(Children(entry), object, *list);
    }
    object.bindingLists.push_back(std::move(list));
}

void ZwsReader::ReadKeyBindings(Records lists, ObjectParameters& object) {
    using namespace zws_tag::key_bindings;
    for (const Record& list : lists) {
        if (list.tag == kControllerList) ReadBindingList<ControllerBindingList>(Children(list), object);
        if (list.tag == kJointList) ReadBindingList<JointBindingList>(Children(list), object);
    }
}

void ZwsReader::ReadBindingEntry(Records fields, const ObjectParameters& object, ControllerBindingList& list) {
    using namespace zws_tag::controller_binding;
    ControllerBindingEntry& entry = list.AddEntry(nullptr);
    for (const Record& field : fields) {
        switch (field.tag) {
            case kController: entry.target = Item(field, object.controllers); break;
            case kForwardSpin: entry.forwardSpin = Value<float>(field); break;
            case kBackwardSpin: entry.backwardSpin = Value<float>(field); break;
            case kForwardKeys: entry.forwardKeys = Value<SceneKeys>(field); break;
            case kBackwardKeys: entry.backwardKeys = Value<SceneKeys>(field); break;
            case kReset: entry.reset = Flag(field); break;
        }
    }
}

void ZwsReader::ReadBindingEntry(Records fields, const ObjectParameters& object, JointBindingList& list) {
    using namespace zws_tag::joint_binding;
    JointBindingEntry& entry = list.AddEntry(nullptr);
    for (const Record& field : fields) {
        switch (field.tag) {
            case kConstraint: entry.target = Item(field, object.constraints); break;
            case kLow: entry.low = Value<float>(field); break;
            case kHigh: entry.high = Value<float>(field); break;
            case kStart: entry.SetValue(Value<float>(field)); break;
            case kIncreaseKeys: entry.increaseKeys = Value<SceneKeys>(field); break;
            case kDecreaseKeys: entry.decreaseKeys = Value<SceneKeys>(field); break;
            case kRate: entry.rate = Value<float>(field); break;
        }
    }
}

void ZwsReader::ReadTriggers(Records triggers) {
    for (const Record& trigger : triggers) {
        if (trigger.tag == zws_tag::input_trigger::kRecord) ReadInputTrigger(Children(trigger));
        if (trigger.tag == zws_tag::collision_trigger::kRecord) ReadCollisionTrigger(Children(trigger));
    }
}

void ZwsReader::ReadInputTrigger(Records fields) {
    using namespace zws_tag::input_trigger;
    auto& trigger = scene_.Schedules().CreateTrigger<InputTrigger>();
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: trigger.SetName(Text(field)); break;
            case kKeys: trigger.keys = Value<SceneKeys>(field); break;
            case kMode: trigger.mode = Value<InputTrigger::Mode>(field); break;
        }
    }
}

void ZwsReader::ReadCollisionTrigger(Records fields) {
    using namespace zws_tag::collision_trigger;
    auto& trigger = scene_.Schedules().CreateTrigger<CollisionTrigger>();
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: trigger.SetName(Text(field)); break;
            case kMode: trigger.mode = Value<CollisionTrigger::Mode>(field); break;
            case kSimplex:
                if (trigger.GetWatched()) {
                    trigger.others.emplace_back(Simplex(field));
                } else {
                    trigger.SetWatched(Simplex(field));
                }
                break;
        }
    }
}

void ZwsReader::ReadActions(Records actions) {
    for (const Record& action : actions) {
        if (action.tag == zws_tag::impulse_action::kRecord) ReadImpulseAction(Children(action));
        if (action.tag == zws_tag::motion_action::kRecord) ReadMotionChangeAction(Children(action));
    }
}

void ZwsReader::ReadImpulseAction(Records fields) {
    using namespace zws_tag::impulse_action;
    auto& action = scene_.Schedules().CreateAction<ImpulseAction>();
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: action.SetName(Text(field)); break;
            case kSimplex: action.target = Simplex(field); break;
            case kMode: action.mode = Value<ImpulseAction::Mode>(field); break;
            case kForce: action.force = Value<Vec3>(field); break;
        }
    }
}

void ZwsReader::ReadMotionChangeAction(Records fields) {
    using namespace zws_tag::motion_action;
    auto& action = scene_.Schedules().CreateAction<MotionChangeAction>();
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: action.SetName(Text(field)); break;
            case kSimplex: action.target = Simplex(field); break;
            case kMotionIndex: action.motionIndex = Value<std::int32_t>(field); break;
        }
    }
}

void ZwsReader::ReadSchedule(Records fields) {
    using namespace zws_tag::schedule;
    ScheduleManager& manager = scene_.Schedules();
    Schedule& schedule = manager.CreateSchedule();
    const auto readGroup = [&](Records members, ConditionGroup& group) {
        for (const Record& member : members) {
            if (member.tag == kTrigger) group.triggers.push_back(Item(member, manager.Triggers()));
        }
    };
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: schedule.SetName(Text(field)); break;
            case kGroup: readGroup(Children(field), schedule.AddGroup()); break;
            case kObject: schedule.object = Item(field, scene_.Container().Objects()); break;
            case kAction:
                if (Action* const action = Item(field, manager.Actions())) schedule.AddAction(*action);
                break;
        }
    }
}
