#include "support/play/game_objects.h"

#include <algorithm>

#include "physics/game/members.h"
#include "physics/game/object_operations.h"

namespace test {

CNetTag& Player() {
    return *AllOfKind(model_kind::kPlayer).at(0);
}

std::vector<CNetTag*> AllOfKind(std::int32_t modelKind) {
    std::vector<CNetTag*> found;
    for (const eIdKey kind : {ID_KEY_DOLL, ID_KEY_OBSTACLE}) {
        std::ranges::copy_if(GetNetTagMng()->Tags(kind), std::back_inserter(found),
                             [&](const CNetTag* tag) { return tag->record.modelKind == modelKind; });
    }
    return found;
}

std::vector<CNetTag*> StageObjects(std::string_view name) {
    std::vector<CNetTag*> found = AllOfKind(model_kind::kStageObject);
    std::erase_if(found, [&](const CNetTag* tag) { return !tag->GetObject()->GetName().starts_with(name); });
    return found;
}

ZynBody& MainBody(const CNetTag& tag) {
    return *GetFirstBody(*tag.GetObject());
}

Vec3 Facing(const CNetTag& character) {
    return Normalized(Level(-GetBodyRotationByMode(MainBody(character)).Column(2)));
}

int Life(const CNetTag& character) {
    return character.record.currentParams.life;
}

void Put(const CNetTag& tag, const Vec3& place, const Vec3& velocity) {
    MoveObjectTo(*tag.GetObject(), MainBody(tag), place);
    ForEachBody(*tag.GetObject(), [&](ZynBody& body) {
        body.SetLinearVel(velocity);
        body.SetAngularVel({});
        body.WakeGroup();
    });
}

}  // namespace test
