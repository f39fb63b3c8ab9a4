#pragma once

#include <optional>
#include <string_view>

#include "ui2d/screens/pel_sprite_mng.h"

/// A picture of the program's screens: one slot of `gPelSpriteMng`. One that got no slot is never shown.
class CPelObject {
public:
    virtual ~CPelObject() = default;

    /// Gives the slot.
    int Load(PelObjectId id);
    int GetHandle() const { return handle_; }
    /// Null without a slot.
    PelSpriteSlot* GetSlot() const;

    /// At once.
    virtual void Show();
    /// With a fade.
    virtual void Hide();
    void HideNow();

    /// In client pixels.
    virtual void OnMouseMove(int /*x*/, int /*y*/) {}

    /// The top left of what the named node covered in the last draw, in virtual-screen units.
    std::optional<platform::Point> FindMarker(std::string_view name) const;

protected:
    bool HasSlot() const { return handle_ != CPelSpriteMng::kNoSlot; }

    /// The first node of the animation that `matches`: a node comes before its children, and they before its siblings.
    template <typename Predicate>
    const AgsNode* FindNode(const Predicate& matches) const {
        return HasSlot() ? Search(GetSlot()->Instance(), matches) : nullptr;
    }

private:
    template <typename Predicate>
    static const AgsNode* Search(const AgsNode* node, const Predicate& matches) {
        for (; node; node = node->GetNextSibling()) {
            if (matches(*node)) return node;
            if (const AgsNode* below = Search(node->GetFirstChild(), matches)) return below;
        }
        return nullptr;
    }

    int handle_ = CPelSpriteMng::kNoSlot;
};
