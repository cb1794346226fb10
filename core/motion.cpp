/*
 * Derives gamma and both tilts once, in the private constructor that the other ways of building a
 * Motion reach; the transformations then only read the stored values.
 */
#include "core/motion.h"

namespace orv {

Motion::Motion(float beta) : Motion(beta, static_cast<Real>(beta)) {}

Motion Motion::ExactPercent(int percent)
{
    return Motion(BetaFromPercent(static_cast<std::int16_t>(percent)), static_cast<Real>(percent) / Real(100.0L));
}

Motion::Motion(float beta, Real speed) : beta_(beta), speed_(speed)
{
    // Needs |speed| < 1, or the root is zero or undefined; 0.6 gives 1 / 0.8 = 1.25.
    gamma_ = Real(1.0L) / Sqrt(Real(1.0L) - speed * speed);
    // The tilts are drawn from the single, whichever speed computes.
    const Real b = beta;
    tangent_.sinPhi = Single(b / Sqrt(b * b + 1.0L));
    tangent_.cosPhi = Single(Real(1.0L) / Sqrt(b * b + 1.0L));
    sine_.sinPhi = beta;
    sine_.cosPhi = Single(Sqrt(1.0L - b * b));
}

Event Motion::ToPrimed(Event k) const
{
    const Real b = speed_;
    return {gamma_ * (k.x - b * k.ct), gamma_ * (k.ct - b * k.x)};
}

// The inverse is the same formula with the sign of the speed turned.
Event Motion::FromPrimed(Event primed) const
{
    const Real b = speed_;
    return {gamma_ * (primed.x + b * primed.ct), gamma_ * (primed.ct + b * primed.x)};
}

Real LorentzFactor(Real u) { return Real(1.0L) / Sqrt(Real(1.0L) - u * u); }

Real Motion::DopplerFactor() const { return Sqrt((Real(1.0L) + speed_) / (Real(1.0L) - speed_)); }

// For u = 0.8 and speed 0.5: 0.3 / 0.6 = 0.5.
Real Motion::PrimedVelocity(Real u) const
{
    const Real b = speed_;
    return (u - b) / (Real(1.0L) - u * b);
}

} // namespace orv
