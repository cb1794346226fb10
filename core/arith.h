#pragma once
// The arithmetic every drawing routine shares, in one place.
//
//  - Real expressions are evaluated in x87 extended precision (`Real`): 64
//    significant bits, every operation rounded to nearest, ties to even.
//  - Values the program keeps as singles are stored through `Single()`, which
//    rounds to the nearest float, ties to even; later reads use that exact float.
//  - `Round()` turns an extended value into an integer: nearest, ties to even
//    (llrintl in the default rounding mode), with no detour through double.
//  - `Div()` is integer division truncating toward zero (C++ `/` on ints).
//
// Where long double is the x87 format, `Real` is long double. Where it is
// IEEE quad (WebAssembly, 64-bit ARM Linux), `Real` is a value class that
// rounds the result of every operation to 64 significant bits, so that the
// same expressions give the same pixels there. Literals are written
// `Real(1.8L)` where no other operand is a `Real`, and the functions are
// `Sin`, `Cos` and `Sqrt`, so that both forms round alike.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace orv {

#if LDBL_MANT_DIG == 64

using Real = long double;

inline long double Raw(Real v) { return v; }
inline Real Sin(Real v) { return std::sin(v); }
inline Real Cos(Real v) { return std::cos(v); }
inline Real Sqrt(Real v) { return std::sqrt(v); }

#elif LDBL_MANT_DIG == 113

class Real {
public:
    Real() = default;
    template <typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    Real(T v) : v_(Extended(static_cast<long double>(v)))
    {
    }

    explicit operator float() const { return static_cast<float>(v_); }
    explicit operator double() const { return static_cast<double>(v_); }
    explicit operator long double() const { return v_; }
    long double Raw() const { return v_; }

    friend Real operator+(Real a, Real b) { return Real(a.v_ + b.v_); }
    friend Real operator-(Real a, Real b) { return Real(a.v_ - b.v_); }
    friend Real operator*(Real a, Real b) { return Real(a.v_ * b.v_); }
    friend Real operator/(Real a, Real b) { return Real(a.v_ / b.v_); }
    friend Real operator-(Real a) { return Real(-a.v_); }
    Real& operator+=(Real b) { return *this = *this + b; }
    Real& operator-=(Real b) { return *this = *this - b; }
    Real& operator*=(Real b) { return *this = *this * b; }
    Real& operator/=(Real b) { return *this = *this / b; }
    friend bool operator==(Real a, Real b) { return a.v_ == b.v_; }
    friend bool operator!=(Real a, Real b) { return a.v_ != b.v_; }
    friend bool operator<(Real a, Real b) { return a.v_ < b.v_; }
    friend bool operator<=(Real a, Real b) { return a.v_ <= b.v_; }
    friend bool operator>(Real a, Real b) { return a.v_ > b.v_; }
    friend bool operator>=(Real a, Real b) { return a.v_ >= b.v_; }

private:
    // The wider value rounded to 64 significant bits, to nearest with ties
    // to even. In IEEE quad (113 significant bits) that drops the low 49 bits
    // of the fraction; a carry out of the fraction moves into the exponent,
    // which is the right result. The exponent range of the two formats is the
    // same, so nothing else changes.
    static long double Extended(long double v)
    {
        static_assert(LDBL_MANT_DIG == 113 && sizeof(long double) == 16, "IEEE quad expected");
        if (!std::isfinite(v))
            return v;
        unsigned __int128 bits;
        std::memcpy(&bits, &v, sizeof bits);
        constexpr unsigned __int128 kUnit = static_cast<unsigned __int128>(1) << 49;
        constexpr unsigned __int128 kHalf = kUnit >> 1;
        const unsigned __int128 dropped = bits & (kUnit - 1);
        bits -= dropped;
        if (dropped > kHalf || (dropped == kHalf && (bits & kUnit)))
            bits += kUnit;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

    long double v_ = 0;
};

inline long double Raw(Real v) { return v.Raw(); }
inline Real Sin(Real v) { return Real(std::sin(v.Raw())); }
inline Real Cos(Real v) { return Real(std::cos(v.Raw())); }
inline Real Sqrt(Real v) { return Real(std::sqrt(v.Raw())); }

#else
#error "long double is neither the x87 format nor IEEE quad: Real cannot be evaluated exactly"
#endif

inline float Single(Real v) { return static_cast<float>(v); }

inline int Round(Real v) { return static_cast<int>(std::llrintl(Raw(v))); }

constexpr int Div(int a, int b) { return a / b; }

// Extended-precision constants used by the diagrams.
inline const Real kPi = Real(3.141592653589793238462643383279502884L);
inline const Real kTenth = Real(0.1L);

// Speed of K' from the up-down position: position / 100 in extended precision,
// stored as a single (30 % gives exactly 0x3E99999A).
inline float BetaFromPercent(std::int16_t position)
{
    return Single(static_cast<Real>(position) / Real(100.0L));
}

// The angle mark and the trigonometric constructions start above 0.1: the
// single `beta` is compared exactly with the extended constant.
inline bool AboveTenth(float beta) { return static_cast<Real>(beta) > kTenth; }

} // namespace orv
