#pragma once

#include <functional>
#include <string>

#include "support/renderer/renderer_fixture.h"
#include "support/temp_dir.h"

namespace test {

/// Starts the renderer on a device without a display, and owns a scene. Only one can exist at a time.
///
/// The camera begins at the origin and looks along +z, with 90 degrees from top to bottom. There is no light, no
/// ambient light and no fog, and the background is black.
class RenderStage {
public:
    struct Options {
        std::uint32_t shaderLevel = kShaderLevelFull;
        bool hdrMode = false;
        int width = 64;
        int height = 64;
    };

    explicit RenderStage(const Options& options);
    ~RenderStage();

    gfx::Device& Device() const { return *device_; }

    /// Writes an image file into the texture path, of `colourAt` the centres of its texels, alpha too.
    void AddTexture(const std::string& name, int edge, const std::function<gfx::Color(float u, float v)>& colourAt);
    void AddTexture(const std::string& name, const gfx::Color& colour);

    static AgMeshSet* AddMeshSet(AgModelImage image);
    AgModel* AddInstance(AgMeshSet* meshSet, const Mat4& placement);
    AgModel* Add(AgModelImage image, const Mat4& placement);

    static void AddDirectionalLight(const Vec3& direction, const Vec3& colour);
    static void AddPointLight(const Vec3& position, float range, const Vec3& colour);

    /// Brings the nodes up to date and clears the target.
    void BeginFrame();
    /// The sky, every instance in the order of its adding, and the stencil shadows.
    void DrawScene();
    void EndFrame();

    /// One frame of `draw`, or of the scene, read back from the current target.
    gfx::Image Render(const std::function<void()>& draw);
    gfx::Image Render();

private:
    OffscreenDevice device_;
    TempDir textures_;
    TestScene scene_;
    std::vector<AgModel*> models_;
};

/// A DDS cube map of half floats.
std::vector<std::uint8_t> CubeMapFile(int edge, const std::function<gfx::Color(const Vec3& direction)>& colourAt);

}  // namespace test
