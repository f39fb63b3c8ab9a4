#include "core/util/det_math.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

// Each function brings its argument into a short interval around 0 and sums a Taylor series there.
namespace det {
namespace {

using std::numbers::pi;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Constants in pieces whose leading ones end in zeros, so that a whole multiple of such a piece is exact.
constexpr double kHalfPiHigh = 0x1.921fb544p+0;
constexpr double kHalfPiMiddle = 0x1.0b4611a6p-34;
constexpr double kHalfPiLow = 0x1.3198a2e037073p-69;
constexpr double kLn2High = 0x1.62e42feep-1;
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;

constexpr double InverseFactorial(int n) {
    double factorial = 1.0;
    for (int i = 2; i <= n; ++i) factorial *= i;
    return 1.0 / factorial;
}

template <int Terms>
constexpr std::array<double, Terms> Series(auto coefficient) {
    std::array<double, Terms> series{};
    for (int i = 0; i < Terms; ++i) series[i] = coefficient(i);
    return series;
}

constexpr auto kOddFactorials = Series<9>([](int i) { return InverseFactorial(2 * i + 1); });
constexpr auto kEvenFactorials = Series<10>([](int i) { return InverseFactorial(2 * i); });
constexpr auto kFactorials = Series<15>(InverseFactorial);
constexpr auto kOddReciprocals = Series<12>([](int i) { return 1.0 / (2 * i + 1); });

template <std::size_t Terms>
double Sum(const std::array<double, Terms>& series, double x) {
    double sum = 0.0;
    for (std::size_t i = Terms; i-- > 0;) sum = sum * x + series[i];
    return sum;
}

/// sin(angle + quarterTurns * pi / 2).
double ShiftedSin(double angle, int quarterTurns) {
    if (!std::isfinite(angle)) return kNaN;
    constexpr double kExactReductionLimit = 1e6;
    if (std::abs(angle) > kExactReductionLimit) angle = std::fmod(angle, 2 * pi);

    const double k = std::floor(angle * (2 / pi) + 0.5);
    const double r = angle - k * kHalfPiHigh - k * kHalfPiMiddle - k * kHalfPiLow;
    const int quadrant = static_cast<int>(k) + quarterTurns;
    const double value = quadrant & 1 ? Sum(kEvenFactorials, -r * r) : r * Sum(kOddFactorials, -r * r);
    return quadrant & 2 ? -value : value;
}

/// atan(x) for 0 <= x <= 1, by halving the angle twice: tan(a / 2) = t / (1 + sqrt(1 + t^2)).
double AtanOfFraction(double x) {
    for (int i = 0; i < 2; ++i) x /= 1.0 + std::sqrt(1.0 + x * x);
    return 4.0 * x * Sum(kOddReciprocals, -x * x);
}

double WholePower(double base, int exponent) {
    double result = 1.0;
    for (int bits = std::abs(exponent); bits != 0; bits >>= 1, base *= base) {
        if (bits & 1) result *= base;
    }
    return exponent < 0 ? 1.0 / result : result;
}

}  // namespace

double Sin(double angle) {
    return ShiftedSin(angle, 0);
}

double Cos(double angle) {
    return ShiftedSin(angle, 1);
}

double Tan(double angle) {
    return Sin(angle) / Cos(angle);
}

double Atan(double x) {
    return Atan2(x, 1.0);
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    const double across = std::abs(y);
    const double along = std::abs(x);

    double angle = across == 0.0 ? 0.0 : pi / 4;
    if (across < along) angle = AtanOfFraction(across / along);
    if (across > along) angle = pi / 2 - AtanOfFraction(along / across);
    return std::copysign(std::signbit(x) ? pi - angle : angle, y);
}

double Asin(double x) {
    return Atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double Acos(double x) {
    return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double Exp(double x) {
    constexpr double kBeyondRange = 750.0;
    if (std::isnan(x)) return kNaN;
    if (std::abs(x) > kBeyondRange) return x > 0.0 ? kInfinity : 0.0;
    const double k = std::floor(x * std::numbers::log2e + 0.5);
    return std::ldexp(Sum(kFactorials, x - k * kLn2High - k * kLn2Low), static_cast<int>(k));
}

double Log(double x) {
    if (x == 0.0) return -kInfinity;
    if (!(x > 0.0)) return kNaN;
    if (x == kInfinity) return x;

    // x = m 2^k with m near 1, and log m = 2 atanh((m - 1) / (m + 1)).
    int k = 0;
    double m = std::frexp(x, &k);
    if (m < std::numbers::sqrt2 / 2) {
        m *= 2.0;
        --k;
    }
    const double s = (m - 1.0) / (m + 1.0);
    return k * kLn2High + (k * kLn2Low + 2.0 * s * Sum(kOddReciprocals, s * s));
}

double Pow(double base, double exponent) {
    constexpr double kLargestMultipliedOut = 1024.0;
    const bool isWhole = exponent == std::floor(exponent);
    if (isWhole && std::abs(exponent) <= kLargestMultipliedOut) return WholePower(base, static_cast<int>(exponent));
    if (base < 0.0 && !isWhole) return kNaN;

    const double size = std::abs(base) == 1.0 ? 1.0 : Exp(exponent * Log(std::abs(base)));
    return base < 0.0 && std::abs(std::fmod(exponent, 2.0)) == 1.0 ? -size : size;
}

}  // namespace det
