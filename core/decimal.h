#pragma once
// Numbers as a person reads them: a fixed count of decimals, rounded half
// away from zero (2.125 is "2.13", -0.375 is "-0.38"), and never "-0.00".
// Every number the explorer, practice and the render tool print goes
// through here, so that the panel, the labels, the explanations, the
// worksheet and the tool's lines round alike.
//
// A value within a hair of a tie (a decimal like 1.005 that binary cannot
// hold exactly, typed or read from a file) counts as the tie; the hair is a
// million-millionth of the last place, far below anything a transformation
// of typed values can come near without meaning it.

#include "core/arith.h"

#include <string>

namespace orv {

// "1.50", "-23.806", "0.000" (a point as the decimal mark).
std::string FixedDecimal(Real value, int decimals);

// A speed in percent of c with one decimal, more where one would round a
// speed below c up to 100 ("99.995"), or "> 99.999" beyond what three
// decimals tell apart; the same for -100.
std::string PercentDecimal(Real percent);

} // namespace orv
