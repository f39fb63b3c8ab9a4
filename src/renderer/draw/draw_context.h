#pragma once

#include "renderer/draw/material_binding.h"
#include "renderer/parts/mesh_part.h"
#include "renderer/shaders/shader_set.h"

/// A part while its passes run: chooses the form of their programs, binds its streams and draws it.
/// The part must have its buffers.
class AgDrawContext {
public:
    explicit AgDrawContext(AgMeshPart& part) : part_(part) {}

    AgMeshPart& Part() const { return part_; }
    bool VertexColour() const { return (part_.source->format & vertex_format::kDiffuse) != 0; }
    bool Skinned() const { return part_.PaletteSkinned(); }

    void UseProgram(AgVertexSlot slot) const;
    /// The program that gives each vertex its own colour if it has one, and `colour` otherwise.
    void UseColourProgram(const Vec4& colour) const;
    void UseFixedVertexStage() const;

    /// A set that the part lacks reads as zero.
    void BindCoordinates(int stream, int set) const;
    /// Without the layer, the vertices themselves stand in for coordinates that nothing will use.
    void BindCoordinates(int stream, const AgBoundLayer& layer) const;
    /// Streams 1 to 3 of the bump programs.
    void BindBumpStreams(const AgMaterialBinding& binding) const;

    void Draw() const;

private:
    AgMeshPart& part_;
};

inline AgDrawContext agBeginPartDraw(AgMeshPart& part) {
    return AgDrawContext(part);
}

/// Switches off the indexed blending and the software processing that agPreparePartVertices switched on. The
/// number of blend weights stays: every part sets its own before it is drawn.
void agEndPartDraw(const AgMeshPart& part);
