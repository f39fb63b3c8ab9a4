#pragma once

#include "content/world/figures/motions.h"
#include "content/world/modelling/sculptor.h"

// Places are those of the figure standing straight, and of its left limbs; the right ones are their mirror images.

namespace content {

/// One form of a figure's skin.
struct SkinPiece {
    enum Fit {
        /// Moves with its bone alone.
        Rigid,
        /// The same, and repeated on the other side of the trunk or head.
        Paired,
        /// Bends at its bone's joint, handing over to the parent beyond it.
        Supple,
    };

    Bone bone;
    Swatch swatch;
    Blob blob;
    Fit fit = Rigid;
};

/// The rag doll's body for one bone. Only joined bodies may overlap, so limbs are slimmer than their skin.
struct Limb {
    Vec3 centre;
    /// Of a sphere. The feet are boxes instead.
    float radius = 0;
    /// Per unit mass. It sets how firmly the body follows its motion, so it is far above the shape's own.
    float inertia = 0;
};

struct Figure {
    std::string name;
    /// The game looks for the hands by these names.
    std::array<const char*, 2> handNames;
    Skeleton skeleton;
    std::array<Limb, kFoot + 1> limbs;
    Vec3 footHalfSize;
    /// Of each body.
    float mass = 0;
    /// The thump of a footstep, in hertz.
    float stepPitch = 0;
    Bearing bearing;
    std::vector<SkinPiece> skin;
};

/// The players' figure: a slim robot in white and teal.
Figure Athlete();
/// The monster: dark red, horned and top-heavy, with arms that reach two units.
Figure Brute();

/// A scene file of one object: the rag doll, the skin that follows it, and its motions.
Bytes WriteFigure(const Figure& figure);

}  // namespace content
