#include "core/app/small_stage.h"

#include "content/formats/ags/ags_composer.h"
#include "content/formats/ags/ags_writer.h"
#include "content/formats/model/model_builder.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "physics/scene/scene_files.h"
#include "ui2d/screens/wseq_impl.h"

using namespace content;

namespace {

void AddBox(ZwsWriter& file, ZwsIndex mesh, std::string object, std::string simplex, float mass, const Vec3& at) {
    const ZwsIndex member =
        file.Add(ZwsSimplex{.name = simplex, .mass = mass, .collisionMesh = mesh, .displayMesh = mesh, .position = at});
    file.Add(ZwsObject{.name = object, .simplexes = {member}});
}

Bytes StageFile() {
    ZwsWriter file;
    const ZwsIndex ground = file.Add(BoxItem({80, 1, 80}));
    const ZwsIndex box = file.Add(BoxItem({1, 1, 1}));
    AddBox(file, ground, "", "jimen_1", 0, {0, 0.5f, 0});
    AddBox(file, box, "crate", "moveA", 2, {30, -0.5f, 30});
    AddBox(file, box, "post*fixed*", "move", 2, {34, -0.5f, 30});
    AddBox(file, box, "wall*hangwalk*", "wall", 0, {-34, -0.5f, 30});
    AddBox(file, box, "trap*monster(1.5,2,0.25)*", "trap", 0, {-34, -0.5f, -30});
    return file.Finish();
}

Bytes OneBoxFile(const std::string& name, float side, float mass) {
    ZwsWriter file;
    AddBox(file, file.Add(BoxItem({side, side, side})), name + "_obj", name, mass, {});
    return file.Finish();
}

/// Loose limbs in a row, which is all that the game's tables ask for.
Bytes CharacterFile() {
    ZwsWriter file;
    const ZwsIndex limb = file.Add(BoxItem({0.2f, 0.2f, 0.2f}));
    ModelBuilder skeleton;
    ZwsObject object{.name = "figure", .motionMode = true, .gains = ZwsGains{0, 0, 1, 1}};
    for (const char* name : {"col_body_01", "col_r_hand", "col_l_hand", "col_r_foot", "col_l_foot"}) {
        const Vec3 at{0.5f * static_cast<float>(object.simplexes.size()), 0, 0};
        const auto bone = static_cast<std::uint32_t>(skeleton.AddNode(name, kNoIndex, {.position = at}));
        object.simplexes.push_back(
            file.Add(ZwsSimplex{.name = name, .mass = 0.5f, .collisionMesh = limb, .position = at}));
        object.bones.push_back({object.simplexes.back(), bone});
    }
    const ZwsIndex skin = file.Add(ZwsMesh{.model = skeleton.Write()});
    const ZwsIndex motions =
        file.Add(ZwsMotionSet{.motions = std::vector(18, ZwsMotion{.image = skeleton.Write(), .loopEnd = 30})});
    object.root = file.Add(ZwsSimplex{.name = "skin",
                                      .shape = ZwsShape::None,
                                      .collisionMesh = skin,
                                      .displayMesh = skin,
                                      .motionSet = motions,
                                      .motionIndex = 0});
    object.simplexes.push_back(*object.root);
    file.Add(object);
    return file.Finish();
}

void WriteGauge(const TempDir& installation) {
    VmtFile pictures;
    AgsComposer gauge("gauge", 100);
    gauge.AddPicture(pictures.AddPicture(16, 4, std::vector<gfx::Argb>(16 * 4, 0xFF00FF00)));
    installation.Write("data/image/ags/Gage.AGS", WriteAgs({.animations = {gauge.Animation()}}));
    installation.Write("data/image/ags/Gage.vmt", WriteVmt(pictures));
}

}  // namespace

SmallStageTest::SmallStageTest() {
    const auto write = [this](const std::string& name, ByteSpan bytes) {
        installation.Write("data/media/" + name, bytes);
    };
    write("stage.zws", StageFile());
    write("monolith.zws", OneBoxFile("monolith", 1.8f, 1));
    write("monolith_hahen.zws", OneBoxFile("monolith_", 1, 1));
    write("box.zws", OneBoxFile("box", 100, 0));
    write("char_001.zws", CharacterFile());
    write("monster_001.zws", CharacterFile());
    write("effects.zws", ZwsWriter().Finish());
    write("light.mdx", ModelBuilder().Write());
    WriteGauge(installation);
}

void SmallStageTest::WriteConfig(std::string_view lines) {
    installation.Write("QX/config.ini", "[ZYN DEMO]\n" + std::string(lines));
}

test::RunningGame& SmallStageTest::Start(const test::GameOptions& options) {
    game.emplace(installation.Path(), options);
    DestroyWSeq();
    return *game;
}

void SmallStageTest::StartAndLoad(const test::GameOptions& options) {
    Start(options).Frame().StartLoad(false);
}

testing::AssertionResult SmallStageTest::StartPlaying(const test::GameOptions& options) {
    StartAndLoad(options);
    CNetFrame& network = *GetNetFrame();
    network.StartServers();
    network.Start();
    if (!network.ClientStarted()) network.StartClient();
    if (game->RunUntil([] { return GetNetTagMng()->Count(ID_KEY_DOLL) > 0 && GetNetTagMng()->perfectSync; }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no play began; the game stopped with "
                                       << testing::PrintToString(game->FatalStops());
}
