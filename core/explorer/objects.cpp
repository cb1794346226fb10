#include "core/explorer/objects.h"

namespace orv {

Sighting Sees(const Observer& observer, Event event)
{
    const Real u = observer.Speed();
    // The light goes right when the observer is right of the event when it
    // happens (or at it), left otherwise, and meets the observer's worldline.
    const Real behind = event.x - observer.XAt(event.ct);
    const Real ct = behind <= Real(0) ? (observer.x0 - event.x + event.ct) / (Real(1) - u)
                                      : (event.x - observer.x0 + event.ct) / (Real(1) + u);
    return {ct, ct / LorentzFactor(u), observer.XAt(ct)};
}

Real HappensFor(const Observer& observer, Event event)
{
    const Real u = observer.Speed();
    return LorentzFactor(u) * (event.ct - u * (event.x - observer.x0));
}

std::optional<Real> ProperTime(Event from, Event to)
{
    const Real dct = to.ct - from.ct, dx = to.x - from.x;
    const Real size = dx < Real(0) ? -dx : dx;
    if (!(dct > size))
        return std::nullopt;
    return Sqrt(dct * dct - dx * dx);
}

std::optional<Real> ProperTimeAlong(const std::vector<Event>& path)
{
    if (path.size() < 2)
        return std::nullopt;
    Real total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const std::optional<Real> segment = ProperTime(path[i - 1], path[i]);
        if (!segment)
            return std::nullopt;
        total += *segment;
    }
    return total;
}

RodLengths Lengths(const Rod& rod, const Motion& motion)
{
    return {rod.length / LorentzFactor(rod.Speed()), rod.length / LorentzFactor(motion.PrimedVelocity(rod.Speed()))};
}

std::pair<Event, Event> EndsAtOneTime(const Rod& rod, const Motion& motion, bool inKPrime, Real t)
{
    const Real u = rod.Speed();
    const Real front0 = rod.x0 + rod.length / LorentzFactor(u);
    if (!inKPrime)
        return {{rod.RearAt(t), t}, {rod.FrontAt(t), t}};
    // On the worldline x = x0 + u ct, ct' = gamma (ct - beta x) = t.
    const Real b = motion.Speed(), g = motion.Gamma();
    const auto at = [&](Real x0) {
        const Real ct = (t / g + b * x0) / (Real(1) - b * u);
        return Event{x0 + u * ct, ct};
    };
    return {at(rod.x0), at(front0)};
}

} // namespace orv
