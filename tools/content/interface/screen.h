#pragma once

#include "content/interface/digits.h"
#include "content/interface/picture_set.h"
#include "content/interface/style.h"

namespace content {

/// A picture that the game opens, shows and closes, with the places at which it writes numbers.
///
/// The game draws its numbers under the picture, so nothing may be painted where they go.
class Screen {
public:
    /// What a layer does while the screen is up.
    enum class Motion { Still, Blink, Float };

    /// From back to front.
    void AddLayer(const Canvas& canvas, Motion motion = Motion::Still);

    /// Single figures side by side, one for each name. `left` is the middle of the row's left edge.
    void AddFigures(const std::vector<std::string>& names, const DigitSize& size, Point left);
    /// Minutes, seconds and hundredths; what stands between them is painted on `canvas`.
    void AddClock(Canvas& canvas, const DigitSize& size, Point left);

    void Write(DataSet& data, const std::string& stem) const;

private:
    struct Layer {
        Cutout cutout;
        Motion motion;
    };
    struct Marker {
        std::string name;
        AgsRect place;
    };

    AgsComposer Fade(std::string name, float from, float to) const;
    AgsComposer Idle() const;
    void AddMarkers(AgsComposer& animation) const;

    PictureSet set_;
    std::vector<Layer> layers_;
    std::vector<Marker> markers_;
};

}  // namespace content
