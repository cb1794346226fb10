#pragma once
// The explorer's objects beside its events: observers with their clocks,
// paths through events (a clock that travels from one to the next) and
// rods. Each is a plain value, and what it means physically is worked out
// here from the Lorentz transformation: when an observer sees an event (its
// light arrives) and when the event happens in the observer's frame, the
// proper time along a path, a rod's length measured in K and in K'.
//
// Coordinates are the explorer's: light-seconds with c = 1; speeds are in
// percent of c, as worldlines have them.

#include "core/arith.h"
#include "core/motion.h"

#include <optional>
#include <string>
#include <vector>

namespace orv {

// An observer at rest in K (u = 0) or moving at u, through (x0, 0); its
// clock reads 0 there.
struct Observer {
    char name = 'P';
    Real x0 = 0;
    Real percent = 0; // its speed in K, in percent of c (|u| < 100)

    friend bool operator==(const Observer&, const Observer&) = default;
    Real Speed() const { return percent / 100; }
    // Where it is at a time of K.
    Real XAt(Real ct) const { return x0 + Speed() * ct; }
};

// When an observer sees an event: the light signal from the event reaches
// its worldline at ct in K, when its own clock reads tau.
struct Sighting {
    Real ct = 0;
    Real tau = 0;
    Real x = 0; // where the observer is then
};
Sighting Sees(const Observer& observer, Event event);
// When the event happens in the observer's own frame, read on the scale of
// its clock (the time of the observer's frame whose origin is where its
// clock reads 0).
Real HappensFor(const Observer& observer, Event event);

// A path through events in order: a clock that travels along straight
// segments from each to the next, each slower than light. Its proper time,
// or none when a segment is not slower than light (or goes back in time).
std::optional<Real> ProperTimeAlong(const std::vector<Event>& path);
// One segment's proper time (none as above).
std::optional<Real> ProperTime(Event from, Event to);

// A rod of rest length `length` moving at u: its rear end at x0 when ct = 0.
struct Rod {
    char name = 'R';
    Real x0 = 0;
    Real length = 1;
    Real percent = 0; // its speed in K, in percent of c

    friend bool operator==(const Rod&, const Rod&) = default;
    Real Speed() const { return percent / 100; }
    // The rear and the front end at a time of K.
    Real RearAt(Real ct) const { return x0 + Speed() * ct; }
    Real FrontAt(Real ct) const { return RearAt(ct) + length / LorentzFactor(Speed()); }
};

// The rod's length measured in a frame: between its ends marked at one
// time of that frame. In K that is the rest length over gamma(u); in K',
// over gamma(u'), u' the rod's speed in K'.
struct RodLengths {
    Real inK = 0;
    Real inKPrime = 0;
};
RodLengths Lengths(const Rod& rod, const Motion& motion);
// The two events that mark the rod's ends at one time ct' = t of K' (or
// ct = t of K): rear first.
std::pair<Event, Event> EndsAtOneTime(const Rod& rod, const Motion& motion, bool inKPrime, Real t);

} // namespace orv
