#include "platform/gfx/effect.h"

#include "platform/gfx/device.h"
#include "platform/gfx/effect_parameters.h"
#include "platform/gfx/gl/program_text.h"
#include "platform/gfx/gl/uniform.h"

namespace gfx {

Effect::Effect() : parameters_(std::make_shared<EffectParameters>()) {}

std::unique_ptr<Effect> Effect::Create(Device& device, ProgramSource source,
                                       const std::vector<std::string>& techniques) {
    std::unique_ptr<Effect> effect(new Effect);
    for (const std::string& name : techniques) {
        source.entryPoint = name;
        const PixelProgramPtr plain = device.CreatePixelProgram(source);
        if (!plain) return nullptr;
        auto technique = std::make_shared<PixelProgram>(*plain);
        technique->parameters = effect->parameters_;
        effect->techniques_[name] = std::move(technique);
    }
    return effect;
}

PixelProgramPtr Effect::Technique(std::string_view name) const {
    const auto found = techniques_.find(name);
    return found == techniques_.end() ? nullptr : found->second;
}

void Effect::SetFloat(std::string_view name, float value) {
    parameters_->Set(name, std::span(&value, 1));
}

void Effect::SetBool(std::string_view name, bool value) {
    SetFloat(name, value ? 1.0f : 0.0f);
}

void Effect::SetArray(std::string_view name, std::span<const Float2> values) {
    parameters_->Set(name, gl::AsFloats(values));
}

void Effect::SetArray(std::string_view name, std::span<const Color> values) {
    parameters_->Set(name, gl::AsFloats(values));
}

}  // namespace gfx
