#pragma once

#include "ui2d/draw/yat_sprite.h"

// Sprites that play an animation of an AGS file. Release them before the sets that they were made from.

/// As a phase: the animation's own time runs on, by a hundredth of a frame at each flush.
inline constexpr float kYatFreeRunning = -1.0f;

/// `slotCount` is 1 for a sprite that plays animation 0 of the file, which is loaded anew, or 0 for one that plays
/// nothing. Any other count gives null. A sprite whose file is missing or bad draws nothing.
yatSpritePtr yatMakeAgsSprite(std::string_view agsName, int slotCount, int layer);
/// A new sprite that plays another animation of the same file.
yatSpritePtr yatCopyAgsSprite(const yatSprite* sprite, int animationNumber);
/// The same, in place of `sprite`.
yatSpritePtr yatSwitchAgsAnimation(yatSpritePtr sprite, int animationNumber);

/// Queues the sprite at `position`, in virtual-screen units, at the time `phase` x its last frame.
///
/// With `centred`, half the size that it covered in its last draw is taken off the position. The last of several
/// draws in one frame decides where all of them go. Another kind of sprite is a fatal stop.
bool yatDrawSprite(yatSprite* sprite, gfx::Float2 position, bool centred, float phase);

/// Draws a queued AGS record; for the flush.
void yatDrawAgsRecord(const yatRecord& record);
