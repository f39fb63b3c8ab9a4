#pragma once

// What a networked game shows until all its players are there.

/// Asks for patience, and after two minutes warns that the others may never come.
void DrawWaitingText(double secondsWaited);

/// On the host: a mark for each awaited player, filled for those who have come.
void DrawJoiningPanel(int awaited, int arrived);
