/*
 * Finds places for text labels on a picture so that they keep off each other and off marks that
 * are not theirs, then draws them. Marks reach a board directly or through DrawnMarks, which
 * records what a canvas draws and passes it on as one owner's lines, rings and boxes. PutLabel and
 * PutLabelAmong measure the text, ask the board for a free box and draw there. Free is the test
 * behind both, and a box once taken joins the board's boxes, so the order of calls decides which
 * label wins. A board made by Over also consults the boards under it, but adds only to itself.
 */
#include "core/labels.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// A box in pixel units: columns left..right-1 become [left, right).
struct Box {
    double x0, y0, x1, y1;
};

// A Rect's right and bottom are its last pixels, so one is added to get the open edge. A rect with
// left 10 and right 29, grown by 1, spans 9 to 31; grown by 0 it gives the exact pixel area.
Box Grown(Rect r, double by)
{
    return {r.left() - by, r.top() - by, r.right() + 1 + by, r.bottom() + 1 + by};
}

// The gap counts blank pixels that must lie between the two. With gap 1, a box ending at column 9
// overlaps one starting at 10, but not one starting at 11, since column 10 then stays empty.
bool Overlap(Rect a, Rect b, int gap)
{
    return a.left() <= b.right() + gap && b.left() <= a.right() + gap && a.top() <= b.bottom() + gap &&
           b.top() <= a.bottom() + gap;
}

// Whether the segment from (x1, y1) to (x2, y2) meets the box (Liang-Barsky).
bool Meets(double x1, double y1, double x2, double y2, const Box& b)
{
    // t0 and t1 bound the part of the segment still inside the edges tested so far, as fractions
    // of its length. From (0, 5) to (10, 5) against x 4 to 6 and y 0 to 10, the x edges leave 0.4
    // to 0.6, the y edges change nothing, and the segment meets the box.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const auto clip = [&](double p, double q) {
        // The segment runs parallel to this edge, so it cannot cross it: it is either wholly on
        // the inner side or wholly out. This also avoids a division by zero, and makes a segment
        // of no length a plain test of one point.
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        // A negative p means the segment enters across this edge, which can only raise t0; a
        // positive one means it leaves, which can only lower t1.
        if (p < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return clip(-dx, x1 - b.x0) && clip(dx, b.x1 - x1) && clip(-dy, y1 - b.y0) && clip(dy, b.y1 - y1) && t0 <= t1;
}

// Whether a circle's line passes through the box.
bool RingMeets(double cx, double cy, double r, const Box& b)
{
    // The nearest point of the box to the centre, and below it the farthest corner. The circle
    // passes through the box when its radius lies between those two distances, with half a pixel
    // allowed for the width of the line. A box wholly inside the ring is therefore clear: with
    // radius 10 and a farthest corner 5 away, 5 is less than 9.5.
    const double nx = std::clamp(cx, b.x0, b.x1) - cx, ny = std::clamp(cy, b.y0, b.y1) - cy;
    const double fx = std::max(std::fabs(b.x0 - cx), std::fabs(b.x1 - cx));
    const double fy = std::max(std::fabs(b.y0 - cy), std::fabs(b.y1 - cy));
    return std::sqrt(nx * nx + ny * ny) <= r + 0.5 && std::sqrt(fx * fx + fy * fy) >= r - 0.5;
}

bool Owned(std::span<const LabelOwner> own, LabelOwner owner)
{
    return std::find(own.begin(), own.end(), owner) != own.end();
}

} // namespace

LabelBoard::LabelBoard(Rect area) : area_(area)
{
    // Rounded up so that a partly filled last cell counts: a width of 100 gives 4 columns. At
    // least one column and one row are kept, so that the clamps to columns_ - 1 and rows_ - 1 have
    // a valid range.
    columns_ = std::max(1, (area.width() + kCell - 1) / kCell);
    rows_ = std::max(1, (area.height() + kCell - 1) / kCell);
}

LabelBoard LabelBoard::Over(const LabelBoard& under)
{
    // The same area gives the same grid, which Free relies on: it works out cell numbers once from
    // its own area and columns and uses them on the boards beneath too.
    LabelBoard board(under.area_);
    board.under_ = &under;
    return board;
}

// A board's own kept place hides the one beneath; without one, the question goes down through the
// boards.
std::optional<Rect> LabelBoard::Kept() const { return kept_ ? kept_ : under_ ? under_->Kept() : std::nullopt; }

