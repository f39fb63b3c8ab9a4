#include "platform/gfx/gl/backend.h"

#include <array>

#include "platform/display/gl_surface.h"
#include "platform/gfx/effect_parameters.h"
#include "platform/gfx/gl/state_uniforms.h"
#include "platform/gfx/gl/sync_fence.h"

namespace gfx::gl {
namespace {

constexpr int kRequiredVersion = 33;

std::string DriverString(GLenum which) {
    const GLubyte* text = glGetString(which);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::unique_ptr<Backend> Backend::Create(platform::GlSurface& surface, std::string& error) {
    auto context = std::make_shared<Context>(surface);
    if (!context->MakeCurrent()) {
        error = "OpenGL 3.3 is required, but no OpenGL context could be made.";
        return nullptr;
    }
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < kRequiredVersion) {
        error = "OpenGL 3.3 is required, but the graphics driver offers " + DriverString(GL_VERSION) + ".";
        return nullptr;
    }
    return std::unique_ptr<Backend>(new Backend(std::move(context)));
}

Backend::Backend(std::shared_ptr<Context> context)
    : context_(std::move(context)), description_(DriverString(GL_RENDERER)) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &capabilities_.maxTextureSize);
    std::array<GLfloat, 2> pointSizes{1, 1};
    glGetFloatv(GL_POINT_SIZE_RANGE, pointSizes.data());
    capabilities_.maxPointSize = pointSizes[1];
    // A driver may want every declared block backed, read or not.
    vertexConstants_.Send();
}

Backend::~Backend() {
    // The members delete their objects, and must do so in this context.
    context_->MakeCurrent();
}

bool Backend::Resume() {
    if (!context_->MakeCurrent()) return false;
    framebuffers_.ForgetBinding();
    resources_.Collect();
    return true;
}

VertexProgramPtr Backend::CreateVertexProgram(const ProgramSource& source) {
    return context_->EnsureCurrent() ? programs_.CreateVertexProgram(source) : nullptr;
}

PixelProgramPtr Backend::CreatePixelProgram(const ProgramSource& source) {
    return context_->EnsureCurrent() ? programs_.CreatePixelProgram(source) : nullptr;
}

void Backend::Draw(const RenderState& state, const Bindings& bindings, const DrawCall& call) {
    if (call.count < 1 || bindings.viewport.width < 1 || bindings.viewport.height < 1) return;
    if (!context_->EnsureCurrent()) return;
    const PipelineKey key = MakePipelineKey(state, bindings, call.primitive);
    LinkedProgram* program = programs_.Use(key, bindings);
    if (!program) return;

    framebuffers_.BindForDrawing(*bindings.renderTarget, bindings.depthTarget.get());
    SetOutputState(state, bindings);
    SetUniforms(*program, key, state, bindings);
    for (int stage = 0; stage < kStageCount; ++stage) {
        if (program->SampledStages() >> stage & 1)
            textures_.Bind(stage, *bindings.textures[stage], state.samplers[stage]);
    }
    if (!vertices_.Draw(call, bindings, program->Attributes())) return;
    ++statistics_.draws;
    // A target's first draw is often the one that covers most of it, such as the ground or a whole-screen quad.
    // Sent at once, it is drawn while the rest are prepared, instead of after them all.
    if (framebuffers_.TakeFirstDraw()) glFlush();
}

void Backend::SetOutputState(const RenderState& state, const Bindings& bindings) {
    Viewport viewport = bindings.viewport;
    if (bindings.layout.IsPretransformed()) {
        viewport.minZ = 0;
        viewport.maxZ = 1;
    }
    output_.SetViewport(viewport);
    output_.SetScissor(state.scissor);
    output_.SetCull(state.cull);
    output_.SetDepth(state.depth);
    output_.SetStencil(state.stencil);
    output_.SetBlend(state.blend);
}

void Backend::SetUniforms(LinkedProgram& program, const PipelineKey& key, const RenderState& state,
                          const Bindings& bindings) {
    SetStateUniforms(program.uniforms, key, state, bindings.viewport);
    if (key.vertexProgram) vertexConstants_.Send();
    if (key.fixedVertex.blendMatrices > 0) {
        if (worldMatrices_.Elements()[0] != state.world) worldMatrices_.Edit()[0] = state.world;
        worldMatrices_.Send();
    }
    if (!key.pixelProgram) return;
    program.uniforms.pixelConstants.Set(AsFloats(std::span(pixelConstants_)));
    if (const auto& parameters = bindings.pixelProgram->parameters) {
        for (auto& [name, uniform] : program.parameters) uniform.Assign(parameters->Get(name));
    }
}

void Backend::Clear(Texture& color, Texture* depth, const Rect& area, const ClearCall& values) {
    if (!context_->EnsureCurrent()) return;
    framebuffers_.BindForDrawing(color, depth);
    output_.SetScissor({.enabled = area != Rect{0, 0, color.Width(), color.Height()}, .rect = area});
    GLbitfield buffers = 0;
    if (values.color) {
        glClearColor(values.color->r, values.color->g, values.color->b, values.color->a);
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    // OpenGL's clears obey the write masks, which the default states leave open.
    if (values.depth) {
        output_.SetDepth({});
        glClearDepth(*values.depth);
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    if (values.stencil) {
        output_.SetStencil({});
        glClearStencil(*values.stencil);
        buffers |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(buffers);
}

Image Backend::ReadPixels(Texture& target) {
    return context_->EnsureCurrent() ? framebuffers_.Read(target) : Image();
}

void Backend::Present(Texture& backBuffer) {
    if (!Resume()) return;
    platform::GlSurface& surface = context_->Surface();
    const auto [width, height] = surface.Size();
    output_.SetScissor({});
    framebuffers_.CopyUpright(backBuffer, surface.DefaultFramebuffer(), width, height);
    surface.SwapBuffers();
    ++statistics_.presents;
}

std::unique_ptr<Fence> Backend::InsertFence() {
    if (!context_->EnsureCurrent()) return nullptr;
    const GLsync sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    return sync ? std::make_unique<SyncFence>(context_, sync) : nullptr;
}

void Backend::Flush() {
    if (context_->EnsureCurrent()) glFlush();
}

}  // namespace gfx::gl
