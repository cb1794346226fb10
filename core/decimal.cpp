/*
 * Builds decimal text from an integer: the magnitude is scaled by a power of ten and rounded to a
 * whole number, then point and sign go into its digits. The percent form retries with more
 * decimals while the text still reads as 100.
 */
#include "core/decimal.h"

#include <cstdint>

namespace orv {

namespace {

Real TenTo(int n)
{
    Real p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace

std::string FixedDecimal(Real value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 9)
        decimals = 9;
    const bool negative = value < Real(0);
    const Real scaled = (negative ? -value : value) * TenTo(decimals);
    // Past this the digits are not worth printing, and the whole number
    // below would not hold them.
    if (!(scaled < Real(1e17L)))
        return negative ? "-inf" : "inf";
    const long double whole = std::floor(Raw(scaled));
    const Real rest = scaled - Real(whole);
    // Grows with the scaled value, as its rounding error does: 1.005 at two decimals may scale to
    // 100.49999999999999, whose rest still passes as a half.
    const Real hair = Real(1e-12L) * (scaled > Real(1) ? scaled : Real(1));
    std::uint64_t n = static_cast<std::uint64_t>(whole);
    if (rest >= Real(0.5L) - hair)
        ++n;
    std::string digits = std::to_string(n);
    if (decimals > 0) {
        // Keeps a digit before the point: 0.05 at two decimals is n = 5, padded to "005", then
        // "0.05".
        if (digits.size() <= static_cast<std::size_t>(decimals))
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    }
    if (negative && n != 0)
        digits.insert(0, 1, '-');
    return digits;
}

std::string PercentDecimal(Real percent)
{
    const Real size = percent < Real(0) ? -percent : percent;
    if (size >= Real(100))
        return FixedDecimal(percent, 1);
    for (int decimals = 1; decimals <= 3; ++decimals) {
        const std::string text = FixedDecimal(percent, decimals);
        // 99.96 reads "100.0" at one decimal, so the second pass returns "99.96".
        const std::string hundred = std::string(percent < Real(0) ? "-" : "") + FixedDecimal(Real(100), decimals);
        if (text != hundred)
            return text;
    }
    return percent < Real(0) ? "< -99.999" : "> 99.999";
}

} // namespace orv
