#include "renderer/draw/draw_context.h"

#include "renderer/core/renderer_state.h"
#include "renderer/shaders/registers.h"

using namespace vertex_format;

void AgDrawContext::UseProgram(AgVertexSlot slot) const {
    agSetVertexProgram(&agShaderSet().VertexProgram(slot, Skinned()));
}

void AgDrawContext::UseColourProgram(const Vec4& colour) const {
    UseProgram(VertexColour() ? AgVertexSlot::VertexColour : AgVertexSlot::Colour);
    agSetVertexConstant(vertex_register::kColour, colour);
}

void AgDrawContext::UseFixedVertexStage() const {
    agSetVertexProgram(nullptr);
    agSetVertexFormat(part_.format);
}

void AgDrawContext::BindCoordinates(int stream, int set) const {
    agDevice()->SetStream(stream, part_.texCoordStream[set], 0, kTexCoordSize);
}

void AgDrawContext::BindCoordinates(int stream, const AgBoundLayer& layer) const {
    if (layer) {
        BindCoordinates(stream, layer.layer->Set());
    } else {
        agDevice()->SetStream(stream, part_.vertexBuffer, 0, kTexCoordSize);
    }
}

void AgDrawContext::BindBumpStreams(const AgMaterialBinding& binding) const {
    agDevice()->SetStream(1, part_.tangentStream, 0, kTangentFrameSize);
    BindCoordinates(2, binding.bump);
    BindCoordinates(3, binding.base);
}

void AgDrawContext::Draw() const {
    gfx::Device& device = *agDevice();
    device.SetStream(0, part_.vertexBuffer, 0, static_cast<int>(part_.stride));
    device.SetIndices(part_.indexBuffer);
    device.DrawIndexed(gfx::Primitive::TriangleList, 0, 0, part_.indexCount / 3);
}

void agEndPartDraw(const AgMeshPart& part) {
    if (part.SkinnedThisFrame()) return;
    if (part.format & kPackedIndices) {
        agDevice()->State().indexedVertexBlend = false;
        agSetSoftwareVertexProcessing(false);
    }
    if (PositionType(part.format) == kPositionBlend3) agSetSoftwareVertexProcessing(false);
}
