#pragma once

#include <unordered_map>

#include "platform/gfx/gl/linked_program.h"
#include "platform/gfx/gl/pipeline_key.h"
#include "platform/gfx/gl/program_text.h"

namespace gfx::gl {

/// Links a program the first time its key is drawn with, and keeps it for the life of the device.
class ProgramCache {
public:
    explicit ProgramCache(Statistics& statistics) : statistics_(statistics) {}

    /// These try the source out, and give null when it is faulty.
    VertexProgramPtr CreateVertexProgram(const ProgramSource& source);
    PixelProgramPtr CreatePixelProgram(const ProgramSource& source);

    /// Puts the program for `key` in use; null when it does not link.
    LinkedProgram* Use(const PipelineKey& key, const Bindings& bindings);

    const std::string& LastError() const { return lastError_; }

private:
    LinkedProgram* Use(const PipelineKey& key, const ProgramText* vertex, const ProgramText* pixel);
    LinkedProgram* Try(const PipelineKey& key, const ProgramText* vertex, const ProgramText* pixel,
                       const ProgramSource& source);

    Statistics& statistics_;
    /// Failures are kept as null, so that they are not compiled again at every draw.
    std::unordered_map<PipelineKey, std::unique_ptr<LinkedProgram>, PipelineKey::Hash> programs_;
    PipelineKey currentKey_;
    LinkedProgram* current_ = nullptr;
    std::string lastError_;
};

}  // namespace gfx::gl
