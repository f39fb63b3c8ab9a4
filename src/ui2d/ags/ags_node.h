#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "renderer/vmt/image_quad.h"
#include "ui2d/ags/ags_tracks.h"

class AgsImage;

/// Which quads carry the mark, which makes the renderer filter them linearly.
enum class AgsMarkMode { MirroredLayers = -1, None = 0, All = 1 };

constexpr gfx::Color AgsModulate(const gfx::Color& a, const gfx::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// A node of a playing animation: a nested animation, a group layer, or the instance at the root.
///
/// A node gives its children and its image parts a place, a colour and a time. Matrices are for row
/// vectors. Nodes belong to their AgsObject, whose setters reach all of them.
class AgsNode {
public:
    enum Flag : std::uint32_t {
        kVisible = 1u << 0,
        kMarkMirrored = 1u << 2,
        kMarkAll = 1u << 3,
        kLoop = 1u << 4,
        kMirrorMark = 1u << 21,
        kConvertsTime = 1u << 24,  ///< The time of its contents counts from its start frame.
        kInstance = 1u << 28,
        kStaysActiveWhenClear = 1u << 29,
    };

    AgsNode() = default;
    AgsNode(const AgsNode&) = delete;
    AgsNode& operator=(const AgsNode&) = delete;
    virtual ~AgsNode() = default;

    /// Takes the node out of its tree and forgets its layer.
    virtual void Clear();
    /// Works out the world matrix and the draw colour. The parent must be up to date.
    void Update();
    virtual void Draw() { Submit(); }
    /// Sends the first image part of this node and of each drawn descendant to the resource link.
    void Submit();
    virtual void SetImageResource(ImageHandle image);

    /// Only the low eight bits can be changed.
    virtual void SetFlags(std::uint32_t value, std::uint32_t mask);
    void SetVisible(bool visible) { SetFlags(visible ? kVisible : 0u, kVisible); }
    void SetLoop(bool loop) { SetFlags(loop ? kLoop : 0u, kLoop); }
    virtual void SetMarkMode(AgsMarkMode mode);
    std::uint32_t GetFlags() const { return flags_; }
    bool IsVisible() const { return flags_ & kVisible; }
    bool IsLoop() const { return flags_ & kLoop; }
    bool StaysActiveWhenClear() const { return flags_ & kStaysActiveWhenClear; }
    bool IsMarked(bool mirrorMark) const { return (flags_ & kMarkAll) || (mirrorMark && (flags_ & kMarkMirrored)); }

    virtual void Translate(const Vec3& offset);
    /// Radians about x, then y, then z; like Scale, it applies before what the node already does.
    virtual void Rotate(const Vec3& angles);
    virtual void Scale(const Vec3& factors);
    virtual void SetTranslation(const Vec3& translation);
    virtual Vec3 GetTranslation() const { return local_[3].Xyz(); }
    const Mat4& GetLocalMatrix() const { return local_; }
    void ResetLocalMatrix() { SetLocalMatrix(Mat4::Identity()); }
    const Mat4& GetWorldMatrix() const { return world_; }
    void SetPivot(const Vec3& pivot);
    const Vec3& GetPivot() const { return pivot_; }

    virtual void SetColour(const gfx::Color& colour) { colour_ = colour; }
    virtual gfx::Color GetColour() const { return colour_; }
    /// The node's colour times those of all its ancestors.
    void SetDrawColour(const gfx::Color& colour) { drawColour_ = colour; }
    const gfx::Color& GetDrawColour() const { return drawColour_; }
    QuadBlend GetBlendMode() const { return blendMode_; }

    /// In frames of the animation that holds the node's layer.
    virtual void SetTime(float time);
    float GetTime() const { return time_; }
    /// The time of the node's children and image parts.
    float GetInnerTime() const;
    float GetTimeScale() const { return timeScale_; }
    int GetStartFrame() const { return range_.start; }

    /// Whether the node was there, and not wholly transparent, in the last draw.
    bool IsDrawn() const { return drawn_; }
    bool IsDirty() const { return dirty_; }
    /// What the node and all below it covered in the last draw, in virtual-screen pixels; all 0 for nothing.
    const AgsRect& GetDrawnRect() const { return drawnRect_; }

    /// In code page 932; null for none. The text must outlive the node.
    const char* GetName() const { return name_; }
    void SetName(const char* name) { name_ = name; }
    AgsNode* GetParent() const { return parent_; }
    AgsNode* GetFirstChild() const { return firstChild_; }
    AgsNode* GetNextSibling() const { return nextSibling_; }
    /// Null unless the node plays a nested animation.
    AgsEventTrack* GetEventTrack() { return eventTrack_ ? &*eventTrack_ : nullptr; }

    /// Searches this node, then its later siblings with all below them, then its children.
    /// A `length` other than 0 compares only that many characters.
    AgsNode* FindNode(std::string_view name, bool skipThis = false, std::size_t length = 0);

private:
    friend class AgsBuilder;
    friend class AgsObject;

    void AttachChild(AgsNode& child);
    void Detach();
    void SetLocalMatrix(const Mat4& matrix);
    void ApplyTracks();
    void UpdateWorldMatrix();
    void GatherDrawnRect();
    bool HasName(std::string_view name, std::size_t length) const;

    const char* name_ = nullptr;
    std::uint32_t flags_ = kVisible;
    AgsNode* parent_ = nullptr;
    AgsNode* firstChild_ = nullptr;
    AgsNode* nextSibling_ = nullptr;
    common::HookVector<AgsImage*> images_;

    std::optional<AgsTransformTrack> transformTrack_;
    std::optional<AgsColourTrack> colourTrack_;
    std::optional<AgsPivotTrack> pivotTrack_;
    std::optional<AgsEventTrack> eventTrack_;

    float time_ = -1.0f;
    float timeScale_ = 1.0f;
    AgsFrameRange range_;

    Vec3 pivot_{};
    Mat4 local_ = Mat4::Identity(), world_ = Mat4::Identity();
    gfx::Color colour_{1, 1, 1, 1}, drawColour_{1, 1, 1, 1};
    QuadBlend blendMode_ = QuadBlend::Normal;

    AgsRect drawnRect_;
    bool active_ = false;  ///< Within its frames, under an active parent.
    bool drawn_ = false;
    bool dirty_ = false;  ///< The world matrix, or what lies below, must be worked out again.
};
