#include "platform/gfx/gl/program_cache.h"

#include "platform/gfx/gl/shader_generator.h"

namespace gfx::gl {

VertexProgramPtr ProgramCache::CreateVertexProgram(const ProgramSource& source) {
    const auto program = std::make_shared<VertexProgram>(VertexProgram{JoinSource(source)});
    return Try({.vertexProgram = program->id}, program.get(), nullptr, source) ? program : nullptr;
}

PixelProgramPtr ProgramCache::CreatePixelProgram(const ProgramSource& source) {
    const auto program = std::make_shared<PixelProgram>(PixelProgram{JoinSource(source)});
    // Offered a texture at every stage, the linker tells which of them the program samples.
    PipelineKey key{.pixelProgram = program->id};
    key.textures.fill(TextureKind::Flat);
    key.fixedVertex = {.pretransformed = true, .hasDiffuse = true, .hasSpecular = true};
    key.fixedVertex.coords.fill({.used = true});
    const LinkedProgram* linked = Try(key, nullptr, program.get(), source);
    if (!linked) return nullptr;
    program->sampledStages = linked->SampledStages();
    return program;
}

LinkedProgram* ProgramCache::Use(const PipelineKey& key, const Bindings& bindings) {
    return Use(key, key.vertexProgram ? bindings.vertexProgram.get() : nullptr, bindings.pixelProgram.get());
}

LinkedProgram* ProgramCache::Use(const PipelineKey& key, const ProgramText* vertex, const ProgramText* pixel) {
    if (current_ && key == currentKey_) return current_;
    const auto [entry, isNew] = programs_.try_emplace(key);
    if (isNew) {
        entry->second =
            LinkedProgram::Link(GenerateVertexShader(key, vertex), GeneratePixelShader(key, pixel), lastError_);
        ++statistics_.programsLinked;
    }
    currentKey_ = key;
    current_ = entry->second.get();
    if (current_) current_->Use();
    return current_;
}

LinkedProgram* ProgramCache::Try(const PipelineKey& key, const ProgramText* vertex, const ProgramText* pixel,
                                 const ProgramSource& source) {
    LinkedProgram* linked = Use(key, vertex, pixel);
    if (!linked) {
        programs_.erase(key);
        lastError_ = source.name + " (" + source.entryPoint + "): " + lastError_;
    }
    return linked;
}

}  // namespace gfx::gl