LabelOwner LabelBoard::Guides() const { return guides_ != kNoGuides || !under_ ? guides_ : under_->Guides(); }

void LabelBoard::AddLine(Point from, Point to, LabelOwner owner)
{
    // Half a pixel is added to reach the pixel centres, the same units as the boxes from Grown.
    lines_.push_back({from.x() + 0.5, from.y() + 0.5, to.x() + 0.5, to.y() + 0.5, owner});
    // A few lines are looked at one by one; more through the cells.
    if (!cells_.empty()) {
        Index(static_cast<int>(lines_.size()) - 1);
    } else if (lines_.size() > kListed) {
        // Reached when the 49th line arrives: every line so far is indexed, the new one included.
        // From then on cells_ is not empty, which is what marks the grid as in use.
        cells_.assign(static_cast<std::size_t>(columns_ * rows_), {});
        for (std::size_t i = 0; i < lines_.size(); ++i)
            Index(static_cast<int>(i));
    }
}

void LabelBoard::AddRing(Point centre, int radius, LabelOwner owner)
{
    rings_.push_back({centre.x() + 0.5, centre.y() + 0.5, static_cast<double>(radius), owner});
}

void LabelBoard::AddBox(Rect box) { Hold(box, false); }

// A box goes into every cell it (and the pixel round it) overlaps.
void LabelBoard::Hold(Rect box, bool label)
{
    boxes_.push_back({box, label});
    if (boxCells_.empty()) {
        if (boxes_.size() <= kListed)
            return;
        boxCells_.assign(static_cast<std::size_t>(columns_ * rows_), {});
        // Stops short of the newest box, which the call after this block indexes. Including it
        // here would list it twice.
        for (std::size_t i = 0; i + 1 < boxes_.size(); ++i)
            IndexBox(static_cast<int>(i));
    }
    IndexBox(static_cast<int>(boxes_.size()) - 1);
}

void LabelBoard::IndexBox(int index)
{
    const Rect box = boxes_[static_cast<std::size_t>(index)].box;
    // Clamping puts a box that sticks out of the area into the border cells. Free clamps its query
    // in the same way, so two boxes that overlap still share a cell. With the area at 0, a box
    // starting at column 32 is also listed in column cell 0, because of the extra pixel.
    const int c0 = std::clamp((box.left() - 1 - area_.left()) / kCell, 0, columns_ - 1);
    const int c1 = std::clamp((box.right() + 1 - area_.left()) / kCell, 0, columns_ - 1);
    const int r0 = std::clamp((box.top() - 1 - area_.top()) / kCell, 0, rows_ - 1);
    const int r1 = std::clamp((box.bottom() + 1 - area_.top()) / kCell, 0, rows_ - 1);
    for (int cy = r0; cy <= r1; ++cy)
        for (int cx = c0; cx <= c1; ++cx)
            boxCells_[static_cast<std::size_t>(cy * columns_ + cx)].push_back(index);
}

void LabelBoard::AddDrawn(std::span<const DisplayOp> ops, LabelOwner owner)
{
    for (const DisplayOp& op : ops) {
        switch (op.kind) {
        case DisplayOp::Kind::Line:
            AddLine({op.x1, op.y1}, {op.x2, op.y2}, owner);
            break;
        case DisplayOp::Kind::Rectangle:
            // x2 and y2 lie one past the last pixel, so their differences are the width and
            // height; an empty rectangle is dropped. The owner is not kept: a box blocks every
            // label, whoever drew it.
            if (op.x2 > op.x1 && op.y2 > op.y1)
                AddBox({op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1});
            break;
        // Pushed directly rather than through AddRing, because the centre and radius may fall on
        // half pixels. From x1 0 to x2 21 the centre is 10.5 and the radius 10, which AddRing
        // would also store for centre 10.
        case DisplayOp::Kind::Arc:
            // The explorer's rings are whole circles in a square box.
            rings_.push_back({(op.x1 + op.x2) / 2.0, (op.y1 + op.y2) / 2.0, (op.x2 - op.x1 - 1) / 2.0, owner});
            break;
        // These are not put on the board, so they do not keep labels away.
        case DisplayOp::Kind::Polygon:
        case DisplayOp::Kind::Text:
        case DisplayOp::Kind::Image: break;
        }
    }
}

