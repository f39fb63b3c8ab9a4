#pragma once

#include "platform/gfx/gl/context.h"
#include "platform/gfx/gl/framebuffers.h"
#include "platform/gfx/gl/output_state.h"
#include "platform/gfx/gl/program_cache.h"
#include "platform/gfx/gl/texture_units.h"
#include "platform/gfx/gl/uniform_block.h"
#include "platform/gfx/gl/vertex_input.h"

namespace gfx::gl {

/// `ClearValues` with a colour that a floating-point target takes unclamped.
struct ClearCall {
    std::optional<Color> color;
    std::optional<float> depth;
    std::optional<std::uint8_t> stencil;
};

/// The OpenGL side of `Device`: brings the context in line with the device's state whenever something is drawn.
class Backend {
public:
    /// Null, with the reason in `error`, when the surface has no OpenGL 3.3.
    static std::unique_ptr<Backend> Create(platform::GlSurface& surface, std::string& error);
    ~Backend();

    const Capabilities& GetCapabilities() const { return capabilities_; }
    const std::string& Description() const { return description_; }
    const Statistics& GetStatistics() const { return statistics_; }
    const std::string& LastError() const { return programs_.LastError(); }

    /// Takes the context back after other code has had the thread, and frees what has been dropped.
    bool Resume();

    VertexProgramPtr CreateVertexProgram(const ProgramSource& source);
    PixelProgramPtr CreatePixelProgram(const ProgramSource& source);

    std::span<Float4> EditVertexConstants() { return vertexConstants_.Edit(); }
    std::span<Float4> EditPixelConstants() { return pixelConstants_; }
    std::span<Matrix> EditWorldMatrices() { return worldMatrices_.Edit(); }
    void SetPalette(const Palette& palette) { resources_.SetPalette(palette); }

    void Draw(const RenderState& state, const Bindings& bindings, const DrawCall& call);
    void Clear(Texture& color, Texture* depth, const Rect& area, const ClearCall& values);
    Image ReadPixels(Texture& target);
    void Present(Texture& backBuffer);
    std::unique_ptr<Fence> InsertFence();
    void Flush();

private:
    explicit Backend(std::shared_ptr<Context> context);

    void SetOutputState(const RenderState& state, const Bindings& bindings);
    void SetUniforms(LinkedProgram& program, const PipelineKey& key, const RenderState& state,
                     const Bindings& bindings);

    std::shared_ptr<Context> context_;
    Capabilities capabilities_;
    std::string description_;
    Statistics statistics_;

    ResourceCache resources_;
    ProgramCache programs_{statistics_};
    Framebuffers framebuffers_{resources_};
    TextureUnits textures_{resources_};
    VertexInput vertices_{resources_};
    OutputState output_;

    UniformBlock<Float4, kVertexConstantCount> vertexConstants_{kVertexConstantsBinding};
    UniformBlock<Matrix, kWorldMatrixCount> worldMatrices_{kWorldMatricesBinding};
    std::array<Float4, kPixelConstantCount> pixelConstants_{};
};

}  // namespace gfx::gl
