#pragma once

#include "content/formats/model/model_builder.h"
#include "renderer/core/frame.h"
#include "renderer/core/render_states.h"
#include "renderer/objects/factory.h"
#include "renderer/textures/texture_manager.h"
#include "support/gfx/offscreen_device.h"

namespace test {

/// Render objects that last as long as one test. Needs no device.
class TestScene {
public:
    TestScene() = default;
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;

    ~TestScene() {
        AgRenderLists& lists = agRenderLists();
        DestroyAll(lists.instances, agDestroyModelObject);
        DestroyAll(lists.lights, agDestroyLight);
        DestroyAll(lists.cameras, agDestroyCamera);
        DestroyAll(lists.rootNodes, agDestroyNode);
        DestroyAll(lists.meshSets, agDestroyRenderObject5);
        agImageMan_Clear();
    }

    static AgNode* NodeAt(const Vec3& position) {
        AgNode* node = agCreateNode();
        node->local = node->world = Mat4::Translation(position);
        return node;
    }

    /// A new instance on a node of its own, with its world matrices up to date.
    static AgModel* Place(AgMeshSet* meshSet, const Vec3& position = {}) {
        AgModel* model = agCreateModelObject(meshSet);
        agAttachToNode(NodeAt(position), model);
        agUpdateNodeTransform(model->node);
        return model;
    }

    /// The same by way of the model's file.
    static AgModel* Place(const content::ModelBuilder& model, const Vec3& position = {}) {
        return Place(agCreateRenderObject5(model.Write()), position);
    }

private:
    template <typename Object>
    static void DestroyAll(AgList<Object>& list, void (*destroy)(Object*&)) {
        while (!list.empty()) {
            Object* newest = list.front();
            destroy(newest);
        }
    }
};

/// The renderer in its default state on a 64 x 64 device, inside a scene.
class RendererTest : public DeviceTest {
protected:
    RendererTest() {
        agState() = {};
        agSetFrameDefaults();
        agDeviceCapabilityFlags().stencilAvailable = true;
        agInitDeviceObjects(device, device.GetCapabilities());
        EXPECT_TRUE(agRestoreDeviceObjects()) << device.LastError();
        device.BeginScene();
        agSetRenderStatePreset();
        agClearFrame();
    }

    ~RendererTest() override {
        agInvalidateDeviceObjects();
        agDeleteDeviceObjects();
    }

    TestScene scene;
};

}  // namespace test
