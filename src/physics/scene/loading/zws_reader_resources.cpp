#include "physics/records/zws_tags.h"
#include "physics/scene/loading/element_builders.h"
#include "physics/scene/loading/zws_reader.h"
#include "physics/scene/scene.h"
#include "physics/surface/surface_cache.h"

using zws_tag::kName;

void ZwsReader::ReadMesh(Records fields) {
    using namespace zws_tag::mesh;
    zframe::ElementBuildParameters_Mesh record;
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: record.name = Text(field); break;
            case kOffset: record.offset = Value<Vec3>(field); break;
            case kScale: record.scale = Value<Vec3>(field); break;
            case kModel: record.modelImage = Blob(field); break;
            case kSurface: record.surfaceImage = Blob(field); break;
            case kModelKind: record.modelKind = Value<ModelKind>(field); break;
        }
    }
    if (!ok_) return;

    MeshElement& mesh = scene_.Meshes().CreateMesh(record.modelImage, record.modelKind);
    const bool kindIsKnown = record.modelKind == ModelKind::Full || record.modelKind == ModelKind::Prebuilt;
    if (kindIsKnown && !record.modelImage.empty()) Require(mesh.GetMeshSet() != nullptr);
    NameIfGiven(mesh, record.name);
    if (!record.surfaceImage.empty()) {
        mesh.surface = std::make_unique<ConvexSurface>();
        Require(ReadSurfaceCache(*mesh.surface, record.surfaceImage));
    }
    mesh.offset = record.offset;
    mesh.scale = record.scale;
}

void ZwsReader::ReadMotionSet(Records fields) {
    MotionSet& set = scene_.MotionSets().CreateMotionSet();
    for (const Record& field : fields) {
        if (field.tag == kName) NameIfGiven(set, Text(field));
        if (field.tag == zws_tag::motion::kRecord) ReadMotion(Children(field), set);
    }
}

void ZwsReader::ReadMotion(Records fields, MotionSet& set) {
    using namespace zws_tag::motion;
    zframe::ElementBuildParameters_Motion record;
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: record.name = Text(field); break;
            case kImage: record.image = Blob(field); break;
            case kLoopStart: record.loopStart = Value<float>(field); break;
            case kLoopEnd: record.loopEnd = Value<float>(field); break;
            case kLoop: record.loop = Flag(field); break;
        }
    }
    if (!ok_) return;

    Motion& motion = set.CreateMotion(record.image, record.loopStart, record.loopEnd);
    Require(record.image.empty() || motion.GetData());
    motion.loop = record.loop;
    NameIfGiven(motion, record.name);
}

void ZwsReader::ReadSe(Records fields) {
    using namespace zws_tag::se;
    zframe::ElementBuildParameters_Se record;
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: record.name = Text(field); break;
            case kBank: record.bankImage = Blob(field); break;
            case kBankSize: record.bankSize = Value<std::uint32_t>(field); break;
        }
    }
    Require(record.bankSize <= record.bankImage.size());
    if (ok_) NameIfGiven(scene_.Sounds().CreateSe(record.bankImage.first(record.bankSize)), record.name);
}

void ZwsReader::ReadSfx(Records fields) {
    using namespace zws_tag::sfx;
    zframe::ElementBuildParameters_Sfx record;
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: record.name = Text(field); break;
            case kMesh: record.mesh = Item(field, scene_.Meshes().Items()); break;
            case kSe: record.se = Item(field, scene_.Sounds().Items()); break;
            case kSoundNumber: record.soundNumber = Value<std::uint32_t>(field); break;
            case kLevel: record.level = Value<float>(field); break;
        }
    }
    if (!ok_) return;

    SfxElement& sfx = scene_.EffectTemplates().CreateSfx();
    NameIfGiven(sfx, record.name);
    sfx.mesh = record.mesh;
    if (!record.se) return;
    sfx.se = record.se;
    sfx.soundNumber = record.soundNumber;
    sfx.level = record.level;
}
