#pragma once

#include "content/paint/canvas.h"

namespace content {

/// The picture behind the title: the player on the sand, facing a row of monoliths.
Canvas PaintTitleScene();

/// The ball that the game is played with.
void PaintBall(Canvas& canvas, Point centre, float radius);

}  // namespace content
