// The motion of K': the Lorentz transformation, gamma, the tilts of both
// rules and the addition of velocities, against the formulas worked out here
// in double precision from the speed as the program stores it.
#include "core/motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace orv;

struct Lorentz {
    double beta;
    double gamma;
    explicit Lorentz(int percent)
        : beta(static_cast<float>(percent / 100.0)), gamma(1 / std::sqrt(1 - beta * beta))
    {
    }
    double X(double x, double ct) const { return gamma * (x - beta * ct); }
    double CT(double x, double ct) const { return gamma * (ct - beta * x); }
};

double D(Real v) { return static_cast<double>(Raw(v)); }

TEST(Motion, TransformsEventsAsTheLorentzTransformation)
{
    const double events[][2] = {{0, 0}, {1, 0}, {0, 1}, {3.25, -2}, {-7, 11.5}, {120, 80}};
    for (int percent : {-99, -60, -1, 0, 1, 30, 60, 99}) {
        SCOPED_TRACE(percent);
        const Motion m = Motion::AtPercent(percent);
        const Lorentz l(percent);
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
        EXPECT_NEAR(tan.sinPhi / tan.cosPhi, beta, 1e-6);
        EXPECT_NEAR(std::hypot(tan.sinPhi, tan.cosPhi), 1.0, 1e-6);
        EXPECT_EQ(sin.sinPhi, m.Beta()); // exactly the stored speed
        EXPECT_NEAR(sin.cosPhi, std::sqrt(1 - beta * beta), 1e-7);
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
            EXPECT_NEAR(D(m.PrimedVelocity(u)), (u - v) / (1 - u * v), 1e-12) << percent << " " << u;
        }
        EXPECT_NEAR(D(m.PrimedVelocity(m.Beta())), 0.0, 1e-15); // at rest in K'
        EXPECT_NEAR(D(m.PrimedVelocity(1)), 1.0, 1e-15);         // light stays light
    }
}

} // namespace
