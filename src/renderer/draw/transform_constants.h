#pragma once

#include <optional>
#include <span>

#include "core/util/math.h"
#include "renderer/parts/mesh_part.h"

/// The matrices of one list of parts, and their way into the vertex constants. There must be a device.
///
/// A rigid part's vertices reach the programs in object space, a skinned part's in world space.
class AgTransformConstants {
public:
    /// `matrices` is the bone palette or the one world matrix, and must outlive this.
    /// `extra` leads from the world to a projector's clip space.
    explicit AgTransformConstants(std::span<const Mat4> matrices, const Mat4& extra = Mat4::Identity());

    /// Takes the space of a part whose vertices are prepared, and sets the device's world matrix to match.
    void agSelectTransforms(const AgMeshPart& part);

    bool InObjectSpace() const { return inObjectSpace_.value_or(true); }
    /// From the selected part's space to the world.
    const Mat4& ToWorld() const { return toWorld_; }
    Mat4 ToExtra() const { return toWorld_ * extra_; }

    void agUploadClipMatrix() const;
    void agUploadPalette() const;
    // Each of these fills the second matrix.
    void agUploadWorldMatrix() const;
    void agUploadViewMatrix() const;
    void agUploadExtraMatrix() const;

private:
    std::span<const Mat4> matrices_;
    Mat4 extra_;
    std::optional<bool> inObjectSpace_;
    Mat4 toWorld_ = Mat4::Identity();
    Mat4 toClip_;
};

/// Puts a matrix into the four registers from `firstRegister` on.
void agUploadMatrix(int firstRegister, const Mat4& matrix);
