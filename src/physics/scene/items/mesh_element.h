#pragma once

#include <cstdint>
#include <memory>

#include "core/util/byte_reader.h"
#include "physics/scene/items/item_list.h"
#include "physics/scene/items/scene_item.h"
#include "physics/surface/convex_surface.h"

struct AgMeshSet;

inline constexpr Vec3 kUnitScale{1.0f, 1.0f, 1.0f};

/// The form of a model file. With any other value a mesh has no model.
enum class ModelKind : std::uint32_t { Full = 1, Prebuilt = 2 };

/// A model and its collision surface, shared by the simplexes that use them. It must outlive those.
class MeshElement final : public SceneItem {
public:
    MeshElement(ByteSpan modelImage, ModelKind kind);
    ~MeshElement() override;

    ModelKind GetModelKind() const { return kind_; }
    /// Null if the image was no model of that kind.
    AgMeshSet* GetMeshSet() const { return meshSet_; }
    /// Makes the renderer's model anew, after its image has been changed in place.
    void RebuildMeshSet();

    std::unique_ptr<ConvexSurface> surface;
    /// The point of the model that a simplex puts at its body's origin, in the physics frame.
    Vec3 offset;
    /// Of the drawn model only.
    Vec3 scale = kUnitScale;

private:
    ModelKind kind_;
    AgMeshSet* meshSet_ = nullptr;
};

class MeshList final : public ItemList<MeshElement> {
public:
    MeshElement& CreateMesh(ByteSpan modelImage, ModelKind kind = ModelKind::Full);
};
