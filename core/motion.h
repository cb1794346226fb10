#pragma once
// Motion: how the frame K' moves along the x axis of K, as one value computed
// when the speed or the tilt rule changes and read by everything else: the
// drawing, the side panel, the bottom strip, descriptions, the explorer and
// the exercises. Nothing recomputes beta, gamma or the tilt where it stands.
//
// The eleven topics keep the speed as the program has always kept it, a
// single (beta), and every derived value is formed from that single in
// extended precision, so that their pictures keep their pixels. The explorer
// and practice compute with the speed itself, percent / 100 in extended
// precision (ExactPercent): a single is off by up to 3e-8, which moves the
// third decimal of a reading near c. Both kinds draw with single tilts.
//
// Coordinates are in the diagram's unit with c = 1: an event is (x, ct).

#include "core/arith.h"

namespace orv {

// How the ct axis of K is tilted in the picture. The default picture tilts it
// by tan phi = beta; the exact one by sin phi = beta, with which every
// perpendicular reading is a true coordinate of the Lorentz transformation.
enum class TiltRule : unsigned char { Tangent, Sine };

// The tilt of an axis from the vertical, stored as singles.
struct Tilt {
    float sinPhi = 0.0f;
    float cosPhi = 1.0f;

    // dx per unit of height along the tilted axis.
    Real Slope() const { return static_cast<Real>(sinPhi) / cosPhi; }
};

// An event's coordinates in one frame.
struct Event {
    Real x = 0;
    Real ct = 0;
};

// The Lorentz factor of a body moving at u (in units of c, |u| < 1).
Real LorentzFactor(Real u);

class Motion {
public:
    Motion() : Motion(0.0f) {}
    // beta is the speed of K' as a fraction of c, as stored (a single).
    explicit Motion(float beta);
    // The speed in whole percent of c (negative: K' moves to the left).
    static Motion AtPercent(int percent) { return Motion(BetaFromPercent(static_cast<std::int16_t>(percent))); }
    // The same speed, computed with percent / 100 in extended precision.
    static Motion ExactPercent(int percent);

    // The speed as the topics store it (a single).
    float Beta() const { return beta_; }
    // The speed the transformation computes with: beta itself, or the
    // extended value of an exact motion.
    Real Speed() const { return speed_; }
    Real Gamma() const { return gamma_; }
    const Tilt& TiltFor(TiltRule rule) const { return rule == TiltRule::Sine ? sine_ : tangent_; }

    // The Lorentz transformation: an event's coordinates in K' from those in
    // K, and back.
    Event ToPrimed(Event k) const;
    Event FromPrimed(Event primed) const;

    // Velocity of a body in K' from its velocity in K (both in units of c).
    Real PrimedVelocity(Real u) const;
    // The Doppler factor of light between two observers moving apart at
    // this speed: a clock that sends a signal every T is received every kT,
    // k = sqrt((1 + beta) / (1 - beta)).
    Real DopplerFactor() const;

    friend bool operator==(const Motion& a, const Motion& b) { return a.beta_ == b.beta_ && a.speed_ == b.speed_; }

private:
    Motion(float beta, Real speed);

    float beta_;
    Real speed_;
    Real gamma_;
    Tilt tangent_;
    Tilt sine_;
};

} // namespace orv
