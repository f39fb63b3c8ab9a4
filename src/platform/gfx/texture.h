#pragma once

#include <atomic>
#include <vector>

#include "platform/gfx/format.h"
#include "platform/gfx/resource.h"

namespace gfx {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

enum class CubeFace { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

inline constexpr std::array<CubeFace, 6> kCubeFaces = {CubeFace::PositiveX, CubeFace::NegativeX, CubeFace::PositiveY,
                                                       CubeFace::NegativeY, CubeFace::PositiveZ, CubeFace::NegativeZ};

/// An image or a cube of six, to sample or to draw into. Rows run from the top, where v is 0, with no padding.
///
/// The `Create` functions give null for a size or a format that cannot be had.
class Texture final : public Resource {
public:
    static constexpr int kAllLevels = 0;  ///< As a level count: down to 1 x 1.

    /// Starts as zero bytes. More levels than the size has are cut to those it has.
    static TexturePtr Create(int width, int height, int levelCount, Format format);
    static TexturePtr CreateCube(int edge, int levelCount, Format format);
    /// A one-level texture to draw into: a colour target, or with D24S8 a depth and stencil target.
    /// It lives on the device alone, so its locks are empty: see `Device::ReadPixels`.
    static TexturePtr CreateTarget(int width, int height, Format format);

    int Width(int level = 0) const;
    int Height(int level = 0) const;
    /// Bytes from one row to the next.
    int Pitch(int level = 0) const { return Width(level) * BytesPerTexel(format_); }
    int LevelCount() const { return levelCount_; }
    Format GetFormat() const { return format_; }
    bool IsCube() const { return kind_ == Kind::Cube; }
    bool IsTarget() const { return kind_ == Kind::Target; }

    /// The texels of one level; no bytes when there is no such level or face.
    WriteLock Lock(int level = 0, CubeFace face = CubeFace::PositiveX);
    ReadLock Read(int level = 0, CubeFace face = CubeFace::PositiveX) const;

    /// Keeps the levels larger than `level` from being sampled.
    void SetFirstLevel(int level);
    int FirstLevel() const { return firstLevel_; }

private:
    enum class Kind { Image, Cube, Target };

    Texture(Kind kind, int width, int height, int levelCount, Format format);
    static TexturePtr Make(Kind kind, int width, int height, int levelCount, Format format);
    /// The index into `images_`, or its size when there is no such image.
    std::size_t ImageIndex(int level, CubeFace face) const;

    const Kind kind_;
    const int width_, height_, levelCount_;
    const Format format_;
    std::atomic<int> firstLevel_ = 0;
    std::vector<std::vector<std::byte>> images_;  ///< Face by face, each with all its levels.
};

}  // namespace gfx