// A line goes into every cell that a point of it, sampled a quarter of a
// cell apart, falls in; a query looks a quarter of a cell round its box.
void LabelBoard::Index(int index)
{
    const Line& l = lines_[static_cast<std::size_t>(index)];
    // Only the part inside the area matters.
    const Box area = Grown(area_, 0);
    // The line is first cut down to the area, by the same clipping as in Meets. A line that misses
    // the area is left out of the grid, which loses nothing since Free refuses boxes that leave
    // the area.
    double t0 = 0, t1 = 1;
    {
        const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
        const auto clip = [&](double p, double q) {
            if (p == 0)
                return q >= 0;
            const double t = q / p;
            if (p < 0) {
                if (t > t1)
                    return false;
                t0 = std::max(t0, t);
            } else {
                if (t < t0)
                    return false;
                t1 = std::min(t1, t);
            }
            return true;
        };
        if (!(clip(-dx, l.x1 - area.x0) && clip(dx, area.x1 - l.x1) && clip(-dy, l.y1 - area.y0) &&
              clip(dy, area.y1 - l.y1) && t0 <= t1))
            return;
    }
    const double ax = l.x1 + (l.x2 - l.x1) * t0, ay = l.y1 + (l.y2 - l.y1) * t0;
    const double bx = l.x1 + (l.x2 - l.x1) * t1, by = l.y1 + (l.y2 - l.y1) * t1;
    const double length = std::hypot(bx - ax, by - ay);
    // Samples lie at most 8 pixels apart: a length of 100 gives 13 steps of about 7.7. A line can
    // cut the corner of a cell between two samples and not be listed there, so the margin in Free
    // must stay at least as wide as this spacing allows for.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (kCell / 4.0))));
    int last = -1;
    for (int s = 0; s <= steps; ++s) {
        const double x = ax + (bx - ax) * s / steps, y = ay + (by - ay) * s / steps;
        // A point on the area's far edge would fall one cell past the end (x 64 in a width of 64
        // gives column 2 of 0 to 1), hence the clamp.
        const int cx = std::clamp(static_cast<int>(std::floor((x - area_.left()) / kCell)), 0, columns_ - 1);
        const int cy = std::clamp(static_cast<int>(std::floor((y - area_.top()) / kCell)), 0, rows_ - 1);
        const int cell = cy * columns_ + cx;
        if (cell == last)
            continue;
        std::vector<int>& in = cells_[static_cast<std::size_t>(cell)];
        // Lines are indexed in rising order, so if the cell already has this one it is the last
        // entry.
        if (in.empty() || in.back() != index)
            in.push_back(index);
        last = cell;
    }
}

