#pragma once

// What the game's windows are put together from.

#include "ui2d/window/jor_window_manager.h"

CJorWindow::Part* AddShownPart(CJorWindow& window, PartKind kind, int index, JorSize size,
                               std::span<const JorImageRecord> images = {});

/// A run of columns or rows of an image, in texels.
struct TexelBand {
    int start = 0;
    int length = 0;
};

/// Gives the part the nine chips in which three columns and three rows of the image cross.
void SetNinePatch(CJorWindow::Part* part, std::string_view image, const std::array<TexelBand, 3>& columns,
                  const std::array<TexelBand, 3>& rows);
