#pragma once

#include "core/util/byte_reader.h"
#include "core/util/math.h"
#include "physics/scene/items/item_list.h"
#include "physics/scene/items/scene_item.h"

class GsdBank;

/// A bank of short sounds that came with a scene file. Without a running sound system it is silent.
class SeElement final : public SceneItem {
public:
    /// Returns when the bank is ready, driving the file layer and the sound system from this thread until then.
    explicit SeElement(ByteSpan image);
    ~SeElement() override;

    /// Plays one sound of the bank to its end. `position` is in the physics frame.
    void Play(std::uint32_t soundNumber, const Vec3& position, float volume) const;

    GsdBank* GetBank() const { return bank_; }

private:
    Bytes image_;
    GsdBank* bank_ = nullptr;
};

class SeList final : public ItemList<SeElement> {
public:
    SeElement& CreateSe(ByteSpan image);
};
