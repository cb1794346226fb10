#pragma once
// Label placement, as map renderers do it: a label's box is worked out before
// it is drawn (with the canvas's own text metrics) and moved until it covers
// no other label and no line it does not belong to.
//
// A LabelBoard keeps what is on a picture so far: lines, rings and boxes,
// each with its owner (who drew it). A label may cover the lines and rings of
// the owners it names (its own reading, its own axis) and nothing else; boxes
// (the events' squares and the labels already placed) it never covers. It is
// tried first right beside its anchor, on the side it prefers, then in rings
// farther out, with a short leader line back to the anchor; then the same
// over lines that only guide the eye, if nothing else is free. A label that
// finds no free place is left out, so that the ones placed before it (the
// caller places the important ones first) stay readable.
//
// The board knows nothing of what the picture shows: owners are numbers the
// caller gives out.

#include "core/canvas.h"
#include "core/displaylist.h"
#include "core/geometry.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orv {

using LabelOwner = int;

class LabelBoard {
public:
    LabelBoard() = default;
    // A board for labels that keep inside `area`.
    explicit LabelBoard(Rect area);
    // A board over another, which it leaves as it is: what is put on it stays
    // on it alone (the other must outlive it). A picture drawn over a kept
    // background places its labels so, without copying the background's.
    static LabelBoard Over(const LabelBoard& under);
    Rect Area() const { return area_; }

    // What is on the picture: a line from pixel to pixel, a ring round a
    // centre, a box no label may cover.
    void AddLine(Point from, Point to, LabelOwner owner);
    void AddRing(Point centre, int radius, LabelOwner owner);
    void AddBox(Rect box);
    // Lines, arcs and rectangles of a display list, as drawn by one owner.
    void AddDrawn(std::span<const DisplayOp> ops, LabelOwner owner);

    // Where a label goes.
    struct Request {
        Size size;                  // its box
        Point anchor;               // the point it names
        int dx = 1, dy = -1;        // the side it prefers: a direction on the screen (y down)
        int gap = 3;                // the room between the anchor and the box
        int clear = 0;              // a leader starts this far from the anchor
        int reach = 0;              // how far a leader may go (0: a third of the area)
        std::span<const LabelOwner> own; // whose lines and rings it may cover
    };
    struct Placed {
        Rect box;
        bool leader = false;
        Point from, to; // the leader, from near the anchor to the box's edge
    };
    // The first free place, tried nearest first; it is taken (the box, and
    // the leader as a line of a new owner of its own). None when there is no
    // free place within reach.
    std::optional<Placed> Place(const Request& r);
    // The first of some given boxes that is free (no leader), taken.
    std::optional<Rect> PlaceAmong(std::span<const Rect> boxes, std::span<const LabelOwner> own);

    // A place kept for a label drawn later: the lines drawn before it went
    // round it.
    void Keep(Rect box) { kept_ = box; }
    std::optional<Rect> Kept() const;

    // The owner of lines that only guide the eye (the Minkowski diagram's
    // hyperbolae): a label that finds no place clear of everything may lie
    // over them, its box drawn over them clearing them.
    void SetGuides(LabelOwner owner) { guides_ = owner; }
    LabelOwner Guides() const;

    // Whether a box is free for a label that may cover `own`'s lines (and,
    // `overGuides`, the guides). What was in the way of a box is kept in a
    // Blocker, and tried first for the next.
    struct Blocker {
        const LabelBoard* board = nullptr;
        bool line = false;
        int index = -1;
    };
    bool Free(Rect box, std::span<const LabelOwner> own, bool overGuides = false, Blocker* blocker = nullptr) const;

private:
    struct Line {
        double x1, y1, x2, y2; // through the pixel centres
        LabelOwner owner;
    };
    struct Ring {
        double cx, cy, r;
        LabelOwner owner;
    };
    // Lines are found through a grid of cells over the area.
    static constexpr int kCell = 32;
    void Index(int line);
    bool LeaderFree(Point from, Point to) const;
    void Take(Rect box);
    void Hold(Rect box, bool label);
    void IndexBox(int index);
    // Up to this many lines (boxes) are looked at one by one.
    static constexpr std::size_t kListed = 48;

    Rect area_;
    std::optional<Rect> kept_;
    static constexpr LabelOwner kNoGuides = -1;
    LabelOwner guides_ = kNoGuides;
    int columns_ = 0, rows_ = 0;
    std::vector<Line> lines_;
    std::vector<Ring> rings_;
    struct Held {
        Rect box;
        bool label; // a label's, or a mark's
    };
    std::vector<Held> boxes_;
    std::vector<std::vector<int>> cells_;    // made when there are many lines
    std::vector<std::vector<int>> boxCells_; // made when there are many boxes
    const LabelBoard* under_ = nullptr;
    LabelOwner nextOwner_ = 1 << 20;
};

// Records what a canvas draws while it lives, so that the caller can put it
// on a board as one owner's marks; a display list the canvas was recording
// gets every entry as well, in the order drawn.
class DrawnMarks {
public:
    explicit DrawnMarks(Canvas& canvas);
    ~DrawnMarks();
    DrawnMarks(const DrawnMarks&) = delete;
    DrawnMarks& operator=(const DrawnMarks&) = delete;
    // What was drawn since the last call goes on the board as `owner`'s.
    void To(LabelBoard& board, LabelOwner owner);
    // ... or on no board (the marks of no interest to labels).
    void Skip();

private:
    Canvas& canvas_;
    DisplayList* outer_;
    DisplayList ops_;
};

// A label of one or more lines of text, placed on a board and drawn in a
// colour on the black of the picture, with its leader. False when it found
// no place (nothing is drawn).
bool PutLabel(Canvas& c, LabelBoard& board, std::span<const std::u16string> lines, Rgb colour,
              LabelBoard::Request request);
// The same among given top-left corners, without a leader.
bool PutLabelAmong(Canvas& c, LabelBoard& board, std::span<const std::u16string> lines, Rgb colour,
                   std::span<const Point> corners, std::span<const LabelOwner> own);

// The size of a label of these lines with the canvas's font.
Size LabelSize(const Canvas& c, std::span<const std::u16string> lines);
// A text broken at its blanks into lines no wider than `width` (a word
// wider than that stays whole on its own line).
std::vector<std::u16string> WrapText(const Canvas& c, std::u16string_view text, int width);

} // namespace orv
