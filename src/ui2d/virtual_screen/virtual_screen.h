#pragma once

#include "platform/gfx/types.h"

// Animations, digits and the loading picture are laid out for a virtual screen, and two factors turn its
// units into pixels of the client area. Windows and text are not scaled. Main thread only.

inline constexpr float kVirtualScreenWidth = 800.0f;
inline constexpr float kVirtualScreenHeight = 600.0f;

/// Client width / 800 and client height / 600; 1 until the frame sets them.
float GetScreenScaleX();
float GetScreenScaleY();
float SetScreenScaleX(float scale);
float SetScreenScaleY(float scale);
/// For callers that read the factors in place.
const float* GetScreenScaleXAddress();
const float* GetScreenScaleYAddress();

/// Animations that lie more than 64 pixels outside this rectangle are not drawn. All zeros, as at the
/// start, switch the clipping off. Returns true.
bool SetClipRect(int x, int y, int width, int height);
bool IsRectOutsideClip(int x, int y, int width, int height);
bool IsBoxOutsideClip(gfx::Float2 first, gfx::Float2 second);

/// Toward zero. A value far beyond any screen, or not a number, gives a pixel that is merely far away.
int TruncateToPixel(float coordinate);
