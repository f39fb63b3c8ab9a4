#pragma once

#include <cstdint>

#include "media/sound/uvsound_types.h"

/// A node of the tree of volumes and pans. From the root down, volumes multiply and pans add.
///
/// Any thread may use it. The effective values change only in `Update`, which parents must get before their children.
class UvsoundFader {
public:
    enum class FadeState { None, Running, Ended };

    /// Full volume, centred, not paused, no fades. The parent may be null.
    void Reset(const UvsoundFader* parent);
    void Update();

    void SetVolume(float volume);
    /// The effective volume; 0 while paused.
    float GetVolume() const;
    void SetPan(float pan);
    /// The effective pan.
    float GetPan() const;

    void SetPause(bool paused);
    void SetPause(UvsoundFaderPauseMode mode);
    /// This fader or any above it.
    bool IsPaused() const;

    /// From the volume or pan that was last set or reached. A pan fade is always linear.
    void StartVolumeFade(float target, float seconds, UvsoundFadeMode mode);
    void StartPanFade(float target, float seconds, UvsoundFadeMode mode);
    FadeState VolumeFadeState() const;
    FadeState PanFadeState() const;

private:
    /// A value that can be faded. `base` stays while the fade runs, and takes the target when it ends.
    struct Control {
        float base = 0;
        float effective = 0;
        FadeState state = FadeState::None;
        bool curved = false;
        float target = 0;
        float seconds = 0;
        std::uint32_t startTime = 0;  ///< Milliseconds.

        void StartFade(float fadeTarget, float fadeSeconds, UvsoundFadeMode mode);
        float ValueAt(std::uint32_t now);
    };

    static constexpr float kFullVolume = 1;

    bool IsChainPaused() const { return paused_ || (parent_ && parent_->IsChainPaused()); }

    const UvsoundFader* parent_ = nullptr;
    Control volume_{kFullVolume, kFullVolume};
    Control pan_{};
    bool paused_ = false;
};
