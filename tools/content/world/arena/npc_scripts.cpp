#include "content/world/arena/npc_scripts.h"

#include "game/npc/record/npc_record.h"

// A script finds no paths: every straight line between two of its points must be free of fixed things.

namespace content {
namespace {

constexpr float kYes = 1;
constexpr float kNo = -1;

class Script {
public:
    Script& StartAt(float x, float z) { return Add(NpcRecordKind::StartPoint, {x, 2, z}); }
    Script& WalkTo(float x, float z) { return Add(NpcRecordKind::MovePoint, {x, 1, z}); }
    Script& RunTo(float x, float z) { return Add(NpcRecordKind::MovePoint, {x, 1, z}, kYes); }
    Script& Face(float x, float z) { return Add(NpcRecordKind::Turn, Normalized({x, 0, z})); }
    Script& Jump(float x, float z) { return Add(NpcRecordKind::Jump, Normalized({x, 0, z})); }
    Script& Roll() { return Add(NpcRecordKind::Roll); }
    Script& Kick() { return Add(NpcRecordKind::Kick); }
    /// Fetches a ball and throws it.
    Script& Fetch() { return Add(NpcRecordKind::Catch); }
    Script& Throw() { return Add(NpcRecordKind::Release); }
    /// Moves the eye to `offset` from the figure, on the way to the next point.
    Script& Watch(const Vec3& offset) { return Add(NpcRecordKind::Camera, offset); }
    Script& EndDemo() { return Add(NpcRecordKind::EndPoint, {kNo, kYes, 0}); }

    Bytes Write() const { return WriteNpcRecords(records_); }

private:
    Script& Add(NpcRecordKind kind, const Vec3& point = {}, float runs = kNo) {
        NpcRecord& record = records_.emplace_back(NpcRecord{.marker = 1, .point = point, .extra = {runs, 0, 0}});
        record.SetKind(kind);
        return *this;
    }

    std::vector<NpcRecord> records_;
};

}  // namespace

Bytes MakeDemoScript() {
    Script script;
    script.StartAt(0, 5).WalkTo(0, 0).Kick().RunTo(0, -6).Jump(0, -1);
    script.RunTo(6, -3).Roll().RunTo(5, 4).Face(-1, 1).Fetch().Throw();
    script.RunTo(-3, 5).Kick().Face(0, -1).Fetch().Throw();
    script.RunTo(0, 0).Jump(0, 1).WalkTo(0, 5).EndDemo();
    return script.Write();
}

Bytes MakeIdlingScript() {
    return Script().Kick().Fetch().Throw().Roll().Write();
}

}  // namespace content
