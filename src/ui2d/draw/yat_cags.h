#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "renderer/vmt/vmt_resource.h"
#include "ui2d/ags/ags_object.h"

/// The loaded AGS files, each with its images, and the renderer objects that draw them. Main thread only.
class yatCAGS : public common::HookAllocated {
public:
    static constexpr std::size_t kMaxSets = 1000;

    /// The resource link must exist.
    yatCAGS();
    yatCAGS(const yatCAGS&) = delete;
    yatCAGS& operator=(const yatCAGS&) = delete;

    /// Loads the file, and the one that has "vmt" for its last three letters, as a new set, even if an earlier
    /// set holds the same. Null when the AGS file is missing or bad, or there is no memory for the set; a missing or
    /// bad .vmt is a fatal stop too.
    const AgsData* LoadAgs(std::string_view name, ImageHandle& image);
    std::size_t GetSetCount() const { return sets_.size(); }
    /// No instance of any set may be drawn afterwards.
    void ReleaseAll();
    /// Also lets go of the renderer objects and ends the resource link.
    void Shutdown();

    /// For the frame's device events.
    void InitDeviceObjects() { renderer_.ChooseTextureFormat(); }
    void RestoreDeviceObjects() { renderer_.RestoreTextures(); }
    void DeleteDeviceObjects() { renderer_.ReleaseTextures(); }

    /// A looping instance at time 0; null when the animation cannot be played.
    static std::unique_ptr<AgsObject> CreateInstance(const AgsData& data, ImageHandle image, int animationNumber);

    void BeginDraw() { renderer_.BeginDraw(); }
    void EndDraw() { renderer_.ResetQuadCount(); }
    /// Moves an instance on by a hundredth of a frame.
    static void StepInstance(AgsObject& instance);
    static void DrawInstance(AgsObject& instance) { instance.Draw(); }

private:
    const AgsData* LoadSet(std::string_view name, ImageHandle& image);

    struct Set {
        std::unique_ptr<AgsData> data;
        common::HookBytes vmtFile;  ///< The image resource reads its pixels in place.
        ImageHandle image = kNoImage;
    };

    AshgroveRenderer renderer_;
    VmtResource imageResource_;
    common::HookVector<Set> sets_;
};

/// There from yatDraw_Init to yatDraw_Cleanup.
extern std::unique_ptr<yatCAGS> gpYatCAGS;