// Tests the area first, then the remembered blocker, then for each board its boxes, rings and
// lines. Boxes are tested without regard to owner; lines and rings are passed over when their
// owner is in own, or is the guides' owner and overGuides is set.
bool LabelBoard::Free(Rect box, std::span<const LabelOwner> own, bool overGuides, Blocker* blocker) const
{
    const LabelOwner guides = Guides();
    const auto mine = [&](LabelOwner owner) { return Owned(own, owner) || (overGuides && owner == guides); };
    // Inside the area, a pixel from its border.
    if (box.left() < area_.left() + 1 || box.top() < area_.top() + 1 || box.right() > area_.right() - 1 ||
        box.bottom() > area_.bottom() - 1)
        return false;
    // A line a pixel away from the box is clear of it.
    const Box grown = Grown(box, 1);
    const auto lineBlocks = [&](const Line& l) {
        // A cheap comparison of extents, which settles most distant lines before the owner lookup
        // and the exact clipping.
        if (std::max(l.x1, l.x2) < grown.x0 || std::min(l.x1, l.x2) > grown.x1 || std::max(l.y1, l.y2) < grown.y0 ||
            std::min(l.y1, l.y2) > grown.y1)
            return false;
        return !mine(l.owner) && Meets(l.x1, l.y1, l.x2, l.y2, grown);
    };
    // What stood in the way of the last box tried is likely to stand in the
    // way of the next, close to it: it is tried first.
    if (blocker && blocker->board) {
        // The remembered line goes through lineBlocks again, so it stops counting once own or
        // overGuides lets the label cover it. A blocker can only refuse a box early; if it is
        // clear, the full search still follows. It holds an index, not a pointer, so it stays
        // valid while the vectors grow.
        const bool blocks = blocker->line ? lineBlocks(blocker->board->lines_[static_cast<std::size_t>(blocker->index)])
                                          : Overlap(box, blocker->board->boxes_[static_cast<std::size_t>(blocker->index)].box, 1);
        if (blocks)
            return false;
    }
    const auto blocked = [&](const LabelBoard* board, bool line, int index) {
        if (blocker)
            *blocker = {board, line, index};
        return false;
    };
    // Each board decides separately whether it has grids, so a short list on top may lie over a
    // fully indexed background.
    for (const LabelBoard* board = this; board; board = board->under_) {
        if (board->boxCells_.empty()) {
            for (std::size_t i = 0; i < board->boxes_.size(); ++i)
                if (Overlap(box, board->boxes_[i].box, 1))
                    return blocked(board, false, static_cast<int>(i));
        } else {
            const int c0 = std::clamp((box.left() - 1 - area_.left()) / kCell, 0, columns_ - 1);
            const int c1 = std::clamp((box.right() + 1 - area_.left()) / kCell, 0, columns_ - 1);
            const int r0 = std::clamp((box.top() - 1 - area_.top()) / kCell, 0, rows_ - 1);
            const int r1 = std::clamp((box.bottom() + 1 - area_.top()) / kCell, 0, rows_ - 1);
            for (int cy = r0; cy <= r1; ++cy)
                for (int cx = c0; cx <= c1; ++cx)
                    for (int index : board->boxCells_[static_cast<std::size_t>(cy * columns_ + cx)])
                        if (Overlap(box, board->boxes_[static_cast<std::size_t>(index)].box, 1))
                            return blocked(board, false, index);
        }
        // A ring in the way is not remembered in the blocker, which can name only a line or a box.
        for (const Ring& r : board->rings_)
            if (!mine(r.owner) && RingMeets(r.cx, r.cy, r.r, grown))
                return false;
        if (board->cells_.empty()) {
            for (std::size_t i = 0; i < board->lines_.size(); ++i)
                if (lineBlocks(board->lines_[i]))
                    return blocked(board, true, static_cast<int>(i));
            // Goes on to the board beneath; this one has been fully searched.
            continue;
        }
        // (A long line is met in every cell it crosses, a box in every cell
        // it overlaps: tested again, no harm.)
        const int margin = kCell / 4 + 2;
        const int c0 = std::clamp((box.left() - margin - area_.left()) / kCell, 0, columns_ - 1);
        const int c1 = std::clamp((box.right() + margin - area_.left()) / kCell, 0, columns_ - 1);
        const int r0 = std::clamp((box.top() - margin - area_.top()) / kCell, 0, rows_ - 1);
        const int r1 = std::clamp((box.bottom() + margin - area_.top()) / kCell, 0, rows_ - 1);
        for (int cy = r0; cy <= r1; ++cy)
            for (int cx = c0; cx <= c1; ++cx)
                for (int index : board->cells_[static_cast<std::size_t>(cy * columns_ + cx)])
                    if (lineBlocks(board->lines_[static_cast<std::size_t>(index)]))
                        return blocked(board, true, index);
    }
    return true;
}

// A leader may cross lines, never a box but the event's square it starts in.
bool LabelBoard::LeaderFree(Point from, Point to) const
{
    for (const LabelBoard* board = this; board; board = board->under_)
        for (const Held& b : board->boxes_) {
            const Box grown = Grown(b.box, 1);
            // Only a mark's box can be excused, and only if the start lies inside it or within the
            // pixel round it. A label's box blocks the leader even there.
            const bool startsIn = !b.label && from.x() + 0.5 > grown.x0 && from.x() + 0.5 < grown.x1 &&
                                  from.y() + 0.5 > grown.y0 && from.y() + 0.5 < grown.y1;
            if (!startsIn && Meets(from.x() + 0.5, from.y() + 0.5, to.x() + 0.5, to.y() + 0.5, grown))
                return false;
        }
    return true;
}

void LabelBoard::Take(Rect box) { Hold(box, true); }

