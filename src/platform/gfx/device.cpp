#include "platform/gfx/device.h"

#include <algorithm>
#include <utility>

#include "platform/gfx/gl/backend.h"

namespace gfx {
namespace {

bool IsColorTarget(const TexturePtr& texture) {
    return texture && texture->IsTarget() && texture->GetFormat() != Format::D24S8;
}

bool WriteRegisters(std::span<Float4> registers, int first, std::span<const float> values) {
    if (first < 0 || values.size() % 4 != 0 || first + values.size() / 4 > registers.size()) return false;
    for (std::size_t i = 0; i < values.size(); i += 4) std::copy_n(&values[i], 4, registers[first + i / 4].begin());
    return true;
}

}  // namespace

int VertexCount(Primitive primitive, int primitiveCount) {
    if (primitiveCount < 1) return 0;
    switch (primitive) {
        case Primitive::PointList: return primitiveCount;
        case Primitive::LineList: return 2 * primitiveCount;
        case Primitive::LineStrip: return primitiveCount + 1;
        case Primitive::TriangleList: return 3 * primitiveCount;
        case Primitive::TriangleStrip:
        case Primitive::TriangleFan: return primitiveCount + 2;
    }
    return 0;
}

std::unique_ptr<Device> Device::Create(platform::GlSurface& surface, int width, int height, std::string& error) {
    std::unique_ptr<gl::Backend> backend = gl::Backend::Create(surface, error);
    if (!backend) return nullptr;
    std::unique_ptr<Device> device(new Device(std::move(backend)));
    if (device->Reset(width, height)) return device;
    error = "A back buffer of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is not possible.";
    return nullptr;
}

Device::Device(std::unique_ptr<gl::Backend> backend) : backend_(std::move(backend)) {}

Device::~Device() = default;

bool Device::Reset(int width, int height) {
    if (std::max(width, height) > GetCapabilities().maxTextureSize) return false;
    TexturePtr color = Texture::CreateTarget(width, height, Format::A8R8G8B8);
    if (!color) return false;
    backBuffer_ = std::move(color);
    backBufferDepth_ = Texture::CreateTarget(width, height, Format::D24S8);
    state_ = {};
    bindings_ = {};
    inScene_ = false;
    SetRenderTarget(backBuffer_);
    SetDepthTarget(backBufferDepth_);
    return true;
}

const Capabilities& Device::GetCapabilities() const {
    return backend_->GetCapabilities();
}

const std::string& Device::Description() const {
    return backend_->Description();
}

const Statistics& Device::GetStatistics() const {
    return backend_->GetStatistics();
}

const std::string& Device::LastError() const {
    return backend_->LastError();
}

bool Device::BeginScene() {
    if (inScene_) return false;
    inScene_ = backend_->Resume();
    return inScene_;
}

bool Device::EndScene() {
    return std::exchange(inScene_, false);
}

void Device::Present() {
    backend_->Present(*backBuffer_);
}

std::unique_ptr<Fence> Device::InsertFence() {
    return backend_->InsertFence();
}

void Device::Flush() {
    backend_->Flush();
}

bool Device::SetRenderTarget(const TexturePtr& target) {
    if (!IsColorTarget(target)) return false;
    bindings_.renderTarget = target;
    bindings_.viewport = {0, 0, target->Width(), target->Height()};
    state_.scissor.rect = {0, 0, target->Width(), target->Height()};
    return true;
}

bool Device::SetDepthTarget(const TexturePtr& target) {
    if (target && target->GetFormat() != Format::D24S8) return false;
    bindings_.depthTarget = target;
    return true;
}

void Device::Clear(const ClearValues& values) {
    const Viewport& viewport = bindings_.viewport;
    Rect area{viewport.x, viewport.y, viewport.x + viewport.width, viewport.y + viewport.height};
    if (state_.scissor.enabled) {
        const Rect& scissor = state_.scissor.rect;
        area = {std::max(area.left, scissor.left), std::max(area.top, scissor.top), std::min(area.right, scissor.right),
                std::min(area.bottom, scissor.bottom)};
    }
    gl::ClearCall call{.depth = values.depth, .stencil = values.stencil};
    if (values.color) call.color = ToColor(*values.color);
    backend_->Clear(*bindings_.renderTarget, bindings_.depthTarget.get(), area, call);
}

void Device::Fill(const TexturePtr& target, const Color& color) {
    if (!IsColorTarget(target)) return;
    backend_->Clear(*target, nullptr, {0, 0, target->Width(), target->Height()}, {.color = color});
}

Image Device::ReadPixels(const TexturePtr& target) {
    return target && target->IsTarget() ? backend_->ReadPixels(*target) : Image();
}

void Device::SetWorldMatrix(int index, const Matrix& matrix) {
    if (index == 0) state_.world = matrix;
    if (index > 0 && index < kWorldMatrixCount) backend_->EditWorldMatrices()[index] = matrix;
}

void Device::SetTexture(int stage, const TexturePtr& texture) {
    if (stage >= 0 && stage < kStageCount) bindings_.textures[stage] = texture;
}

void Device::SetPalette(const Palette& palette) {
    backend_->SetPalette(palette);
}

VertexProgramPtr Device::CreateVertexProgram(const ProgramSource& source) {
    return backend_->CreateVertexProgram(source);
}

PixelProgramPtr Device::CreatePixelProgram(const ProgramSource& source) {
    return backend_->CreatePixelProgram(source);
}

bool Device::SetVertexConstants(int firstRegister, std::span<const float> values) {
    return WriteRegisters(backend_->EditVertexConstants(), firstRegister, values);
}

bool Device::SetPixelConstants(int firstRegister, std::span<const float> values) {
    return WriteRegisters(backend_->EditPixelConstants(), firstRegister, values);
}

void Device::SetStream(int stream, const BufferPtr& buffer, int offset, int stride) {
    if (stream >= 0 && stream < kStreamCount) bindings_.streams[stream] = {buffer, offset, stride};
}

void Device::Draw(Primitive primitive, int firstVertex, int primitiveCount) {
    backend_->Draw(
        state_, bindings_,
        {.primitive = primitive, .count = VertexCount(primitive, primitiveCount), .firstVertex = firstVertex});
}

void Device::DrawIndexed(Primitive primitive, int baseVertex, int firstIndex, int primitiveCount) {
    backend_->Draw(state_, bindings_,
                   {.primitive = primitive,
                    .count = VertexCount(primitive, primitiveCount),
                    .firstVertex = baseVertex,
                    .firstIndex = firstIndex});
}

void Device::DrawVertices(Primitive primitive, std::span<const std::byte> vertices, int stride,
                          std::span<const std::uint16_t> indices) {
    if (stride < 1 || vertices.empty()) return;
    const std::size_t count = indices.empty() ? vertices.size() / stride : indices.size();
    backend_->Draw(state_, bindings_,
                   {.primitive = primitive,
                    .count = static_cast<int>(count),
                    .vertices = vertices,
                    .stride = stride,
                    .indices = indices});
}

}  // namespace gfx
