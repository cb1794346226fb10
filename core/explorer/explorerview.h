#pragma once
// The explorer's picture: where an exploration lies on the screen and how it
// is drawn. Both diagram types put x to the right:
//
//  - Brehme (sin phi = beta): the picture's axes are x (across) and ct' (up),
//    the ct axis is tilted from the vertical by phi and the x' axis is at right
//    angles to it; each coordinate is read by a perpendicular onto its axis,
//    with the same unit on all four axes.
//  - Minkowski (tan phi = beta): the picture's axes are x and ct; the ct' axis
//    is tilted by phi from the vertical and the x' axis by phi from the
//    horizontal; a coordinate is read along a parallel to the other axis of
//    its frame, and the unit of K' is longer (its ticks show it, and so do the
//    hyperbolae ct^2 - x^2 = +-1, +-4, +-9 through them).
//
// The unit is one grid step of the picture, a whole number of pixels chosen
// for the client size. Everything here is geometry and drawing: the numbers
// a reading shows come from the motion's Lorentz transformation.

#include "core/canvas.h"
#include "core/explorer/exploration.h"
#include "core/labels.h"
#include "core/geometry.h"
#include "core/lang/words.h"

#include <optional>
#include <string>
#include <vector>

namespace orv {

// Which events the explorer draws (with their worldlines, the light cone of
// the selected one and their rings): all of them, all but one, or only one.
struct EventsDrawn {
    int only = -1;
    int except = -1;
    bool operator()(int i) const { return (only < 0 || i == only) && i != except; }
};

class ExplorerView {
public:
    // The view of an exploration of a type at a speed, in the diagram area
    // of a client of the given size.
    ExplorerView(Size client, DiagramType type, const Motion& motion);

    DiagramType Type() const { return type_; }
    const Motion& MotionOfK() const { return motion_; }
    Rect Area() const { return area_; }
    Point Origin() const { return origin_; }
    int Unit() const { return unit_; }

    // An event's K coordinates as the picture's (x across, height up, in
    // units), and back.
    Event ToPicture(Event k) const;
    Event FromPicture(Event picture) const;
    // The pixel of a point of the picture (rounded once), and the picture
    // point of a pixel's centre.
    Point Pixel(Event picture) const;
    Event PictureAt(Point pixel) const;
    Point PixelOf(Event k) const { return Pixel(ToPicture(k)); }
    // Whether a point of the picture lies inside the diagram area.
    bool Shows(Event picture) const;

    // The event nearest to a pixel within a few pixels, or -1.
    int EventAt(const Exploration& e, Point pixel) const;

    // The background: grid, the axes of both frames with their unit ticks,
    // the hyperbolae of the Minkowski type, which leave room for the note on
    // the unit where the axes do. `board` is made anew with its lines and
    // that room, for the labels drawn over it.
    void DrawBackground(Canvas& c, std::u16string_view unitNote, LabelBoard& board) const;
    // The events with their readings in both frames (all of them, or the
    // selected pair's), worldlines with their proper-time ticks, the light
    // cone of the selected event; then the labels, placed on `board` clear of
    // each other and of the lines they do not belong to: the names of the
    // axes, the origin and the note on the unit (unless one event is drawn
    // alone, over a picture of the others that has them), the events' names
    // and the readings' values. Without `values` the readings are drawn but
    // their numbers are not written (a question that asks for one).
    void DrawExploration(Canvas& c, const Exploration& e, WordLanguage language, bool values, EventsDrawn which,
                         LabelBoard& board) const;

    // The four readings of an event as the picture shows them: the pixel
    // where each construction meets its axis.
    struct Feet {
        Point x, ct, xPrime, ctPrime;
    };
    Feet FeetOf(Event k) const;

private:
    // The directions of the four axes in the picture (x across, height up),
    // as unit steps of their frame's coordinate.
    Event XAxis() const;
    Event CtAxis() const;
    Event XPrimeAxis() const;
    Event CtPrimeAxis() const;
    // A line of the picture, through `at` along `direction`, cut to the area.
    std::optional<std::pair<Point, Point>> Across(Event at, Event direction) const;
    void DrawLineAcross(Canvas& c, Event at, Event direction) const;
    // Where the note on the unit may go, in order, on one or more lines.
    struct NotePlaces {
        std::vector<std::vector<std::u16string>> wraps; // the note broken into lines
        std::vector<std::pair<std::size_t, Rect>> places; // a wrap and its box
    };
    NotePlaces PlacesOfNote(const Canvas& c, std::u16string_view note) const;
    void DrawAxis(Canvas& c, Event direction, Rgb colour) const;
    Point AxisEnd(Event direction) const;
    void DrawFrameLabels(Canvas& c, LabelBoard& board, WordLanguage language) const;
    void DrawWorldline(Canvas& c, const ExplorerEvent& ev, Rgb colour) const;

    DiagramType type_;
    Motion motion_;
    Tilt tilt_;
    Rect area_;
    Point origin_;
    int unit_ = 1;
};

// The colour of the event at an index.
Rgb ExplorerEventColour(int index);

// A number with two decimals, with the decimal mark of the language of the
// words ("1.50", "1,50"), rounded half away from zero; "-0.00" is written
// "0.00".
std::u16string ExplorerNumber(Real value, WordLanguage language, int decimals = 2);
// A number written with a point (FixedDecimal), with the language's mark.
std::u16string LanguageDecimal(const std::string& text, WordLanguage language);

// What the explorer's side panel says, as lines: the unit, each event's
// coordinates in both frames, and the relations of the selected pair.
std::vector<std::u16string> ExplorerPanelLines(const Exploration& e, const Motion& motion, WordLanguage language);

} // namespace orv
