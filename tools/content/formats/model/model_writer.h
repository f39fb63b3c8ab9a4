#pragma once

#include "core/util/byte_reader.h"
#include "renderer/model/model_image.h"

namespace content {

/// A model file (".mds") in the form that `image.prebuilt` names.
/// Throws `std::invalid_argument`, with the reason, for an image that the game would refuse.
Bytes WriteModel(const AgModelImage& image);

/// The same without looking at the indices, for making bad files.
Bytes WriteUncheckedModel(AgModelImage image);

}  // namespace content
