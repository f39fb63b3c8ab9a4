#pragma once

#include <map>
#include <span>

#include "platform/gfx/program.h"
#include "platform/gfx/types.h"

namespace gfx {

class Device;
class EffectParameters;

/// A family of pixel programs in one text that share named parameters.
///
/// Each technique is a function `vec4 Name()` under the conventions of program.h; each parameter is a `uniform`
/// float, bool, vec2 array or vec4 array of the text. A parameter is 0 until it is set, and keeps its value.
class Effect {
public:
    /// Null when one of the techniques does not compile; `Device::LastError` then says why.
    static std::unique_ptr<Effect> Create(Device& device, ProgramSource source,
                                          const std::vector<std::string>& techniques);

    /// The program to give to `Device::SetPixelProgram`; null for an unknown name.
    PixelProgramPtr Technique(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    /// Set the first elements of an array and keep the rest.
    void SetArray(std::string_view name, std::span<const Float2> values);
    void SetArray(std::string_view name, std::span<const Color> values);

private:
    Effect();

    std::shared_ptr<EffectParameters> parameters_;
    std::map<std::string, PixelProgramPtr, std::less<>> techniques_;
};

}  // namespace gfx
