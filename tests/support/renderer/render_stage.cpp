#include "support/renderer/render_stage.h"

#include "core/util/byte_writer.h"
#include "platform/gfx/texture_fill.h"
#include "renderer/draw/pass_state.h"
#include "renderer/textures/texture_loader.h"
#include "support/gfx/pictures.h"

namespace test {

RenderStage::RenderStage(const Options& options) : device_(options.width, options.height) {
    constexpr float kNear = 0.15f;
    constexpr float kFar = 100;

    agState() = {};
    agSetFrameDefaults();
    agSettings().shaderLevel = options.shaderLevel;
    agDeviceCapabilityFlags().stencilAvailable = true;
    agSetHdrMode(options.hdrMode);
    agSetTexturePath(textures_.Path().string() + "/");
    agInitDeviceObjects(*device_, device_->GetCapabilities());
    agRestoreDeviceObjects();

    agSetProjection(2 * kNear * options.width / options.height, 2 * kNear, kNear, kFar);
}

RenderStage::~RenderStage() {
    agInvalidateDeviceObjects();
    agDeleteDeviceObjects();
}

void RenderStage::AddTexture(const std::string& name, int edge,
                             const std::function<gfx::Color(float u, float v)>& colourAt) {
    gfx::Image image{edge, edge};
    for (int y = 0; y < edge; ++y) {
        for (int x = 0; x < edge; ++x) image.pixels.push_back(colourAt((x + 0.5f) / edge, (y + 0.5f) / edge));
    }
    SavePng(image, textures_ / name, true);
}

void RenderStage::AddTexture(const std::string& name, const gfx::Color& colour) {
    AddTexture(name, 8, [colour](float, float) { return colour; });
}

AgMeshSet* RenderStage::AddMeshSet(AgModelImage image) {
    return agCreateRenderObject5(std::make_shared<AgModelImage>(std::move(image)));
}

AgModel* RenderStage::AddInstance(AgMeshSet* meshSet, const Mat4& placement) {
    AgModel* model = models_.emplace_back(TestScene::Place(meshSet));
    model->node->local = placement;
    return model;
}

AgModel* RenderStage::Add(AgModelImage image, const Mat4& placement) {
    return AddInstance(AddMeshSet(std::move(image)), placement);
}

void RenderStage::AddDirectionalLight(const Vec3& direction, const Vec3& colour) {
    AgLight* light = agCreateLight();
    light->kind = AgLightKind::Directional;
    light->direction = Normalized(direction);
    light->colour = colour;
}

void RenderStage::AddPointLight(const Vec3& position, float range, const Vec3& colour) {
    AgLight* light = agCreateLight();
    agAttachToNode(TestScene::NodeAt(position), light);
    light->kind = AgLightKind::Point;
    light->range = range;
    light->colour = colour;
}

void RenderStage::BeginFrame() {
    agUpdateAllNodes();
    agSetupCameraProjection();
    device_->BeginScene();
    agSetRenderStatePreset();
    agClearFrame();
}

void RenderStage::DrawScene() {
    agDrawMeshSets(AgDrawPass::Sky);
    for (AgModel* model : models_) agDrawInstance(model);
    agRunMeshKind4Pass();
}

void RenderStage::EndFrame() {
    device_->EndScene();
    agResetMeshSetObjects();
}

gfx::Image RenderStage::Render(const std::function<void()>& draw) {
    BeginFrame();
    draw();
    EndFrame();
    return device_->ReadPixels(device_->RenderTarget());
}

gfx::Image RenderStage::Render() {
    return Render([this] { DrawScene(); });
}

std::vector<std::uint8_t> CubeMapFile(int edge, const std::function<gfx::Color(const Vec3& direction)>& colourAt) {
    const gfx::TexturePtr cube = gfx::Texture::CreateCube(edge, 1, gfx::Format::A16B16G16R16F);
    gfx::FillCubeTexture(*cube,
                         [&colourAt](gfx::Float3 direction) { return colourAt(Normalized(direction.As<Vec3>())); });

    constexpr std::size_t kPixelFormatOffset = 76, kCapabilitiesOffset = 108, kHeaderSize = 128;
    constexpr std::uint32_t kSizeAndFormatGiven = 0x1007, kFormatByCode = 4, kComplexTexture = 0x1008,
                            kSixFaces = 0xFE00;
    const auto size = static_cast<std::uint32_t>(edge);
    ByteWriter file;
    file.FixedString("DDS ", 4);
    file.Write(std::array<std::uint32_t, 4>{kHeaderSize - 4, kSizeAndFormatGiven, size, size});
    file.WriteAt(kPixelFormatOffset,
                 std::array<std::uint32_t, 3>{kCapabilitiesOffset - kPixelFormatOffset, kFormatByCode,
                                              static_cast<std::uint32_t>(cube->GetFormat())});
    file.WriteAt(kCapabilitiesOffset, std::array{kComplexTexture, kSixFaces});
    file.PadTo(kHeaderSize);
    for (const gfx::CubeFace face : gfx::kCubeFaces) file.Append(cube->Read(0, face).As<std::uint8_t>());
    return file.Finish();
}

}  // namespace test
