#pragma once

// The lobby client's pictures. The build paints them into its bitmap resources.

#include <QImage>
#include <string>
#include <utility>
#include <vector>

namespace lobby {

/// "MAINDLG_BG", "LOGINDLG_BG", the four faces of each button ("BTN_STD_UP", "_DN", "_DS", "_MO"), and
/// "PROGRAM_ICON". Lettering is in the application's font.
std::vector<std::pair<std::string, QImage>> PaintLobbyBitmaps();

}  // namespace lobby
