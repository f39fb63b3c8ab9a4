#include "platform/gfx/spherical_harmonics.h"

#include <cmath>
#include <numbers>

#include "platform/gfx/texture_fill.h"
#include "platform/gfx/transforms.h"

namespace gfx {
namespace {

constexpr int Index(int band, int degree) {
    return band * (band + 1) + degree;
}

/// sqrt((2l + 1) / (4 pi) x (l - m)! / (l + m)!), times sqrt(2) for m > 0.
ShVector MakeNormalisation() {
    ShVector factors{};
    for (int l = 0; l < kShOrder; ++l) {
        for (int m = 0; m <= l; ++m) {
            double square = (2 * l + 1) / (4 * std::numbers::pi) * (m > 0 ? 2 : 1);
            for (int i = l - m + 1; i <= l + m; ++i) square /= i;
            factors[Index(l, m)] = static_cast<float>(std::sqrt(square));
        }
    }
    return factors;
}

void AddScaled(ShVector& sum, const ShVector& term, float scale) {
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += term[i] * scale;
}

void AddScaled(ShColor& sum, const ShColor& term, float scale) {
    AddScaled(sum.red, term.red, scale);
    AddScaled(sum.green, term.green, scale);
    AddScaled(sum.blue, term.blue, scale);
}

}  // namespace

// Y(l, m) = K(l, m) P(l, m)(z) Re (x + iy)^m and Y(l, -m) is the same with Im, where P is the associated Legendre
// function without its factor sin^m: P(m, m) = (-1)^m (2m - 1)!!, and
// (l - m) P(l, m) = (2l - 1) z P(l - 1, m) - (l + m - 1) P(l - 2, m).
ShVector EvaluateShBasis(Float3 direction) {
    static const ShVector kNormalisation = MakeNormalisation();
    ShVector basis;
    float real = 1, imaginary = 0, diagonal = 1;
    for (int m = 0; m < kShOrder; ++m) {
        float legendre = diagonal, previous = 0;
        for (int l = m; l < kShOrder; ++l) {
            const float scaled = kNormalisation[Index(l, m)] * legendre;
            basis[Index(l, -m)] = scaled * imaginary;
            basis[Index(l, m)] = scaled * real;
            const float next = ((2 * l + 1) * direction.z * legendre - (l + m) * previous) / (l + 1 - m);
            previous = legendre;
            legendre = next;
        }
        diagonal *= -(2.0f * m + 1);
        const float nextReal = real * direction.x - imaginary * direction.y;
        imaginary = real * direction.y + imaginary * direction.x;
        real = nextReal;
    }
    return basis;
}

// A texel at point p of the cube covers the solid angle area / |p|^3. Rows are summed apart to keep precision.
ShColor ProjectCubeOntoSh(const Texture& cube) {
    ShColor total;
    if (!cube.IsCube()) return total;
    const int edge = cube.Width(), texelBytes = BytesPerTexel(cube.GetFormat());
    const float texelArea = 4.0f / (static_cast<float>(edge) * edge);
    for (const CubeFace face : kCubeFaces) {
        const ReadLock lock = cube.Read(0, face);
        const std::byte* texel = lock.Bytes().data();
        for (int y = 0; y < edge; ++y) {
            ShColor row;
            for (int x = 0; x < edge; ++x, texel += texelBytes) {
                const Float3 p = CubeDirection(face, (x + 0.5f) / edge, (y + 0.5f) / edge);
                const float distanceSquared = p.x * p.x + p.y * p.y + p.z * p.z;
                const float weight = 1 / (distanceSquared * std::sqrt(distanceSquared));
                const ShVector basis = EvaluateShBasis(Normalize(p));
                const Color color = DecodeTexel(cube.GetFormat(), texel);
                AddScaled(row.red, basis, color.r * weight);
                AddScaled(row.green, basis, color.g * weight);
                AddScaled(row.blue, basis, color.b * weight);
            }
            AddScaled(total, row, texelArea);
        }
    }
    return total;
}

}  // namespace gfx
