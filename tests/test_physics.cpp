// The motion of K': the Lorentz transformation, gamma, the tilts of both
// rules and the addition of velocities, against the formulas worked out here
// in double precision from the speed as the program stores it.
#include "core/decimal.h"
#include "core/explorer/exploration.h"
#include "core/explorer/explorerview.h"
#include "core/motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <quadmath.h>
#include <string>

namespace {

using namespace orv;

struct Lorentz {
    double beta;
    double gamma;
    // The percent is narrowed to a float before gamma is taken, so 30 gives 0.3000000119 and not
    // 0.3. The initializer of gamma reads beta, so beta must stay declared first.
    explicit Lorentz(int percent)
        : beta(static_cast<float>(percent / 100.0)), gamma(1 / std::sqrt(1 - beta * beta))
    {
    }
    double X(double x, double ct) const { return gamma * (x - beta * ct); }
    double CT(double x, double ct) const { return gamma * (ct - beta * x); }
};

// Narrows to double, the type EXPECT_NEAR compares in.
double D(Real v) { return static_cast<double>(Raw(v)); }

TEST(Motion, TransformsEventsAsTheLorentzTransformation)
{
    const double events[][2] = {{0, 0}, {1, 0}, {0, 1}, {3.25, -2}, {-7, 11.5}, {120, 80}};
    for (int percent : {-99, -60, -1, 0, 1, 30, 60, 99}) {
        SCOPED_TRACE(percent);
        const Motion m = Motion::AtPercent(percent);
        const Lorentz l(percent);
        // Holds to within four units in the last place of a double, so a speed kept as 0.3 in
        // double would fail against 0.3f, about 1.2e-8 away.
        EXPECT_DOUBLE_EQ(m.Beta(), l.beta);
        EXPECT_NEAR(D(m.Gamma()), l.gamma, 1e-12 * l.gamma);
        for (const auto& e : events) {
            const Event primed = m.ToPrimed({e[0], e[1]});
            EXPECT_NEAR(D(primed.x), l.X(e[0], e[1]), 1e-9);
            EXPECT_NEAR(D(primed.ct), l.CT(e[0], e[1]), 1e-9);
            // Back again, and the interval is the same in both frames.
            const Event back = m.FromPrimed(primed);
            EXPECT_NEAR(D(back.x), e[0], 1e-9);
            EXPECT_NEAR(D(back.ct), e[1], 1e-9);
            // Looser than the checks above because large squares cancel: at -99 % the event (120,
            // 80) has coordinates near 1410, so two squares of about two million leave -8000.
            EXPECT_NEAR(D(primed.ct * primed.ct - primed.x * primed.x), e[1] * e[1] - e[0] * e[0], 1e-6);
        }
    }
}

TEST(Motion, TiltsOfBothRules)
{
    for (int percent : {0, 10, 30, 60, 99}) {
        SCOPED_TRACE(percent);
        const Motion m = Motion::AtPercent(percent);
        const double beta = m.Beta();
        const Tilt& tan = m.TiltFor(TiltRule::Tangent);
        const Tilt& sin = m.TiltFor(TiltRule::Sine);
        // The tangent rule makes the slope equal beta, the sine rule makes the sine equal beta. At
        // 60 % that is a slope of 0.6 against 0.6 / 0.8 = 0.75.
        EXPECT_NEAR(tan.sinPhi / tan.cosPhi, beta, 1e-6);
        // The ratio alone would accept a pair scaled by any common factor; this pins the length to
        // one.
        EXPECT_NEAR(std::hypot(tan.sinPhi, tan.cosPhi), 1.0, 1e-6);
        EXPECT_EQ(sin.sinPhi, m.Beta()); // exactly the stored speed
        EXPECT_NEAR(sin.cosPhi, std::sqrt(1 - beta * beta), 1e-7);
        // At 99 % the slope is about 7.02 and an error in the cosine grows some fifty times in the
        // quotient, hence the wider tolerance.
        EXPECT_NEAR(D(sin.Slope()), beta / std::sqrt(1 - beta * beta), 1e-5);
    }
    // The tilts are stored as singles, as the pictures have always used them.
    const Motion m30 = Motion::AtPercent(30);
    const Tilt& t30 = m30.TiltFor(TiltRule::Tangent);
    EXPECT_EQ(t30.sinPhi, static_cast<float>(0.3f / std::sqrt(0.3L * 0.3L + 1)));
}

TEST(Motion, AddsVelocities)
{
    for (int percent : {-90, 0, 40, 99}) {
        const Motion m = Motion::AtPercent(percent);
        const double v = m.Beta();
        for (double u : {-0.99, -0.5, 0.0, 0.3, 0.99, 1.0}) {
            // For example u = -0.5 at 40 % gives -0.9 / 1.2 = -0.75. The divisor can't reach zero,
            // since v stays below 1 in size.
            EXPECT_NEAR(D(m.PrimedVelocity(u)), (u - v) / (1 - u * v), 1e-12) << percent << " " << u;
        }
        // Takes the stored speed, since 0.4 itself is about 6e-9 off the float and would miss this
        // tolerance.
        EXPECT_NEAR(D(m.PrimedVelocity(m.Beta())), 0.0, 1e-15); // at rest in K'
        EXPECT_NEAR(D(m.PrimedVelocity(1)), 1.0, 1e-15);         // light stays light
    }
}

// What a person reads: a fixed count of decimals, half away from zero.
TEST(Decimals, RoundHalfAwayFromZero)
{
    // 2.125 is an exact binary tie that half-to-even would turn into 2.12. 1.005 has no exact
    // binary form yet must still round up, while 0.374999 must not. A result of zero carries no
    // minus sign.
    const struct {
        long double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.375L, 2, "0.38"},   {2.125L, 2, "2.13"},  {-0.375L, 2, "-0.38"}, {-2.125L, 2, "-2.13"},
        {1.005L, 2, "1.01"},   {-1.005L, 2, "-1.01"}, {0.374999L, 2, "0.37"}, {-0.004L, 2, "0.00"},
        {-0.005L, 2, "-0.01"}, {0, 3, "0.000"},      {-23.8064992L, 3, "-23.806"}, {2.5L, 0, "3"},
        {-2.5L, 0, "-3"},      {999.9995L, 3, "1000.000"}, {12.34L, 1, "12.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedDecimal(Real(c.value), c.decimals), c.text) << static_cast<double>(c.value);
    // One decimal is the rule until it would read 100.0 for a speed below c: 99.95 then gets more
    // decimals, and 99.9996, which would round up even at three, becomes a bound.
    const struct {
        long double percent;
        const char* text;
    } speeds[] = {{55, "55.0"}, {99.94L, "99.9"}, {99.95L, "99.95"}, {99.995L, "99.995"}, {99.9996L, "> 99.999"},
                  {-99.995L, "-99.995"}, {100, "100.0"}, {-0.04L, "0.0"}};
    for (const auto& c : speeds)
        EXPECT_EQ(PercentDecimal(Real(c.percent)), c.text) << static_cast<double>(c.percent);
}

// Near c a single speed moves the third decimal: the explorer computes with
// percent / 100 itself. Checked against a transformation in 113-bit
// floating point, rounded here half away from zero.
TEST(Decimals, ExplorerReadingsNearCAreExact)
{
    using Quad = __float128;
    // Works on the magnitude: 0.0376 at two decimals scales to 3.76, rounds to 4, is padded to
    // "004" and becomes "0.04".
    const auto rounded = [](Quad v, int decimals) {
        Quad scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        Quad s = (v < 0 ? -v : v) * scale;
        long long n = static_cast<long long>(s);
        if (s - n >= Quad(0.5))
            ++n;
        std::string digits = std::to_string(n);
        // Leaves at least one digit before the point; without the padding the insert position
        // below could wrap below zero.
        while (static_cast<int>(digits.size()) <= decimals)
            digits.insert(0, "0");
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
        // The sign depends on the rounded digits, so -0.0004 at three decimals gives "0.000".
        return (v < 0 && n != 0 ? "-" : "") + digits;
    };
    // True within 1e-9 of a half, counted in units of the last printed decimal. There a tiny
    // difference in precision decides the direction, so the two texts may rightly differ.
    const auto near_tie = [](Quad v, int decimals) {
        Quad s = v < 0 ? -v : v;
        for (int i = 0; i < decimals; ++i)
            s *= 10;
        const Quad rest = s - static_cast<long long>(s);
        return rest > Quad(0.5) - Quad(1e-9) && rest < Quad(0.5) + Quad(1e-9);
    };
    // The case that showed it: 99 %, A = (-2.004, 1.368): x' = -23.80649...
    EXPECT_EQ(FixedDecimal(Motion::ExactPercent(99).ToPrimed({Real(-2.004L), Real(1.368L)}).x, 3), "-23.806");
    unsigned state = 12345;
    // A linear congruential generator with a fixed seed: unsigned overflow wraps by definition,
    // and each run draws the same points. The shift drops the low bits, which repeat soonest.
    const auto next = [&state](int below) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<unsigned>(below));
    };
    int checked = 0;
    for (int percent : {-99, -97, -95, -93, -91, 90, 92, 94, 96, 98, 99}) {
        // With 0.99 as a float, x' of the case above would move from -23.8064992 to about
        // -23.80651 and print as -23.807.
        const Motion m = Motion::ExactPercent(percent);
        const Quad beta = Quad(percent) / 100;
        const Quad gamma = 1 / sqrtq(1 - beta * beta);
        for (int i = 0; i < 2000; ++i) {
            // Coordinates run from -10 to 10; drawn as integers, they let both sides divide by
            // 1000 in their own type without passing through double.
            const int xt = next(20001) - 10000, ctt = next(20001) - 10000; // thousandths
            const Quad x = Quad(xt) / 1000, ct = Quad(ctt) / 1000;
            const Quad xp = gamma * (x - beta * ct), ctp = gamma * (ct - beta * x);
            const Event p = m.ToPrimed({Real(xt) / 1000, Real(ctt) / 1000});
            for (const auto& [exact, got] : {std::pair{xp, p.x}, std::pair{ctp, p.ct}})
                for (int decimals : {2, 3}) {
                    if (near_tie(exact, decimals))
                        continue;
                    ++checked;
                    EXPECT_EQ(FixedDecimal(got, decimals), rounded(exact, decimals)) << percent << " " << xt << " " << ctt;
                }
        }
    }
    // Eleven speeds, 2000 points, two coordinates and two precisions make 88000 comparisons, so
    // this fails if near_tie skips 8000 or more.
    EXPECT_GT(checked, 80000);
}

} // namespace
