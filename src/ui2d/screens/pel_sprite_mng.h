#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/window/events.h"
#include "ui2d/draw/yat_sprite.h"
#include "ui2d/screens/pel_object_id.h"

/// The animations of an interface object's AGS file. They are chosen by these numbers and recognised by their names.
enum class PelAnimation : int { Open = 0, Normal = 1, Close = 2, Push = 3, MouseOver = 4, NotFocus = 5 };

struct PelSpriteSlot {
    static constexpr int kOpaque = 255;

    enum class Kind { Free, Ags, NoSprite };

    struct Flags {
        bool shown = false;
        bool fadingIn = false;
        bool fadingOut = false;
        bool moving = false;
    };

    Kind kind = Kind::Free;
    Flags flags;
    PelObjectId picture = PelObjectId::None;  ///< Decides how the slot is animated and drawn.
    PelObjectId owner = PelObjectId::None;
    platform::Point position;  ///< In virtual-screen units, as is the target.
    platform::Point target;
    int alpha = kOpaque;
    PelAnimation animation = PelAnimation::Normal;
    float time = 0;  ///< Within the animation, 0 to 1.
    yatSpritePtr sprite;

    /// Null when the file or the animation is missing.
    AgsObject* Instance() const { return sprite ? sprite->GetInstance() : nullptr; }
};

/// Moves, fades, animates and draws the sprites of the interface objects. Main thread only.
///
/// A button follows the interface's focus by itself. The fade of an AGS sprite is its opening or closing animation; the
/// slot counts as fading for as long as that plays.
class CPelSpriteMng {
public:
    static constexpr int kSlotCount = 32;
    static constexpr int kNoSlot = -1;

    /// A hidden slot, or `kNoSlot`. Without a file name it has no sprite.
    int Create(std::optional<std::string_view> agsName, PelObjectId picture);
    PelSpriteSlot& GetSlot(int slot) { return slots_.at(static_cast<std::size_t>(slot)); }
    void ReleaseAll() { slots_ = {}; }

    void SetAnimation(int slot, PelAnimation animation);
    void MoveTo(int slot, platform::Point from, platform::Point to);
    void Show(int slot, bool fade);
    void Hide(int slot, bool fade);
    /// Plays the press animation, behind which the sprite is gone.
    void Press(int slot);

    /// Steps and draws every slot.
    void Update(float dt);
    /// Builds every animation anew where it stands; for a new screen scale.
    void ResyncAnimations();

private:
    std::array<PelSpriteSlot, kSlotCount> slots_;
};

inline CPelSpriteMng gPelSpriteMng;
