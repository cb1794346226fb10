#pragma once
// An exploration: the student's own events and worldlines, read in both
// frames. This is the explorer's model, a plain value: up to twelve events
// named A, B, C, ... with their coordinates in K, worldlines of particles
// through some of them, the diagram type, which events are selected,
// whether the light cone shows and whose readings are drawn. The speed of K'
// is the diagram's.
//
// The relations between two events (the interval, its kind, the order in
// each frame, whether one can cause the other, the frame speed at which they
// become simultaneous or happen at one place) are computed here from the
// Lorentz transformation of the motion, never read off a picture.
//
// Coordinates are in the diagram's unit with c = 1: one grid step is one
// light-second along x and one second along t.

#include "core/arith.h"
#include "core/motion.h"

#include <optional>
#include <string>
#include <vector>

namespace orv {

inline constexpr int kMaxEvents = 12;
// A particle's speed in K, in percent of c, is kept inside these bounds.
inline constexpr int kMaxWorldlinePercent = 99;

enum class DiagramType : unsigned char {
    Brehme,    // sin phi = beta, readings by perpendicular projection
    Minkowski, // tan phi = beta, readings parallel to the other axis
};

// Whose readings the picture draws: every event's, or only the selected
// pair's (a calmer picture with many events).
enum class Readings : unsigned char { All, Pair };

struct ExplorerEvent {
    char name = 'A';
    Event k; // x, ct in K
    // The particle's worldline through the event, its speed in K in percent
    // of c; none when the event has no worldline.
    std::optional<Real> worldline;

    friend bool operator==(const ExplorerEvent& a, const ExplorerEvent& b)
    {
        return a.name == b.name && a.k.x == b.k.x && a.k.ct == b.k.ct && a.worldline == b.worldline;
    }
};

struct Exploration {
    std::vector<ExplorerEvent> events;
    DiagramType type = DiagramType::Brehme;
    // The selected event and the one selected before it: the pair whose
    // relations the panel states. Indexes into events, or -1.
    int selected = -1;
    int other = -1;
    bool lightCone = false;
    Readings readings = Readings::All;

    friend bool operator==(const Exploration&, const Exploration&) = default;

    const ExplorerEvent* Find(char name) const;
    int IndexOf(char name) const;
    // The first name not taken, or '\0' when twelve events are placed.
    char NextName() const;
    // Adds an event (selected), unless twelve are placed: its index or -1.
    int Add(Event k);
    void Remove(int index);
    void Select(int index);
};

// The explorer's one limit, checked wherever a value enters (typed in K or
// in K', clicked, dragged, moved by a key, opened from a file, read from a
// link): an event lies at most this far from O along x and along ct in K,
// the frame files and links keep. Whatever frame a value is given in, what
// is kept can be written and read back.
inline constexpr int kMaxCoordinate = 1000;
// Coordinates and worldline speeds are kept to this many decimal places, as
// files and links write them, so that writing and reading give back the
// same exploration.
inline constexpr int kKeptPlaces = 10;

// A value as the explorer keeps it: rounded to kKeptPlaces decimal places
// (ties to even). The value must lie within the limit.
Real Kept(Real value);
// Whether an event's coordinates in K are numbers within the limit.
bool WithinLimit(Event k);
// An event entering the exploration with its coordinates in K, or given in
// K' (`primed`) and turned into K with the motion: its coordinates in K as
// kept, or none when they lie beyond the limit.
std::optional<Event> Entered(Event given, bool primed = false, const Motion& motion = Motion());
// A worldline's speed in percent of c as kept, or none outside
// -kMaxWorldlinePercent..kMaxWorldlinePercent.
std::optional<Real> EnteredWorldline(Real percent);

// The order of A relative to B in one frame.
enum class Order : unsigned char { Before, Same, After };
enum class IntervalKind : unsigned char { Timelike, Lightlike, Spacelike };

// How two events A and B relate, in K and in K'.
struct PairRelation {
    // The two are one event: the same coordinates (nothing below holds).
    bool same = false;
    Real ds2 = 0;          // (c(tB - tA))^2 - (xB - xA)^2, the same in both frames
    IntervalKind kind = IntervalKind::Lightlike;
    Real proper = 0;       // proper time (timelike) or proper distance (spacelike); 0 for lightlike
    Order orderK = Order::Same;
    Order orderKPrime = Order::Same;
    bool causal = false;   // one can be the cause of the other
    // The frame speed (fraction of c) at which the two become simultaneous
    // (spacelike) or happen at the same place (timelike); none for light.
    std::optional<Real> frameSpeed;
};

// Two coordinates or times closer than this are the same, and an interval
// within this part of the squared distance between two events is zero: the
// events' coordinates are typed or placed to a hundredth of a unit or read
// from a file, so what is meant equal is equal far inside it.
inline const Real kSameWithin = Real(1e-6L);

PairRelation Relate(const Motion& motion, Event a, Event b);

// The undo and redo of every change of events and worldlines: each step
// keeps the whole exploration (a few hundred bytes).
class ExplorationHistory {
public:
    // The exploration before a change is kept for undo; redo is cleared.
    void Changed(const Exploration& before);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // What to go back (forward) to; `now` is kept for the way back.
    std::optional<Exploration> Undo(const Exploration& now);
    std::optional<Exploration> Redo(const Exploration& now);
    void Clear();

private:
    static constexpr std::size_t kDepth = 200;
    std::vector<Exploration> undo_;
    std::vector<Exploration> redo_;
};

} // namespace orv
