#pragma once
// An exploration as text: the small JSON file a teacher hands out
// (".orvanta"), and the short forms the render tool's options and the web
// page's address use:
//
//   events      "A=1.5,2;B=-1,3"   names A to Z, x and ct (in K, or in K')
//   worldlines  "A=50;B=-20"       a particle's speed in K, percent of c
//
// Reading never throws: a result says what was wrong, with the place, and
// the exploration given is left as it was unless everything was right.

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

// A number as the short forms and the file write it: the shortest of up to
// ten significant digits, with a point.
std::string NumberText(Real value);

} // namespace orv
