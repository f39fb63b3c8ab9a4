#pragma once

#include "content/data_set/data_set.h"
#include "content/formats/ags/ags_composer.h"
#include "content/paint/canvas.h"

namespace content {

/// The painted part of a canvas, and where on the canvas it lay.
struct Cutout {
    VmtPicture picture;
    AgsPoint place;
};

/// White at the given opacities, as (frame, opacity) pairs.
ColourKeys Opacity(std::initializer_list<std::pair<int, float>> keys);

/// An AGS file together with the VMT file that holds its pictures.
class PictureSet {
public:
    /// Something must be painted on the canvas.
    Cutout Cut(const Canvas& canvas);
    /// Animations are numbered in the order in which they are added.
    void Add(AgsComposer& animation) { animations_.animations.push_back(std::move(animation.Animation())); }

    void Write(DataSet& data, const std::string& stem) const;

private:
    AgsFile animations_;
    VmtFile pictures_;
};

}  // namespace content
