#pragma once

#include <cstdint>
#include <optional>

#include "platform/window/keys.h"

namespace platform {

/// Keeps a held key held while the desktop repeats it.
///
/// The X server reports each auto-repeat of a held key as a release and a press with the same timestamp. The toolkit
/// marks the pair as a repeat only when the press already waits behind the release; on a busy machine the press can
/// come a moment later, and the key would be let go for a frame. So a release is held back until the next key event
/// or a deadline that the owner keeps: a press of the same physical key stamped at the same or the next millisecond
/// joins the release into one repeat, and the release is never reported. Anything else reports it first, so no
/// release is lost and the order of keys stays as it was.
class RepeatJoiner {
public:
    struct Stroke {
        std::uint32_t scanCode = 0;
        std::uint32_t time = 0;    ///< The desktop's clock, in milliseconds. It wraps.
        KeyCode key = key::kNone;  ///< The key's code as this stroke names it.

        friend bool operator==(const Stroke&, const Stroke&) = default;
    };

    struct Press {
        std::optional<Stroke> letGo;  ///< A release to report before the press.
        bool repeat = false;          ///< The press continues the key that the held release seemed to let go.
    };

    /// Holds the release back. Gives back the release held before it, to be reported now.
    std::optional<Stroke> OnRelease(const Stroke& release);
    Press OnPress(const Stroke& press);
    /// The deadline has passed, or the keys go elsewhere: gives back the held release, to be reported now.
    std::optional<Stroke> Expire();

    const std::optional<Stroke>& Held() const { return held_; }
    bool Holding() const { return held_.has_value(); }

private:
    std::optional<Stroke> held_;
};

}  // namespace platform
