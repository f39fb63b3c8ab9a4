#pragma once

#include <map>

#include "content/formats/zws/zws_items.h"
#include "physics/records/record_writer.h"

namespace content {

/// Writes a scene file (.zws). Items appear in the order in which they are added, and may refer only to earlier ones.
///
///     ZwsWriter file;
///     const ZwsIndex mesh = file.Add(ZwsMesh{.model = model, .surface = EncodeSurfaceCache(surface)});
///     const ZwsIndex body = file.Add(ZwsSimplex{.mass = 1.0f, .collisionMesh = mesh, .displayMesh = mesh});
///     file.Add(ZwsObject{.name = "crate", .simplexes = {body}});
///     Save(file.Finish());
class ZwsWriter {
public:
    ZwsIndex Add(const ZwsMesh& mesh);
    ZwsIndex Add(const ZwsMotionSet& set);
    ZwsIndex Add(const ZwsSimplex& simplex);
    ZwsIndex Add(const ZwsConstraint& constraint);
    ZwsIndex Add(const ZwsController& controller);
    ZwsIndex Add(const ZwsCamera& camera);
    ZwsIndex Add(const ZwsLight& light);
    ZwsIndex Add(const ZwsObject& object);
    ZwsIndex Add(const ZwsSound& sound);
    ZwsIndex Add(const ZwsEffect& effect);
    /// Both kinds of trigger share one numbering, and so do both kinds of action.
    ZwsIndex Add(const ZwsInputTrigger& trigger);
    ZwsIndex Add(const ZwsCollisionTrigger& trigger);
    ZwsIndex Add(const ZwsImpulseAction& action);
    ZwsIndex Add(const ZwsMotionAction& action);
    ZwsIndex Add(const ZwsSchedule& schedule);

    Bytes Finish() const { return out_.Finish(); }

private:
    using Tag = std::uint16_t;

    /// A top-level record whose children `writeChildren` writes; returns its number among those with that tag.
    ZwsIndex WriteItem(Tag tag, const auto& writeChildren);
    void WriteParent(Tag tag, const auto& writeChildren);

    template <class T>
    void Write(Tag tag, const std::optional<T>& value);
    void WriteEach(Tag tag, const std::vector<ZwsIndex>& indices);
    void WriteName(const std::string& name);
    void WriteBlob(Tag tag, const Bytes& blob);

    template <class Entry>
    void WriteBindingList(Tag tag, const std::vector<Entry>& entries);
    void WriteEntry(const ZwsControllerBinding& entry);
    void WriteEntry(const ZwsJointBinding& entry);

    RecordWriter out_;
    std::map<Tag, ZwsIndex> itemCounts_;
};

}  // namespace content
