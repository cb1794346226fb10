#pragma once
// An exploration as text: the small JSON file a teacher hands out
// (".orvanta"), the short forms the render tool's options and the web page's
// address use, and the page's address itself:
//
//   events      "A=1.5,2;B=-1,3"   names A to Z, x and ct (in K, or in K')
//   worldlines  "A=50;B=-20"       a particle's speed in K, percent of c
//   address     "topic=11&speed=60&ev=A=1.5,2&wl=A=50&type=minkowski"
//
// Numbers are written as plain decimals to kKeptPlaces places, trailing
// zeros dropped; the short forms read exponents too ("3.04e-09"), as older
// pages wrote them. Every value read passes the explorer's one limit
// (exploration.h), so that what is written is read back the same.
//
// Reading never throws: a result says what was wrong, with the place, and
// the exploration given is left as it was unless everything was right. A
// file is strict JSON: what breaks its rules (a leading zero, a bad \u
// escape, a key given twice, a number out of range, nesting too deep) is
// named with its line.

#include "core/explorer/exploration.h"

#include <string>
#include <string_view>

namespace orv {

// Why a text is refused.
enum class ExplorationError {
    None,
    NotAnExploration, // not JSON, or JSON of another kind
    NewerVersion,     // made by a later version of the program
    BadContent,       // the right kind, but a value is wrong (see detail)
    TooLarge,
};

struct ExplorationRead {
    ExplorationError error = ExplorationError::None;
    std::string detail; // what and where, in plain words (English), for a message
    bool Ok() const { return error == ExplorationError::None; }
};

// The file's format and version.
inline constexpr std::string_view kExplorationFormat = "orvanta-exploration";
inline constexpr int kExplorationVersion = 1;
// Larger files are refused before they are read.
inline constexpr std::size_t kMaxExplorationBytes = 64 * 1024;

// A saved exploration: the events, worldlines, type, light cone and
// selection, with the speed of K' in percent (-99 to 99).
std::string WriteExploration(const Exploration& e, int speedPercent);
ExplorationRead ReadExploration(std::string_view text, Exploration& e, int& speedPercent);

// The short forms. Coordinates given in K' are turned into K with the motion.
ExplorationRead ParseEvents(std::string_view text, bool inKPrime, const Motion& motion, Exploration& e);
ExplorationRead ParseWorldlines(std::string_view text, Exploration& e);
std::string EventsText(const Exploration& e);
std::string WorldlinesText(const Exploration& e);

// A number as the short forms and the file write it: a plain decimal with
// kKeptPlaces places, trailing zeros dropped ("1.5", "-2", "0.000000003").
std::string NumberText(Real value);

// What a page address shows: the topic (0..11, 11 the explorer), the speed
// of K' in percent, and the explorer's events.
struct PageAddress {
    int topic = 0;
    int speed = 30;
    Exploration exploration;
};
// Reads an address's query (with or without its '?'): topic, speed, ev, wl,
// in (K or K', the frame of ev's coordinates) and type; other keys are the
// page's own and left alone. A value out of its range is refused with the
// reason, never replaced.
ExplorationRead ReadAddress(std::string_view query, PageAddress& address);
// The query of the explorer's page address for an exploration at a speed.
std::string AddressText(const Exploration& e, int speedPercent);

} // namespace orv
