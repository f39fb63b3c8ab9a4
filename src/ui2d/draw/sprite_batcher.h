#pragma once

#include <optional>
#include <vector>

#include "platform/gfx/device.h"
#include "ui2d/draw/sprite_queue.h"

/// Draws the queue. Neighbouring records of one kind, preset and texture go to the device as a single draw.
class SpriteBatcher {
public:
    SpriteBatcher();

    /// Within a scene. It leaves the device in the states of the last record.
    void Draw(gfx::Device& device, const SpriteQueue& queue);

private:
    struct ScreenVertex {
        Vec3 position;
        float rhw;
        gfx::Argb colour;
        gfx::Float2 uv;
    };

    void Add(const yatRecord& record);
    void BeginBatch(const yatRecord& record);
    void AddSlot(std::span<const yatVertex> slot);
    void EndBatch();
    void UsePreset(yatPreset preset);

    gfx::Device* device_ = nullptr;
    std::optional<yatPreset> preset_;   ///< None when even the base states must be set again.
    const yatRecord* batch_ = nullptr;  ///< The first record of the open batch.
    std::vector<ScreenVertex> screenVertices_;
    std::vector<yatVertex> worldVertices_;
    std::vector<std::uint16_t> quadIndices_;
};
