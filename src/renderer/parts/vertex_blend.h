#pragma once

#include <array>
#include <cstdint>

#include "renderer/parts/vertex_format.h"

/// Constant registers that one matrix of the bone palette takes.
inline constexpr int kRegistersPerPaletteMatrix = 3;

/// The matrices that move one vertex, with the share of each. The weights add up to 1.
struct AgVertexBlend {
    static constexpr int kSlots = 4;

    std::array<float, kSlots> weights{};
    std::array<std::uint8_t, kSlots> matrices{};
};

/// Reads the blend values of a source vertex and adds the weight that they imply.
/// Without packed indices, weight k belongs to matrix k; without blend values, matrix 0 has it all.
AgVertexBlend agReadVertexBlend(const std::uint8_t* vertex, AgVertexFormat format);

/// The length of the palette that the packed indices of these vertices need; 0 for a format without them.
int agCountBlendMatrices(const std::uint8_t* vertices, int count, std::uint32_t stride, AgVertexFormat format);

/// Copies a vertex's position block, converting it when the destination has the palette layout.
void agWritePositionBlock(std::uint8_t* dst, AgVertexFormat dstFormat, const std::uint8_t* src,
                          AgVertexFormat srcFormat);
