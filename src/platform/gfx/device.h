#pragma once

#include <optional>
#include <ranges>

#include "platform/gfx/buffer.h"
#include "platform/gfx/fence.h"
#include "platform/gfx/image.h"
#include "platform/gfx/program.h"
#include "platform/gfx/render_state.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/vertex_layout.h"

namespace platform {
class GlSurface;
}

namespace gfx {

namespace gl {
class Backend;
}

enum class Primitive { PointList = 1, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan };

/// The vertices (or indices) that `primitiveCount` primitives take.
int VertexCount(Primitive primitive, int primitiveCount);

/// The buffers to clear, each with its value.
struct ClearValues {
    std::optional<Argb> color;
    std::optional<float> depth;
    std::optional<std::uint8_t> stencil;
};

/// The colours of P8 textures.
using Palette = std::array<Argb, 256>;

struct Stream {
    BufferPtr buffer;
    int offset = 0, stride = 0;  ///< In bytes.
};

/// Everything that a draw reads besides the `RenderState`.
struct Bindings {
    TexturePtr renderTarget, depthTarget;
    Viewport viewport;
    VertexLayout layout;
    std::array<Stream, kStreamCount> streams;
    BufferPtr indices;
    std::array<TexturePtr, kStageCount> textures;
    VertexProgramPtr vertexProgram;
    PixelProgramPtr pixelProgram;
};

struct Statistics {
    std::uint64_t draws = 0, presents = 0;
    std::uint64_t programsLinked = 0;  ///< One for each new pairing of a vertex half and a pixel half.
};

/// Draws with OpenGL 3.3, through a fixed pipeline either half of which a program can replace.
///
/// Space is left-handed and clip depth runs from 0 to w. The origin of every target is at the top left, and pixel
/// centres lie on whole numbers: a quad from -0.5 to width - 0.5 maps a texture texel for pixel. State lasts until
/// it is changed. A device belongs to the thread that made it; its textures and buffers do not (see `Resource`).
class Device {
public:
    /// A device with a `width` x `height` back buffer and a D24S8 depth buffer. `surface` must outlive it.
    /// Null, with the reason in `error`, when the surface has no OpenGL 3.3.
    static std::unique_ptr<Device> Create(platform::GlSurface& surface, int width, int height, std::string& error);
    ~Device();

    /// Makes new back and depth buffers and returns every state and binding to its default.
    /// False, with nothing changed, for an impossible size.
    bool Reset(int width, int height);

    const Capabilities& GetCapabilities() const;
    /// The graphics card, as its driver names it.
    const std::string& Description() const;
    const Statistics& GetStatistics() const;
    /// The compiler's report on the latest program that failed.
    const std::string& LastError() const;

    // Frames

    /// False inside a scene. Makes the surface's context current again.
    bool BeginScene();
    /// False outside a scene.
    bool EndScene();
    /// Shows the back buffer, stretched over the surface. The back buffer keeps its picture.
    void Present();
    /// Null when the driver cannot make one.
    std::unique_ptr<Fence> InsertFence();
    /// Starts the driver on what has been drawn so far, without waiting for it. A long run of draws split by
    /// flushes can be processed while the rest is still being recorded; the picture is the same.
    void Flush();

    // Targets

    const TexturePtr& BackBuffer() const { return backBuffer_; }
    const TexturePtr& BackBufferDepth() const { return backBufferDepth_; }

    /// Also sets the viewport and the scissor rectangle to the whole target. The depth target stays.
    /// False, with nothing changed, for anything but a colour target.
    bool SetRenderTarget(const TexturePtr& target);
    /// Null for none. One larger than the colour target serves with its top left part, a smaller one not at all.
    bool SetDepthTarget(const TexturePtr& target);
    void SetViewport(const Viewport& viewport) { bindings_.viewport = viewport; }

    const TexturePtr& RenderTarget() const { return bindings_.renderTarget; }
    const TexturePtr& DepthTarget() const { return bindings_.depthTarget; }
    const Viewport& GetViewport() const { return bindings_.viewport; }

    /// Clears inside the viewport (and the scissor rectangle when it is on), whatever the write masks say.
    void Clear(const ClearValues& values);
    /// Fills the whole of a colour target, bound or not.
    void Fill(const TexturePtr& target, Argb color) { Fill(target, ToColor(color)); }
    void Fill(const TexturePtr& target, const Color& color);
    /// Waits for the drawing and reads a target back; a depth target gives its depths as red.
    Image ReadPixels(const TexturePtr& target);

    // State

    RenderState& State() { return state_; }
    const RenderState& State() const { return state_; }

    /// A matrix of fixed-function vertex blending. Matrix 0 is `State().world`.
    void SetWorldMatrix(int index, const Matrix& matrix);

    void SetTexture(int stage, const TexturePtr& texture);
    const TexturePtr& GetTexture(int stage) const { return bindings_.textures.at(stage); }
    void SetPalette(const Palette& palette);

    // Programs

    /// Null when the source does not compile; see `LastError`.
    VertexProgramPtr CreateVertexProgram(const ProgramSource& source);
    PixelProgramPtr CreatePixelProgram(const ProgramSource& source);

    /// Null for the fixed vertex stage. Pre-transformed vertices skip either.
    void SetVertexProgram(const VertexProgramPtr& program) { bindings_.vertexProgram = program; }
    /// Null for the texture stages.
    void SetPixelProgram(const PixelProgramPtr& program) { bindings_.pixelProgram = program; }
    const VertexProgramPtr& GetVertexProgram() const { return bindings_.vertexProgram; }
    const PixelProgramPtr& GetPixelProgram() const { return bindings_.pixelProgram; }

    /// Four floats for each register. False, with nothing set, when they do not all exist.
    bool SetVertexConstants(int firstRegister, std::span<const float> values);
    bool SetPixelConstants(int firstRegister, std::span<const float> values);

    // Geometry

    /// These two replace each other.
    void SetVertexFormat(VertexFormat format) { bindings_.layout = VertexLayout::FromFormat(format); }
    void SetVertexLayout(const VertexLayout& layout) { bindings_.layout = layout; }

    void SetStream(int stream, const BufferPtr& buffer, int offset, int stride);
    void SetIndices(const BufferPtr& indices) { bindings_.indices = indices; }

    /// From the bound streams. A draw that would read past the end of its positions or indices draws nothing;
    /// any other element that runs out counts as unbound.
    void Draw(Primitive primitive, int firstVertex, int primitiveCount);
    /// `baseVertex` is added to every index.
    void DrawIndexed(Primitive primitive, int baseVertex, int firstIndex, int primitiveCount);

    /// All the vertices given, which stand in for stream 0; with `indices`, all of those.
    void DrawVertices(Primitive primitive, std::span<const std::byte> vertices, int stride,
                      std::span<const std::uint16_t> indices = {});

    template <std::ranges::contiguous_range Vertices>
    void DrawVertices(Primitive primitive, const Vertices& vertices, std::span<const std::uint16_t> indices = {}) {
        constexpr int kStride = sizeof(std::ranges::range_value_t<Vertices>);
        DrawVertices(primitive, std::as_bytes(std::span(vertices)), kStride, indices);
    }

private:
    explicit Device(std::unique_ptr<gl::Backend> backend);

    std::unique_ptr<gl::Backend> backend_;
    TexturePtr backBuffer_, backBufferDepth_;
    RenderState state_;
    Bindings bindings_;
    bool inScene_ = false;
};

}  // namespace gfx
