#pragma once

#include <vector>

#include "platform/window/window.h"

/// The commands of the window's menu bar.
enum MenuId : int {
    kMenuVersion = 107,
    kMenuShadow = 32771,
    kMenuSound = 32772,
    kMenuQuality = 32773,
    kMenuTutorial = 32774,
    kMenuControlHelp = 32775,
    kMenuReverseCamera = 32776,
    kMenuShadowTuning = 32778,
    kMenuAutoDemoTool = 32779,
    kMenuScreenMode = 32783,
    kMenuCameraBehind = 32785,
    kMenuExit = 40006,
};

std::vector<platform::Menu> MainMenu();
