// The explorer's objects against physics worked out here: an observer sees
// an event when a light signal from it meets the observer's worldline (found
// by stepping along that worldline, not by the program's formula); the event
// happens, in the observer's frame, at the time of the Lorentz
// transformation to that frame; a path's proper time is the sum of its
// segments' invariant intervals; a rod's length in a frame is the distance
// between its ends at one time of that frame; the addition of velocities and
// the Doppler factor as the textbook writes them.
#include "core/explorer/objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using namespace orv;
using Long = long double;

Long L(Real v) { return Raw(v); }

struct Boost {
    Long b, g;
    explicit Boost(Long beta) : b(beta), g(1 / std::sqrt(1 - beta * beta)) {}
    Long X(Long x, Long ct) const { return g * (x - b * ct); }
    Long CT(Long x, Long ct) const { return g * (ct - b * x); }
};

TEST(Observers, SeeAnEventWhenItsLightMeetsThem)
{
    std::mt19937 random(31);
    std::uniform_real_distribution<double> place(-5, 5), speed(-95, 95);
    for (int i = 0; i < 2000; ++i) {
        const Observer o{'P', Real(place(random)), Real(std::round(speed(random)))};
        const Event e{Real(place(random)), Real(place(random))};
        const Sighting s = Sees(o, e);
        const Long u = L(o.percent) / 100;
        // On the observer's worldline, later than the event, and on its light cone.
        EXPECT_NEAR(static_cast<double>(L(s.x)), static_cast<double>(L(o.x0) + u * L(s.ct)), 1e-12);
        EXPECT_GE(L(s.ct), L(e.ct) - 1e-12L);
        EXPECT_NEAR(static_cast<double>(std::fabs(L(s.x) - L(e.x))), static_cast<double>(L(s.ct) - L(e.ct)), 1e-9);
        // The first such moment: a moment before it, the light is not there yet.
        const Long before = L(s.ct) - 1e-6L;
        if (before > L(e.ct)) {
            EXPECT_LT(before - L(e.ct), std::fabs(L(o.x0) + u * before - L(e.x)));
        }
        // Its clock: the proper time from ct = 0 along its straight worldline.
        EXPECT_NEAR(static_cast<double>(L(s.tau)), static_cast<double>(L(s.ct) * std::sqrt(1 - u * u)), 1e-12);
        // The event happens, in the observer's frame (origin where its clock
        // reads 0), at the Lorentz transformation's time.
        const Boost frame(u);
        EXPECT_NEAR(static_cast<double>(L(HappensFor(o, e))),
                    static_cast<double>(frame.CT(L(e.x) - L(o.x0), L(e.ct))), 1e-9);
        // Seen no earlier than it happens, on the observer's own clock.
        EXPECT_GE(L(s.tau), L(HappensFor(o, e)) - 1e-9L);
    }
}

// "I see B first" and "A happens first" can differ: A far away happens
// first, B near the observer later, but B's light arrives first.
TEST(Observers, SeeingIsNotHappening)
{
    const Observer at{'P', Real(0), Real(0)};
    const Event a{Real(-4), Real(0)}, b{Real(-0.5L), Real(1)};
    EXPECT_LT(L(HappensFor(at, a)), L(HappensFor(at, b)));
    EXPECT_GT(L(Sees(at, a).ct), L(Sees(at, b).ct));
}

TEST(Paths, ProperTimeIsTheSumOfTheSegmentsIntervals)
{
    // The twins: home stays at x = 0 from ct = 0 to 10; the traveller goes
    // out to x = 4 at ct = 5 and back.
    const Event home0{Real(0), Real(0)}, turn{Real(4), Real(5)}, home1{Real(0), Real(10)};
    EXPECT_NEAR(static_cast<double>(L(*ProperTimeAlong({home0, home1}))), 10.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(L(*ProperTimeAlong({home0, turn, home1}))), 6.0, 1e-15); // 2 x sqrt(25 - 16)
    // A segment at or past the speed of light, or back in time, has none.
    EXPECT_FALSE(ProperTimeAlong({home0, {Real(3), Real(3)}}));
    EXPECT_FALSE(ProperTimeAlong({home0, {Real(4), Real(3)}}));
    EXPECT_FALSE(ProperTimeAlong({home1, home0}));
    EXPECT_FALSE(ProperTimeAlong({home0}));
    // The straight path between two events has the most proper time.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> d(-0.9, 0.9);
    for (int i = 0; i < 500; ++i) {
        const Event mid{Real(5 * d(random)), Real(5)};
        if (const auto bent = ProperTimeAlong({home0, mid, home1})) {
            EXPECT_LE(L(*bent), 10.0L + 1e-12L);
        }
    }
}