std::optional<LabelBoard::Placed> LabelBoard::Place(const Request& r)
{
    const int w = r.size.width(), h = r.size.height();
    if (w <= 0 || h <= 0)
        return std::nullopt;
    const Point a = r.anchor;
    // The side it prefers as a unit direction: candidates nearer to it in
    // angle (a greater cosine) come first.
    const double along = std::hypot(static_cast<double>(r.dx), static_cast<double>(r.dy));
    const double ux = along > 0 ? r.dx / along : 0, uy = along > 0 ? r.dy / along : 0;
    // How far out the rings go: a leader of up to a third of the area, or
    // as far as asked.
    const int reach = r.reach > 0 ? r.reach : std::max(40, std::min(area_.width(), area_.height()) / 3);
    struct Candidate {
        Rect box;
        double apart, distance;
    };
    std::vector<Candidate> ring;
    // Shared by all the tries of this call, since neighbouring candidates tend to hit the same
    // thing.
    Blocker blocker;
    // The whole reach is searched clear of the guides before any place over them is considered, so
    // a far place with a leader wins over a near one lying on a guide.
    for (bool overGuides : {false, true}) {
        if (overGuides && Guides() == kNoGuides)
            break;
        // The rings spread out as they go: 0, 4, 8, 14, 23, 36, 56. With a reach of 40 the last
        // one tried is 36.
        for (int extra = 0;; extra = extra == 0 ? 4 : extra + extra / 2 + 2) {
            const int d = r.gap + extra;
            if (extra > reach)
                break;
            // Boxes just outside the square of half-side d round the anchor:
            // along its top and bottom, then its sides.
            ring.clear();
            const int step = std::max(4, d / 3);
            const auto add = [&](int left, int top) {
                const Rect box(left, top, w, h);
                // The candidate is judged by its centre as seen from the anchor. The cosine is
                // negated so that an ascending sort puts the preferred side first: -1 straight
                // along the wish, 1 directly opposite.
                const double cx = left + w / 2.0 - a.x(), cy = top + h / 2.0 - a.y();
                const double distance = std::sqrt(cx * cx + cy * cy);
                ring.push_back({box, distance > 0 ? -(cx * ux + cy * uy) / distance : 0, distance});
            };
            for (int left = a.x() - d - w + 1;; left += step) {
                // The last position is pulled back to a.x() + d, so that the row always ends
                // exactly at the corner whatever the step.
                const int at = std::min(left, a.x() + d);
                add(at, a.y() - d - h + 1);
                add(at, a.y() + d);
                if (at == a.x() + d)
                    break;
            }
            // Starts a step below the top corner and stops before the bottom one, as the rows
            // above have already added the corners.
            for (int top = a.y() - d - h + 1 + step; top < a.y() + d; top += step) {
                add(a.x() + d, top);
                add(a.x() - d - w + 1, top);
            }
            // Centred on the anchor's row and column too.
            add(a.x() + d, a.y() - h / 2);
            add(a.x() - d - w + 1, a.y() - h / 2);
            add(a.x() - w / 2, a.y() - d - h + 1);
            add(a.x() - w / 2, a.y() + d);
            // Angle comes before distance, but only within one ring, as the nearer rings have been
            // tried already. The small tolerance keeps rounding from separating equal angles;
            // position settles what is left.
            std::sort(ring.begin(), ring.end(), [](const Candidate& x, const Candidate& y) {
                if (std::fabs(x.apart - y.apart) > 1e-9)
                    return x.apart < y.apart;
                if (x.distance != y.distance)
                    return x.distance < y.distance;
                return std::pair(x.box.top(), x.box.left()) < std::pair(y.box.top(), y.box.left());
            });
            for (const Candidate& c : ring) {
                if (!Free(c.box, r.own, overGuides, &blocker))
                    continue;
                Placed placed;
                placed.box = c.box;
                // On the first ring the label sits right beside its anchor and needs no leader.
                if (extra > 0) {
                    // A leader from the anchor to the nearest pixel of the box.
                    const Point to(std::clamp(a.x(), c.box.left(), c.box.right()),
                                   std::clamp(a.y(), c.box.top(), c.box.bottom()));
                    const double dx = to.x() - a.x(), dy = to.y() - a.y();
                    const double length = std::hypot(dx, dy);
                    if (length > r.gap + 2) {
                        // Moves clear pixels from the anchor towards the box. From (100, 100) to
                        // (106, 92) the length is 10, so a clear of 5 starts the leader at (103,
                        // 96).
                        const Point from(a.x() + static_cast<int>(std::lround(dx / length * r.clear)),
                                         a.y() + static_cast<int>(std::lround(dy / length * r.clear)));
                        // The box is free but cannot be joined to its anchor, so the next
                        // candidate is tried; nothing has been taken yet.
                        if (!LeaderFree(from, to))
                            continue;
                        placed.leader = true;
                        placed.from = from;
                        placed.to = to;
                    }
                }
                Take(c.box);
                // The leader gets a fresh owner, so later labels keep off it unless they name that
                // number. These numbers count up from 1 << 20, and the caller's own should stay
                // below that.
                if (placed.leader)
                    AddLine(placed.from, placed.to, nextOwner_++);
                return placed;
            }
        }
    }
    return std::nullopt;
}

