#include "content/world/world_files.h"

#include "content/world/arena/effects.h"
#include "content/world/arena/monolith.h"
#include "content/world/arena/npc_scripts.h"
#include "content/world/arena/probes.h"
#include "content/world/arena/stage.h"
#include "content/world/arena/textures.h"
#include "content/world/figures/figure.h"

namespace content {

std::map<std::string, Bytes> MakeWorldFiles() {
    std::map<std::string, Bytes> files = {
        {"media/stage.zws", MakeStage()},
        {"media/char_001.zws", WriteFigure(Athlete())},
        {"media/monster_001.zws", WriteFigure(Brute())},
        {"media/monolith.zws", MakeMonolith()},
        {"media/monolith_hahen.zws", MakeMonolithFragments()},
        {"media/box.zws", MakeViewSensor()},
        {"media/sphere.mds", MakeCameraSphere()},
        {"media/effects.zws", MakeEffects()},
        {"media/autodemo.npc", MakeDemoScript()},
        {"media/action01.npc", MakeIdlingScript()},
    };
    for (const auto& [name, picture] : PaintWorldTextures()) files["media/texture/" + name] = picture.Tga();
    return files;
}

}  // namespace content
