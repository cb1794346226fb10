#pragma once
// The arithmetic every drawing routine shares, in one place.
//
//  - Real expressions are evaluated in x87 extended precision (`Real`).
//  - Values the program keeps as singles are stored through `Single()`, which
//    rounds to the nearest float, ties to even; later reads use that exact float.
//  - `Round()` turns an extended value into an integer: nearest, ties to even
//    (llrintl in the default rounding mode), with no detour through double.
//  - `Div()` is integer division truncating toward zero (C++ `/` on ints).

#include <cmath>
#include <cstdint>

namespace orv {

using Real = long double;

inline float Single(Real v) { return static_cast<float>(v); }

inline int Round(Real v) { return static_cast<int>(std::llrintl(v)); }

constexpr int Div(int a, int b) { return a / b; }

// Extended-precision constants used by the diagrams.
constexpr Real kPi = 3.141592653589793238462643383279502884L;
constexpr Real kTenth = 0.1L;

// Speed of K' from the up-down position: position / 100 in extended precision,
// stored as a single (30 % gives exactly 0x3E99999A).
inline float BetaFromPercent(std::int16_t position)
{
    return Single(static_cast<Real>(position) / 100.0L);
}

// The angle mark and the trigonometric constructions start above 0.1: the
// single `beta` is compared exactly with the extended constant.
inline bool AboveTenth(float beta) { return static_cast<Real>(beta) > kTenth; }

} // namespace orv