std::optional<Rect> LabelBoard::PlaceAmong(std::span<const Rect> boxes, std::span<const LabelOwner> own)
{
    // The order of the boxes is the order of preference, but a later box clear of the guides beats
    // an earlier one over them.
    for (bool overGuides : {false, true})
        for (const Rect& box : boxes)
            if (Free(box, own, overGuides)) {
                Take(box);
                return box;
            }
    return std::nullopt;
}

// ---------------------------------------------------------------------------

DrawnMarks::DrawnMarks(Canvas& canvas) : canvas_(canvas), outer_(canvas.RecordingList())
{
    // The canvas now holds the address of ops_, which is why the class cannot be copied. Nested
    // recorders must end in the reverse order of their creation, as each puts back the list it
    // found.
    canvas_.SetDisplayList(&ops_);
}

DrawnMarks::~DrawnMarks()
{
    // Entries not yet handed over still reach the outer list, and this must happen before the
    // canvas is given back.
    Skip();
    canvas_.SetDisplayList(outer_);
}

void DrawnMarks::To(LabelBoard& board, LabelOwner owner)
{
    // The board has to read the entries first, because Skip moves them out and clears the list.
    board.AddDrawn(ops_, owner);
    Skip();
}

void DrawnMarks::Skip()
{
    if (outer_)
        std::move(ops_.begin(), ops_.end(), std::back_inserter(*outer_));
    ops_.clear();
}

// ---------------------------------------------------------------------------

Size LabelSize(const Canvas& c, std::span<const std::u16string> lines)
{
    int w = 0;
    for (const std::u16string& line : lines)
        w = std::max(w, c.TextWidth(line));
    return {w, static_cast<int>(lines.size()) * c.TextHeight(u"0")};
}

namespace {

// Uses the same line height as LabelSize, so the text fills exactly the box that was placed; the
// two must change together. The font and brush colours stay set on the canvas afterwards.
void Draw(Canvas& c, std::span<const std::u16string> lines, Rgb colour, Rect box)
{
    c.SetFontColor(colour);
    c.SetBrushColor(cl::Black);
    const int h = c.TextHeight(u"0");
    for (std::size_t i = 0; i < lines.size(); ++i)
        c.TextOut(box.left(), box.top() + static_cast<int>(i) * h, lines[i]);
}

} // namespace

bool PutLabel(Canvas& c, LabelBoard& board, std::span<const std::u16string> lines, Rgb colour, LabelBoard::Request request)
{
    // Any size given by the caller is replaced. The canvas must already have the font the label is
    // drawn with, as the box is measured from it.
    request.size = LabelSize(c, lines);
    const std::optional<LabelBoard::Placed> placed = board.Place(request);
    if (!placed)
        return false;
    if (placed->leader) {
        c.SetPenColor(colour);
        c.SetPenStyle(PenStyle::Solid);
        c.MoveTo(placed->from);
        c.LineTo(placed->to);
    }
    Draw(c, lines, colour, placed->box);
    return true;
}

bool PutLabelAmong(Canvas& c, LabelBoard& board, std::span<const std::u16string> lines, Rgb colour,
                   std::span<const Point> corners, std::span<const LabelOwner> own)
{
    const Size size = LabelSize(c, lines);
    std::vector<Rect> boxes;
    boxes.reserve(corners.size());
    for (Point p : corners)
        boxes.emplace_back(p, size);
    const std::optional<Rect> box = board.PlaceAmong(boxes, own);
    if (!box)
        return false;
    Draw(c, lines, colour, *box);
    return true;
}

std::vector<std::u16string> WrapText(const Canvas& c, std::u16string_view text, int width)
{
    std::vector<std::u16string> lines;
    std::u16string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(u' ', at);
        if (end == std::u16string_view::npos)
            end = text.size();
        const std::u16string_view word = text.substr(at, end - at);
        std::u16string longer = line.empty() ? std::u16string(word) : line + u' ' + std::u16string(word);
        // A line is closed only when it already holds something, so a word that is too wide still
        // gets a line to itself. At one unit a letter and width 5, "aa bb cc" becomes "aa bb" and
        // "cc".
        if (!line.empty() && c.TextWidth(longer) > width) {
            lines.push_back(line);
            line = std::u16string(word);
        } else {
            line = std::move(longer);
        }
        at = end + 1;
    }
    // An empty text still gives one empty line, so the result is never empty.
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

} // namespace orv
