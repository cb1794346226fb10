#pragma once
// The colours and pen styles the diagrams draw with, shared by the canvas,
// its display lists and every back end that replays them.

#include "core/image.h"

namespace orv {

// Windows colour values under their usual names, as RGB.
namespace cl {
constexpr Rgb Black = 0xFF000000;
constexpr Rgb White = 0xFFFFFFFF;
constexpr Rgb Gray = 0xFF808080;
constexpr Rgb Silver = 0xFFC0C0C0;
constexpr Rgb Aqua = 0xFF00FFFF;
constexpr Rgb Yellow = 0xFFFFFF00;
constexpr Rgb Lime = 0xFF00FF00;
constexpr Rgb Red = 0xFFFF0000;
constexpr Rgb Blue = 0xFF0000FF;
constexpr Rgb Navy = 0xFF000080;
constexpr Rgb Olive = 0xFF808000;
// The explorer's further colours: events, and the faint grid.
constexpr Rgb Fuchsia = 0xFFFF00FF;
constexpr Rgb Orange = 0xFFFFA500;
constexpr Rgb DarkGray = 0xFF404040;
// The light cone: a colour no event has.
constexpr Rgb Violet = 0xFFB48CFF;
} // namespace cl

// The pen is always one pixel wide: solid, or dotted.
enum class PenStyle { Solid, Dot };

// The dotted pen: this many pixels in the pen colour, then as many in the
// brush colour.
inline constexpr int kDotOn = 3;
inline constexpr int kDotOff = 3;

} // namespace orv
