#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "renderer/core/renderer_state.h"
#include "renderer/model/model_image.h"
#include "renderer/objects/model_instance.h"
#include "renderer/objects/render_lists.h"
#include "renderer/parts/mesh_part.h"
#include "renderer/textures/model_textures.h"

/// The drawable form of one model file: vertices, buffers and textures, shared by all its instances.
struct AgMeshSet {
    static constexpr std::size_t kImageSlots = 5;

    std::shared_ptr<AgModelImage> image;
    /// A pass over the mesh sets draws the instances with the image in slot 0.
    std::array<std::shared_ptr<AgModelImage>, kImageSlots> imageSlots;
    AgList<AgModel> instances;
    bool inUse = false;    ///< Set at creation and cleared after every frame.
    bool retired = false;  ///< Destroyed by its owner, and kept only until its last instance goes.
    std::uint32_t shaderLevel = kShaderLevelFull;  ///< The most that its instances are drawn with.

    std::vector<AgMeshSourceTable> builtSourceTables;
    std::span<const AgMeshSourceTable> sourceTables;  ///< One for each mesh: those above, or a prebuilt image's.
    std::vector<AgMeshPartTable> partTables;          ///< Empty when every instance needs its own.
    AgModelTextures textures;
};

/// The factory's steps; see agCreateRenderObject5.
void agBuildMeshSet(AgMeshSet* meshSet, std::shared_ptr<AgModelImage> image);
void agDestroyMeshSet(AgMeshSet* meshSet);

/// False, making none, when a mesh morphs or has more bones than the device can blend.
bool agCreateMeshSetPartTables(AgMeshSet* meshSet);
/// Instances point into the tables, so none may remain.
void agFreeMeshSetPartTables(AgMeshSet* meshSet);

/// Loads the textures of the image's materials, unless they are loaded. Building does so when there is a device, by
/// the names in the image.
void agLoadMeshSetTextures(AgMeshSet* meshSet, const AgModelTextureSource& source = {});
/// Asks for them anew under the current settings, and then lets go of the old ones. The layers stay as they are.
void agReloadMeshSetTextures(AgMeshSet* meshSet);
/// The same from another source.
void agReloadMeshSetTextures(AgMeshSet* meshSet, const AgModelTextureSource& source);
void agReleaseMeshSetTextures(AgMeshSet* meshSet);
/// Frees the image files that its textures keep in memory, and keeps the textures.
void agFreeMeshSetTextureCopies(AgMeshSet* meshSet);

void agClearMeshSetImageSlot(AgMeshSet* meshSet, std::size_t slot);

/// The device buffers of the mesh set's own part tables. False at the first that cannot be made.
bool agRestoreMeshSetParts(AgMeshSet* meshSet);
void agReleaseMeshSetParts(AgMeshSet* meshSet);
/// The same together with those of its instances.
void agValidateChildren(AgMeshSet* meshSet);
void agInvalidateMeshSet(AgMeshSet* meshSet);

void agDrawMeshSetGroup(AgMeshSet* meshSet, AgDrawPass pass);
