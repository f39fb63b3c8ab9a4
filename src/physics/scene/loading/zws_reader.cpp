#include "physics/scene/loading/zws_reader.h"

#include "physics/records/zws_tags.h"
#include "physics/scene/scene.h"

bool ZwsReader::Read(Records records) {
    for (const Record& item : records) {
        if (ok_) ReadItem(item);
    }
    return ok_;
}

void ZwsReader::ReadItem(const Record& item) {
    using namespace zws_tag::file;
    switch (item.tag) {
        case kMesh: return ReadMesh(Children(item));
        case kMotionSet: return ReadMotionSet(Children(item));
        case kSimplex: return ReadSimplex(Children(item));
        case kConstraint: return ReadConstraint(Children(item));
        case kControllers: return ReadControllers(Children(item));
        case kCamera: return ReadCamera(Children(item));
        case kLight: return ReadLight(Children(item));
        case kObject: return ReadObject(Children(item));
        case kSe: return ReadSe(Children(item));
        case kSfx: return ReadSfx(Children(item));
        case kTriggers: return ReadTriggers(Children(item));
        case kActions: return ReadActions(Children(item));
        case kSchedule: return ReadSchedule(Children(item));
    }
}

ZwsReader::Records ZwsReader::Children(const Record& parent) {
    Require(parent.isParent);
    return parent.children;
}

std::string ZwsReader::Text(const Record& field) {
    ByteReader in(field.value);
    std::string text = in.CString();
    Require(in.Ok());
    return text;
}

ByteSpan ZwsReader::Blob(const Record& field) {
    ByteReader in(field.value);
    in.Skip(sizeof(std::uint32_t));
    const ByteSpan blob = in.Take(in.U32());
    Require(in.Ok());
    return blob;
}

SimplexElement* ZwsReader::Simplex(const Record& field) {
    return Item(field, scene_.Container().Simplexes());
}
