#pragma once

#include "renderer/core/renderer_state.h"
#include "renderer/objects/model_instance.h"

/// The renderer's share of the device's life and of each frame.
///
/// Device: init, restore, then frames, with invalidate and restore around every reset; invalidate, delete.
/// Frame: agUpdateAllNodes, agSetupCameraProjection, begin scene, agSetRenderStatePreset, agClearFrame, the sky pass,
/// the instances, agRunMeshKind4Pass, agUpdateAllInstances, end scene, agResetMeshSetObjects, 2D, agPresent.

/// Returns the settings and the pass state to their defaults. Comes before everything else.
void agSetFrameDefaults();
/// The renderer has nothing to do at this point of the start-up.
inline void agOneTimeInit() {}

/// `device` must last until agDeleteDeviceObjects.
bool agInitDeviceObjects(gfx::Device& device, const gfx::Capabilities& caps);
/// False when the built-in programs cannot be made.
bool agRestoreDeviceObjects();
void agInvalidateDeviceObjects();
void agDeleteDeviceObjects();

/// Takes the view, and for a model's camera the projection too, from the active camera.
void agSetupCameraProjection();

/// Clears colour, depth and stencil. Nothing is cleared while no depth buffer is bound.
void agClearFrame();

/// Draws the instances of every mesh set that belong to `pass`; the sky pass draws the sky maps first.
void agDrawMeshSets(AgDrawPass pass);

/// The stencil shadows, when the settings ask for them.
void agRunMeshKind4Pass();

/// Forgets what was hidden, skinned and morphed for this frame.
void agResetMeshSetObjects();

/// Measures the frame time and shows the back buffer.
void agPresent();
