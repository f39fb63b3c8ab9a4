#pragma once

#include <cfenv>

/// Elementary functions that give the same bits on every machine.
///
/// The C library's differ between versions and processors, and one differing bit ends in different games. These use
/// only operations that IEEE 754 defines exactly (+ - * / sqrt floor fmod frexp ldexp), in double precision; the
/// float forms round that result once. Angles are in radians.
namespace det {

double Sin(double angle);
double Cos(double angle);
double Tan(double angle);
double Atan(double x);
double Atan2(double y, double x);
/// Not a number outside -1..1: clamp what rounding may have pushed past.
double Asin(double x);
double Acos(double x);
double Exp(double x);
double Log(double x);
double Pow(double base, double exponent);

// clang-format off
inline float Sin(float angle) { return static_cast<float>(Sin(double{angle})); }
inline float Cos(float angle) { return static_cast<float>(Cos(double{angle})); }
inline float Tan(float angle) { return static_cast<float>(Tan(double{angle})); }
inline float Atan(float x) { return static_cast<float>(Atan(double{x})); }
inline float Atan2(float y, float x) { return static_cast<float>(Atan2(double{y}, double{x})); }
inline float Asin(float x) { return static_cast<float>(Asin(double{x})); }
inline float Acos(float x) { return static_cast<float>(Acos(double{x})); }
inline float Exp(float x) { return static_cast<float>(Exp(double{x})); }
inline float Log(float x) { return static_cast<float>(Log(double{x})); }
inline float Pow(float base, float exponent) { return static_cast<float>(Pow(double{base}, double{exponent})); }
// clang-format on

/// For its lifetime the calling thread rounds to nearest and keeps denormals, whatever a driver has set.
class ScopedFloatMode {
public:
    ScopedFloatMode() {
        std::fegetenv(&previous_);
        std::fesetenv(FE_DFL_ENV);
    }
    ~ScopedFloatMode() { std::fesetenv(&previous_); }
    ScopedFloatMode(const ScopedFloatMode&) = delete;
    ScopedFloatMode& operator=(const ScopedFloatMode&) = delete;

private:
    std::fenv_t previous_;
};

}  // namespace det
