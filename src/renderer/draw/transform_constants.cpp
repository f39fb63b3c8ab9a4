#include "renderer/draw/transform_constants.h"

#include "platform/gfx/transforms.h"
#include "renderer/core/renderer_state.h"
#include "renderer/parts/vertex_blend.h"
#include "renderer/shaders/registers.h"
#include "renderer/shaders/shader_objects.h"

AgTransformConstants::AgTransformConstants(std::span<const Mat4> matrices, const Mat4& extra)
    : matrices_(matrices), extra_(extra) {
    const int blended = agSettings().vertexShaderPath ? 1 : std::min<int>(std::ssize(matrices), gfx::kWorldMatrixCount);
    for (int i = 0; i < blended; ++i) agDevice()->SetWorldMatrix(i, matrices[i]);
}

void AgTransformConstants::agSelectTransforms(const AgMeshPart& part) {
    const bool inObjectSpace = !part.SkinnedThisFrame() && !part.PaletteSkinned();
    if (inObjectSpace_ == inObjectSpace) return;
    inObjectSpace_ = inObjectSpace;

    toWorld_ = inObjectSpace ? matrices_.front() : Mat4::Identity();
    // The fixed vertex stage's own product, so that its passes and the programs' agree on depth to the last bit.
    toClip_ = gfx::ObjectToClip(toWorld_, agState().view, agState().projection).As<Mat4>();
    agDevice()->State().world = toWorld_;
    if (!inObjectSpace) agDevice()->State().vertexBlend = gfx::VertexBlend::Disable;
}

void AgTransformConstants::agUploadClipMatrix() const {
    agUploadMatrix(vertex_register::kClipMatrix, toClip_);
}

void AgTransformConstants::agUploadPalette() const {
    const int count = std::min<int>(std::ssize(matrices_), agMaxPaletteMatrices());
    for (int k = 0; k < count; ++k) {
        const Mat4 columns = Transposed(matrices_[k]);
        agSetVertexConstants(vertex_register::kPalette + kRegistersPerPaletteMatrix * k,
                             std::span(columns.rows).first(kRegistersPerPaletteMatrix));
    }
}

void AgTransformConstants::agUploadWorldMatrix() const {
    agUploadMatrix(vertex_register::kSecondMatrix, toWorld_);
}

void AgTransformConstants::agUploadViewMatrix() const {
    agUploadMatrix(vertex_register::kSecondMatrix, toWorld_ * agState().view);
}

void AgTransformConstants::agUploadExtraMatrix() const {
    agUploadMatrix(vertex_register::kSecondMatrix, ToExtra());
}

void agUploadMatrix(int firstRegister, const Mat4& matrix) {
    const Mat4 columns = Transposed(matrix);
    agSetVertexConstants(firstRegister, columns.rows);
}