TEST(Rods, ALengthIsBetweenTheEndsMarkedAtOneTime)
{
    std::mt19937 random(29);
    std::uniform_real_distribution<double> place(-3, 3), length(0.5, 4), speed(-90, 90);
    for (int i = 0; i < 1000; ++i) {
        const Rod rod{'R', Real(place(random)), Real(length(random)), Real(std::round(speed(random)))};
        const int percent = static_cast<int>(std::round(speed(random)));
        const Motion motion = Motion::ExactPercent(percent);
        const Boost kPrime(percent / 100.0L);
        const RodLengths lengths = Lengths(rod, motion);
        for (bool primed : {false, true}) {
            const Long t = place(random);
            const auto [rear, front] = EndsAtOneTime(rod, motion, primed, Real(t));
            // Both ends on the rod's worldlines ...
            const Long u = L(rod.percent) / 100;
            const Long gu = 1 / std::sqrt(1 - u * u);
            EXPECT_NEAR(static_cast<double>(L(rear.x)), static_cast<double>(L(rod.x0) + u * L(rear.ct)), 1e-9);
            // ... the front one rest length apart in the rod's own frame ...
            const Boost own(u);
            EXPECT_NEAR(static_cast<double>(own.X(L(front.x), L(front.ct)) - own.X(L(rear.x), L(rear.ct))),
                        static_cast<double>(L(rod.length)), 1e-9);
            // ... at one time of the frame that measures ...
            const Long dt = primed ? kPrime.CT(L(front.x), L(front.ct)) - kPrime.CT(L(rear.x), L(rear.ct))
                                   : L(front.ct) - L(rear.ct);
            EXPECT_NEAR(static_cast<double>(dt), 0.0, 1e-9);
            // ... and that frame's distance between them is the length it measures.
            const Long measured = primed ? kPrime.X(L(front.x), L(front.ct)) - kPrime.X(L(rear.x), L(rear.ct))
                                         : L(front.x) - L(rear.x);
            EXPECT_NEAR(static_cast<double>(std::fabs(measured)), static_cast<double>(L(primed ? lengths.inKPrime : lengths.inK)), 1e-9);
            (void)gu;
        }
        // The rest frame measures the longest.
        EXPECT_LE(L(lengths.inK), L(rod.length) + 1e-12L);
        EXPECT_LE(L(lengths.inKPrime), L(rod.length) + 1e-12L);
    }
}

TEST(Velocities, AddAsTheTextbookSaysAndLightStaysAtC)
{
    for (int percent : {-90, -30, 0, 45, 99}) {
        const Motion m = Motion::ExactPercent(percent);
        const Long v = percent / 100.0L;
        for (Long u : {-0.99L, -0.5L, 0.0L, 0.3L, 0.8L}) {
            EXPECT_NEAR(static_cast<double>(L(m.PrimedVelocity(Real(u)))), static_cast<double>((u - v) / (1 - u * v)), 1e-15);
        }
        EXPECT_NEAR(static_cast<double>(L(m.PrimedVelocity(Real(1)))), 1.0, 1e-15);
        EXPECT_NEAR(static_cast<double>(L(m.PrimedVelocity(Real(-1)))), -1.0, 1e-15);
        // k = sqrt((1 + beta) / (1 - beta)): the signals of a clock every T
        // arrive every kT at an observer it moves away from at beta. Checked
        // by sending two signals and timing their arrivals.
        const Long period = 1.5L;
        const Observer receiver{'R', Real(-1), Real(0)};
        const Long gs = 1 / std::sqrt(1 - v * v);
        const Event first{Real(v * period * gs * 1), Real(period * gs * 1)};
        const Event second{Real(v * period * gs * 2), Real(period * gs * 2)};
        if (percent >= 0) {
            const Long k = L(Sees(receiver, second).ct - Sees(receiver, first).ct) / period;
            EXPECT_NEAR(static_cast<double>(k), static_cast<double>(L(m.DopplerFactor())), 1e-12) << percent;
        }
    }
}

} // namespace
