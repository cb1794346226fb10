/*
 * Holds the explorer's model: it turns given coordinates into kept ones, tends the events with
 * their selected pair, states how two events relate, and stacks whole explorations for undo and
 * redo. A value passes the limit check before it is rounded, and the pair is held by index, so a
 * removal has to shift those indexes. The relations come from differences of coordinates in K and
 * from the motion's transformation.
 */
#include "core/explorer/exploration.h"

#include <cmath>

namespace orv {

Real Kept(Real value)
{
    constexpr long double kScale = 1e10L;
    static_assert(kKeptPlaces == 10, "kScale is 10 to the kKeptPlaces");
    // Within the limit the scaled value is below 2^63: an exact whole number.
    const long double whole = static_cast<long double>(std::llrintl(Raw(value * Real(kScale))));
    // A value of 0.12345678904 scales to 1234567890.4, becomes the whole number 1234567890 and
    // comes back as 0.123456789.
    const Real kept = Real(whole) / Real(kScale);
    return kept == Real(0) ? Real(0) : kept; // never -0
}

bool WithinLimit(Event k)
{
    const auto inside = [](Real v) {
        return std::isfinite(static_cast<double>(Raw(v))) && v >= Real(-kMaxCoordinate) && v <= Real(kMaxCoordinate);
    };
    return inside(k.x) && inside(k.ct);
}

std::optional<Event> Entered(Event given, bool primed, const Motion& motion)
{
    const Event k = primed ? motion.FromPrimed(given) : given;
    // The limit is tested in K and before rounding, because Kept needs a value within it: at 60
    // percent of c, x' = 900 with ct' = 0 becomes x = 1125 and is refused.
    if (!WithinLimit(k))
        return std::nullopt;
    return Event{Kept(k.x), Kept(k.ct)};
}

std::optional<Real> EnteredWorldline(Real percent)
{
    // NaN compares false with both bounds, so only the test for a finite number stops it.
    if (!std::isfinite(static_cast<double>(Raw(percent))) || percent < Real(-kMaxWorldlinePercent) ||
        percent > Real(kMaxWorldlinePercent))
        return std::nullopt;
    return Kept(percent);
}

const ExplorerEvent* Exploration::Find(char name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &events[static_cast<std::size_t>(i)];
}

int Exploration::IndexOf(char name) const
{
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].name == name)
            return static_cast<int>(i);
    return -1;
}

char Exploration::NextName() const
{
    if (static_cast<int>(events.size()) >= kMaxEvents)
        return '\0';
    // The letter of a removed event is given out again: with A and C placed, the next is B.
    for (char c = 'A'; c <= 'Z'; ++c)
        if (IndexOf(c) < 0)
            return c;
    return '\0';
}

int Exploration::Add(Event k)
{
    const char name = NextName();
    if (name == '\0')
        return -1;
    events.push_back({name, k, std::nullopt});
    const int index = static_cast<int>(events.size()) - 1;
    Select(index);
    return index;
}

void Exploration::Remove(int index)
{
    if (index < 0 || index >= static_cast<int>(events.size()))
        return;
    events.erase(events.begin() + index);
    const auto shift = [index](int& i) {
        if (i == index)
            i = -1;
        else if (i > index)
            --i;
    };
    // With four events, selected 3 and other 1, removing index 1 leaves selected 2 and no other.
    shift(selected);
    shift(other);
    if (selected < 0 && other >= 0) {
        selected = other;
        other = -1;
    }
}

void Exploration::Select(int index)
{
    if (index < -1 || index >= static_cast<int>(events.size()) || index == selected)
        return;
    // Selecting the other event swaps the pair: from selected 2 and other 0, Select(0) gives
    // selected 0 and other 2.
    if (index >= 0 && selected >= 0)
        other = selected;
    // Matters when nothing was selected and the event still kept as the other one is chosen.
    if (index == other)
        other = -1;
    selected = index;
}

namespace {

Order Compare(Real a, Real b)
{
    if (Raw(a - b) > -Raw(kSameWithin) && Raw(a - b) < Raw(kSameWithin))
        return Order::Same;
    return a < b ? Order::Before : Order::After;
}

} // namespace

PairRelation Relate(const Motion& motion, Event a, Event b)
{
    PairRelation r;
    const Real dx = b.x - a.x, dct = b.ct - a.ct;
    r.ds2 = dct * dct - dx * dx;
    const Real scale = dct * dct + dx * dx;
    if (scale <= kSameWithin * kSameWithin) {
        r.same = true;
        r.kind = IntervalKind::Lightlike;
        r.causal = true;
        return r;
    }
    // The interval against the squared distance between the events, so that
    // events meant on one light line are lightlike however far apart they
    // are, and events a thousandth apart at one time are not.
    const Real within = kSameWithin * scale;
    // For dx = 3 and dct = 5, ds2 is 16 against a margin of 0.000034, so the pair is timelike with
    // proper time 4 and frame speed 0.6.
    if (r.ds2 > within)
        r.kind = IntervalKind::Timelike;
    else if (r.ds2 < -within)
        r.kind = IntervalKind::Spacelike;
    else
        r.kind = IntervalKind::Lightlike;
    if (r.kind != IntervalKind::Lightlike)
        r.proper = Sqrt(r.kind == IntervalKind::Timelike ? r.ds2 : -r.ds2);
    r.causal = r.kind != IntervalKind::Spacelike;

    r.orderK = Compare(a.ct, b.ct);
    r.orderKPrime = Compare(motion.ToPrimed(a).ct, motion.ToPrimed(b).ct);

    // Simultaneous in a frame of speed v when dct = v dx; at one place when
    // dx = v dct.
    if (r.kind == IntervalKind::Spacelike)
        r.frameSpeed = dct / dx;
    else if (r.kind == IntervalKind::Timelike)
        r.frameSpeed = dx / dct;
    return r;
}

void ExplorationHistory::Changed(const Exploration& before)
{
    if (undo_.size() >= kDepth)
        undo_.erase(undo_.begin());
    undo_.push_back(before);
    redo_.clear();
}

std::optional<Exploration> ExplorationHistory::Undo(const Exploration& now)
{
    if (undo_.empty())
        return std::nullopt;
    Exploration back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(now);
    return back;
}

std::optional<Exploration> ExplorationHistory::Redo(const Exploration& now)
{
    if (redo_.empty())
        return std::nullopt;
    Exploration forward = std::move(redo_.back());
    redo_.pop_back();
    // No depth check is needed here: Undo and Redo only pass steps between the stacks, so together
    // these stay within the depth that Changed allows.
    undo_.push_back(now);
    return forward;
}

void ExplorationHistory::Clear()
{
    undo_.clear();
    redo_.clear();
}

} // namespace orv
