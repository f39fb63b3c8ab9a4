#pragma once

#include <vector>

#include "core/util/allocator.h"
#include "ui2d/ags/ags_data.h"
#include "ui2d/ags/ags_image.h"
#include "ui2d/ags/ags_node.h"

/// Plays one animation of an AGS file on the screen.
///
/// Its owner places it in virtual-screen units; the instance applies the screen scale itself.
/// Everything it needs is allocated when it is bound.
class AgsObject final : public AgsNode, public common::HookAllocated {
public:
    static constexpr int kNoLabel = 0xFF;

    AgsObject() { flags_ |= kInstance; }

    /// Starts the animation at time 0. False, with nothing changed, when there is none such or it has no layers.
    bool Bind(const AgsData& data, int animationNumber);
    void Clear() override;
    /// Null unless bound.
    const AgsAnimation* GetAnimation() const { return animation_; }

    /// Evaluate, then SubmitQuads.
    void Draw() override;
    /// Works out every quad and every node's drawn rectangle for the current time.
    void Evaluate();
    void SubmitQuads();
    const common::HookVector<ImageQuad>& GetQuads() const { return quads_; }

    void SetImageResource(ImageHandle image) override;
    ImageHandle GetImageResource() const;
    void SetFlags(std::uint32_t value, std::uint32_t mask) override;
    void SetMarkMode(AgsMarkMode mode) override;

    /// z is a depth from 0 to 1.
    void SetPosition(const Vec3& position) { Change(position_, position); }
    const Vec3& GetPosition() const { return position_; }
    void Move(const Vec3& offset) { SetPosition(position_ + offset); }
    /// Radians about x, then y, then z.
    void SetRotation(const Vec3& angles) { Change(rotation_, angles); }
    const Vec3& GetRotation() const { return rotation_; }
    void Turn(const Vec3& angles) { SetRotation(rotation_ + angles); }
    void SetScale(const Vec3& factors) { Change(scale_, factors); }
    const Vec3& GetScale() const { return scale_; }
    /// An alpha of 0 hides the instance.
    void SetColour(const gfx::Color& colour) override { Change(objectColour_, colour); }
    gfx::Color GetColour() const override { return objectColour_; }

    void Translate(const Vec3& offset) override { Move(offset); }
    void Rotate(const Vec3& angles) override { Turn(angles); }
    void Scale(const Vec3& factors) override { SetScale(factors); }
    void SetTranslation(const Vec3& translation) override { SetPosition(translation); }
    Vec3 GetTranslation() const override { return position_; }

    /// In frames. A looping instance wraps the time into [0, frame count).
    void SetTime(float time) override;
    void AddTime(float frames) { SetTime(GetTime() + frames); }
    /// 0 unless bound.
    float GetLastFrame() const;

    int GetLabelCount() const;
    /// -1 for a label that is not there.
    int GetLabelEnd(int label) const;
    bool SelectLabels(int first, int last);
    int GetFirstLabel() const { return firstLabel_; }
    int GetLastLabel() const { return lastLabel_; }
    /// The selected label that the time lies in, or kNoLabel.
    int GetCurrentLabel() const;

private:
    friend class AgsBuilder;

    template <typename Value>
    void Change(Value& field, const Value& value) {
        dirty_ |= field != value;
        field = value;
    }

    float WrapTime(float time) const;
    void PlaceOnScreen();
    bool IsOutsideClip() const;

    const AgsAnimation* animation_ = nullptr;
    common::HookVector<AgsNode> nodes_;  ///< Parents before their children.
    common::HookVector<AgsImage> parts_;
    common::HookVector<ImageQuad> quads_;  ///< From back to front.

    Vec3 origin_{}, position_{}, rotation_{};
    Vec3 scale_{1, 1, 1};
    gfx::Color objectColour_{1, 1, 1, 1};
    AgsPoint screenScale_{1, 1};  ///< That of the last draw.
    int firstLabel_ = 0, lastLabel_ = 0;
};
