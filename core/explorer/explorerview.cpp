#include "core/explorer/explorerview.h"

#include "core/decimal.h"
#include "core/labels.h"
#include "core/layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace orv {

namespace {

constexpr int kMarkHalf = 2;   // an event's square: 5 x 5 pixels
constexpr int kTickHalf = 3;   // a unit tick across an axis
constexpr int kHitRadius = 7;  // how near a pixel must be to pick an event
constexpr int kRing = 7;       // the radius of the ring round a selected event

// Who drew what, for the labels: a label covers only its owners' lines.
constexpr std::array<LabelOwner, 4> kOwnAxis = {1, 2, 3, 4}; // x, ct, x', ct'
constexpr LabelOwner kOwnHyperbolae = 5;
constexpr LabelOwner kOwnCone = 6;
// An event's square, worldline and ring; and each of its four readings.
LabelOwner OwnEvent(int i) { return 100 + 8 * i; }
LabelOwner OwnReading(int i, int j) { return 100 + 8 * i + 1 + j; }

Real Dot(Event a, Event b) { return a.x * b.x + a.ct * b.ct; }
Event Times(Event a, Real s) { return {a.x * s, a.ct * s}; }
Event Plus(Event a, Event b) { return {a.x + b.x, a.ct + b.ct}; }
Event Minus(Event a, Event b) { return {a.x - b.x, a.ct - b.ct}; }

// A short mark from `a` to `b`, both ends drawn.
void Mark(Canvas& c, Point a, Point b)
{
    c.MoveTo(a);
    c.LineTo(b);
    c.LineTo(b.x() + 1, b.y());
}

std::u16string Ascii(const char* text)
{
    std::u16string out;
    for (const char* p = text; *p; ++p)
        out += static_cast<char16_t>(static_cast<unsigned char>(*p));
    return out;
}

} // namespace

Rgb ExplorerEventColour(int index)
{
    static constexpr std::array<Rgb, 6> kColours = {cl::Aqua, cl::Lime, cl::Yellow, cl::Fuchsia, cl::Orange, cl::Silver};
    return kColours[static_cast<std::size_t>(index < 0 ? 0 : index) % kColours.size()];
}

std::u16string ExplorerNumber(Real value, WordLanguage language, int decimals)
{
    return LanguageDecimal(FixedDecimal(value, decimals), language);
}

std::u16string LanguageDecimal(const std::string& text, WordLanguage language)
{
    std::u16string out = Ascii(text.c_str());
    if (language != WordLanguage::English)
        std::replace(out.begin(), out.end(), u'.', u',');
    return out;
}

ExplorerView::ExplorerView(Size client, DiagramType type, const Motion& motion)
    : type_(type), motion_(motion), tilt_(motion.TiltFor(type == DiagramType::Brehme ? TiltRule::Sine : TiltRule::Tangent))
{
    area_ = WindowLayout::DiagramArea(client);
    origin_ = {area_.x() + Div(area_.width(), 2), area_.y() + Div(area_.height(), 2)};
    unit_ = std::max(16, Div(std::min(area_.width(), area_.height()), 10));
}

Event ExplorerView::ToPicture(Event k) const
{
    if (type_ == DiagramType::Minkowski)
        return k;
    // Brehme: across is x of K, up is ct' of K'.
    return {k.x, motion_.ToPrimed(k).ct};
}

Event ExplorerView::FromPicture(Event p) const
{
    if (type_ == DiagramType::Minkowski)
        return p;
    const Real beta = motion_.Speed();
    return {p.x, p.ct / motion_.Gamma() + beta * p.x};
}

Point ExplorerView::Pixel(Event p) const
{
    return {origin_.x() + Round(p.x * unit_), origin_.y() - Round(p.ct * unit_)};
}

Event ExplorerView::PictureAt(Point pixel) const
{
    return {static_cast<Real>(pixel.x() - origin_.x()) / unit_, static_cast<Real>(origin_.y() - pixel.y()) / unit_};
}

bool ExplorerView::Shows(Event p) const
{
    const Point px = Pixel(p);
    return area_.contains(px);
}

int ExplorerView::EventAt(const Exploration& e, Point pixel) const
{
    int best = -1;
    int bestDistance = kHitRadius * kHitRadius + 1;
    for (std::size_t i = 0; i < e.events.size(); ++i) {
        const Point at = PixelOf(e.events[i].k);
        const int dx = at.x() - pixel.x(), dy = at.y() - pixel.y();
        const int d = dx * dx + dy * dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The axes as steps of one unit of their coordinate, in the picture.
Event ExplorerView::XAxis() const { return {Real(1), Real(0)}; }

Event ExplorerView::CtAxis() const
{
    if (type_ == DiagramType::Minkowski)
        return {Real(0), Real(1)};
    // Brehme: tilted by phi from the vertical, sin phi = beta.
    return {Real(motion_.Speed()), Real(1) / motion_.Gamma()};
}

Event ExplorerView::CtPrimeAxis() const
{
    if (type_ == DiagramType::Brehme)
        return {Real(0), Real(1)};
    // Minkowski: the event x' = 0, ct' = 1 seen in K.
    return motion_.FromPrimed({Real(0), Real(1)});
}

Event ExplorerView::XPrimeAxis() const
{
    if (type_ == DiagramType::Minkowski)
        return motion_.FromPrimed({Real(1), Real(0)});
    // Brehme: at right angles to the ct axis, pointing right and down.
    return {Real(1) / motion_.Gamma(), -Real(motion_.Speed())};
}

ExplorerView::Feet ExplorerView::FeetOf(Event k) const
{
    const Event p = ToPicture(k);
    Feet f;
    f.x = Pixel({p.x, Real(0)});
    if (type_ == DiagramType::Brehme) {
        f.ctPrime = Pixel({Real(0), p.ct});
        const Event u = CtAxis(), n = XPrimeAxis();
        f.ct = Pixel(Times(u, Dot(p, u)));
        f.xPrime = Pixel(Times(n, Dot(p, n)));
    } else {
        f.ct = Pixel({Real(0), p.ct});
        // Along the parallels to the primed axes: the primed coordinates
        // times the primed axes' unit steps.
        const Event primed = motion_.ToPrimed(k);
        f.xPrime = Pixel(Times(XPrimeAxis(), primed.x));
        f.ctPrime = Pixel(Times(CtPrimeAxis(), primed.ct));
    }
    return f;
}

// The line through `at` along `direction`, cut to the diagram area, from
// one border to the other: its end pixels, none when it misses the area.
std::optional<std::pair<Point, Point>> ExplorerView::Across(Event at, Event direction) const
{
    const Event lo = PictureAt({area_.left(), area_.bottom()});
    const Event hi = PictureAt({area_.right(), area_.top()});
    Real t0 = Real(-1e9L), t1 = Real(1e9L);
    const auto clip = [&](Real p, Real d, Real min, Real max) {
        if (Raw(d) == 0)
            return p >= min && p <= max;
        Real a = (min - p) / d, b = (max - p) / d;
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return true;
    };
    if (!clip(at.x, direction.x, lo.x, hi.x) || !clip(at.ct, direction.ct, lo.ct, hi.ct) || t0 > t1)
        return std::nullopt;
    return std::pair{Pixel(Plus(at, Times(direction, t0))), Pixel(Plus(at, Times(direction, t1)))};
}

void ExplorerView::DrawLineAcross(Canvas& c, Event at, Event direction) const
{
    if (const auto ends = Across(at, direction)) {
        c.MoveTo(ends->first);
        c.LineTo(ends->second);
    }
}

ExplorerView::NotePlaces ExplorerView::PlacesOfNote(const Canvas& c, std::u16string_view note) const
{
    // On one line as wide as the area allows, then on two, three and four.
    const int whole = c.TextWidth(note);
    NotePlaces out;
    for (int width : {area_.width() - 12, whole / 2 + 24, whole / 3 + 24, whole / 4 + 24}) {
        std::vector<std::u16string> lines = WrapText(c, note, width);
        if (!out.wraps.empty() && lines.size() <= out.wraps.back().size())
            continue;
        const Size size = LabelSize(c, lines);
        out.wraps.push_back(std::move(lines));
        const std::size_t wrap = out.wraps.size() - 1;
        const int left = area_.left() + 6, right = area_.right() - 5 - size.width();
        const int top = area_.top() + 4, bottom = area_.bottom() - 3 - size.height();
        if (right < left || bottom < top)
            continue;
        // The corners, then along the top and the bottom, then down the sides.
        for (Point p : {Point(left, top), Point(right, top), Point(left, bottom), Point(right, bottom)})
            out.places.emplace_back(wrap, Rect(p, size));
        for (int y : {top, bottom})
            for (int x = left + 16; x < right; x += 16)
                out.places.emplace_back(wrap, Rect(Point(x, y), size));
        for (int x : {left, right})
            for (int y = top + 13; y < bottom; y += 13)
                out.places.emplace_back(wrap, Rect(Point(x, y), size));
    }
    // Anywhere inside, where the edges have no room.
    for (std::size_t wrap = 0; wrap < out.wraps.size(); ++wrap) {
        const Size size = LabelSize(c, out.wraps[wrap]);
        for (int y = area_.top() + 4 + 13; y + size.height() < area_.bottom() - 3; y += 13)
            for (int x = area_.left() + 6 + 16; x + size.width() < area_.right() - 5; x += 16)
                out.places.emplace_back(wrap, Rect(Point(x, y), size));
    }
    return out;
}

void ExplorerView::DrawAxis(Canvas& c, Event direction, Rgb colour) const
{
    c.SetPenColor(colour);
    c.SetPenStyle(PenStyle::Solid);
    DrawLineAcross(c, {Real(0), Real(0)}, direction);
    // A tick at every unit of the axis's own coordinate, across it on the screen.
    const Point o = Pixel({Real(0), Real(0)});
    const Point one = Pixel(direction);
    const Real dx = one.x() - o.x(), dy = one.y() - o.y();
    const Real length = Sqrt(dx * dx + dy * dy);
    if (Raw(length) < 4)
        return;
    const int ax = Round(-dy / length * kTickHalf), ay = Round(dx / length * kTickHalf);
    for (int sign : {1, -1}) {
        for (int n = 1; n < 100; ++n) {
            const Event at = Times(direction, Real(n * sign));
            if (!Shows(at))
                break;
            const Point p = Pixel(at);
            Mark(c, {p.x() - ax, p.y() - ay}, {p.x() + ax, p.y() + ay});
        }
    }
}

// Where an axis's name goes: beside its last tick on the positive side.
Point ExplorerView::AxisEnd(Event direction) const
{
    Event last{};
    for (int n = 1; n < 100 && Shows(Times(direction, Real(n))); ++n)
        last = Times(direction, Real(n));
    return Pixel(last);
}

void ExplorerView::DrawBackground(Canvas& c, std::u16string_view unitNote, LabelBoard& board) const
{
    board = LabelBoard(area_);
    const std::array<Event, 4> axes = {XAxis(), CtAxis(), XPrimeAxis(), CtPrimeAxis()};
    // A place for the note on the unit, clear of the axes by their ticks and
    // a little more: the hyperbolae go round it.
    {
        LabelBoard onlyAxes(area_);
        for (const Event& axis : axes)
            if (const auto ends = Across({Real(0), Real(0)}, axis))
                onlyAxes.AddLine(ends->first, ends->second, 0);
        for (const auto& place : PlacesOfNote(c, unitNote).places) {
            const Rect& b = place.second;
            if (onlyAxes.Free(Rect(b.left() - 3, b.top() - 3, b.width() + 6, b.height() + 6), {})) {
                board.Keep(b);
                break;
            }
        }
    }
    const std::optional<Rect> kept = board.Kept();
    const auto inKept = [&](Point p) {
        return kept && p.x() >= kept->left() - 3 && p.x() <= kept->right() + 3 && p.y() >= kept->top() - 3 &&
               p.y() <= kept->bottom() + 3;
    };
    c.SetBrushColor(cl::Black);
    c.SetPenColor(cl::Black);
    c.Rectangle(area_.left(), area_.top(), area_.right() + 1, area_.bottom() + 1);

    // The grid of the picture: a dot at every whole unit.
    const Event lo = PictureAt({area_.left(), area_.bottom()});
    const Event hi = PictureAt({area_.right(), area_.top()});
    c.SetPenColor(cl::DarkGray);
    for (int gy = static_cast<int>(std::ceil(Raw(lo.ct))); gy <= static_cast<int>(std::floor(Raw(hi.ct))); ++gy)
        for (int gx = static_cast<int>(std::ceil(Raw(lo.x))); gx <= static_cast<int>(std::floor(Raw(hi.x))); ++gx) {
            const Point p = Pixel({Real(gx), Real(gy)});
            c.MoveTo(p);
            c.LineTo(p.x() + 1, p.y());
        }

    // The lines labels keep clear of.
    DrawnMarks marks(c);
    if (type_ == DiagramType::Minkowski) {
        // The hyperbolae ct^2 - x^2 = +-k^2 through the unit ticks of K'.
        c.SetPenColor(cl::Olive);
        const Real step = Real(1) / unit_;
        for (int k = 1; k <= 3; ++k) {
            const Real k2 = Real(k * k);
            for (int branch = 0; branch < 4; ++branch) {
                bool drawing = false;
                for (Real s = lo.x < lo.ct ? lo.x : lo.ct; s <= (hi.x > hi.ct ? hi.x : hi.ct); s += step) {
                    const Real r = Sqrt(k2 + s * s);
                    // Branches: up, down (timelike), right, left (spacelike).
                    const Event p = branch == 0 ? Event{s, r}
                                    : branch == 1 ? Event{s, -r}
                                    : branch == 2 ? Event{r, s}
                                                  : Event{-r, s};
                    if (!Shows(p) || inKept(Pixel(p))) {
                        drawing = false;
                        continue;
                    }
                    if (drawing)
                        c.LineTo(Pixel(p));
                    else
                        c.MoveTo(Pixel(p));
                    drawing = true;
                }
            }
        }
        marks.To(board, kOwnHyperbolae);
        board.SetGuides(kOwnHyperbolae);
    }

    // The primed frame's axes first, those of K over them.
    for (int k : {2, 3, 0, 1}) {
        DrawAxis(c, axes[static_cast<std::size_t>(k)], k < 2 ? cl::White : cl::Gray);
        marks.To(board, kOwnAxis[k]);
    }
}

void ExplorerView::DrawWorldline(Canvas& c, const ExplorerEvent& ev, Rgb colour) const
{
    const Real u = *ev.worldline / 100;
    const Event k = ev.k;
    const Event at = ToPicture(k);
    const Event along = Minus(ToPicture(Plus(k, {u, Real(1)})), at);
    c.SetPenColor(colour);
    c.SetPenStyle(PenStyle::Solid);
    DrawLineAcross(c, at, along);
    // A tick at every unit of the particle's proper time, from the event:
    // coordinate time gamma(u) per unit.
    const Real gammaU = Real(1) / Sqrt(Real(1) - u * u);
    const Point o = Pixel(at), one = Pixel(Plus(at, along));
    const Real dx = one.x() - o.x(), dy = one.y() - o.y();
    const Real length = Sqrt(dx * dx + dy * dy);
    if (Raw(length) < 1)
        return;
    const int ax = Round(-dy / length * kTickHalf), ay = Round(dx / length * kTickHalf);
    for (int sign : {1, -1}) {
        for (int n = 1; n < 200; ++n) {
            const Event p = ToPicture(Plus(k, Times({u, Real(1)}, gammaU * (n * sign))));
            if (!Shows(p))
                break;
            const Point q = Pixel(p);
            Mark(c, {q.x() - ax, q.y() - ay}, {q.x() + ax, q.y() + ay});
        }
    }
}

namespace {

// The part of the segment from a to b inside a rectangle, as its end nearest
// to b; none when the segment misses it.
std::optional<Point> LastInside(Rect r, Point a, Point b)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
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
    if (!(clip(-dx, a.x() - r.left()) && clip(dx, r.right() - a.x()) && clip(-dy, a.y() - r.top()) &&
          clip(dy, r.bottom() - a.y()) && t0 <= t1))
        return std::nullopt;
    // Rounded towards a, so that the point stays inside.
    return Point(a.x() + static_cast<int>(std::trunc(dx * t1)), a.y() + static_cast<int>(std::trunc(dy * t1)));
}

// A direction as whole numbers for a label's request.
std::pair<int, int> Towards(double dx, double dy)
{
    const double length = std::hypot(dx, dy);
    return {static_cast<int>(std::lround(dx / length * 1000)), static_cast<int>(std::lround(dy / length * 1000))};
}

} // namespace

void ExplorerView::DrawFrameLabels(Canvas& c, LabelBoard& board, WordLanguage language) const
{
    // The names of the axes beside their last ticks, those of K first.
    static const std::array<std::u16string, 4> names = {u"x", u"ct", u"x'", u"ct'"};
    const std::array<Event, 4> axes = {XAxis(), CtAxis(), XPrimeAxis(), CtPrimeAxis()};
    for (int k = 0; k < 4; ++k) {
        LabelBoard::Request r;
        r.anchor = AxisEnd(axes[static_cast<std::size_t>(k)]);
        r.gap = kTickHalf + 2;
        r.clear = kTickHalf + 1;
        r.own = std::span(&kOwnAxis[static_cast<std::size_t>(k)], 1);
        PutLabel(c, board, std::span(&names[static_cast<std::size_t>(k)], 1), k < 2 ? cl::White : cl::Gray, r);
    }
    // The origin, below and to the left of it where it can.
    {
        static const std::u16string o = u"O";
        LabelBoard::Request r;
        r.anchor = origin_;
        r.dx = -1;
        r.dy = 1;
        r.gap = 2;
        r.clear = 2;
        PutLabel(c, board, std::span(&o, 1), cl::White, r);
    }
    // The note on the unit in the place kept for it, or where it finds room.
    const NotePlaces note = PlacesOfNote(c, WordText(Word::ExplorerUnit, language));
    const std::optional<Rect> kept = board.Kept();
    for (bool overGuides : {false, true})
        for (bool keptOne : {true, false})
            for (const auto& [wrap, box] : note.places) {
                if (keptOne != (kept && box == *kept) || !board.Free(box, {}, overGuides))
                    continue;
                const Point corner = box.topLeft();
                PutLabelAmong(c, board, note.wraps[wrap], cl::Silver, std::span(&corner, 1), {});
                return;
            }
}

void ExplorerView::DrawExploration(Canvas& c, const Exploration& e, WordLanguage language, bool values,
                                   EventsDrawn which, LabelBoard& board) const
{
    const int n = static_cast<int>(e.events.size());
    const auto drawn = [&](int i) { return i >= 0 && i < n && which(i); };
    const auto read = [&](int i) { return e.readings == Readings::All || i == e.selected || i == e.other; };
    const auto at = [&](int i) -> const ExplorerEvent& { return e.events[static_cast<std::size_t>(i)]; };

    // The lines first, each put on the board as its owner's.
    {
        DrawnMarks marks(c);
        for (int i = 0; i < n; ++i)
            if (at(i).worldline && drawn(i)) {
                DrawWorldline(c, at(i), ExplorerEventColour(i));
                marks.To(board, OwnEvent(i));
            }

        if (e.lightCone && drawn(e.selected)) {
            const Event k = at(e.selected).k;
            const Event p = ToPicture(k);
            c.SetPenColor(cl::Violet);
            c.SetBrushColor(cl::Black);
            c.SetPenStyle(PenStyle::Dot);
            for (Real side : {Real(1), Real(-1)})
                DrawLineAcross(c, p, Minus(ToPicture(Plus(k, {side, Real(1)})), p));
            c.SetPenStyle(PenStyle::Solid);
            marks.To(board, kOwnCone);
        }

        // The four readings: from the event to each axis, dotted.
        c.SetBrushColor(cl::Black);
        for (int i = 0; i < n; ++i) {
            if (!drawn(i) || !read(i))
                continue;
            const Point p = PixelOf(at(i).k);
            const Feet f = FeetOf(at(i).k);
            const std::array<Point, 4> feet = {f.x, f.ct, f.xPrime, f.ctPrime};
            c.SetPenColor(ExplorerEventColour(i));
            c.SetPenStyle(PenStyle::Dot);
            for (int j = 0; j < 4; ++j) {
                c.MoveTo(p);
                c.LineTo(feet[static_cast<std::size_t>(j)]);
                marks.To(board, OwnReading(i, j));
            }
            c.SetPenStyle(PenStyle::Solid);
        }

        // The events themselves: small squares.
        for (int i = 0; i < n; ++i) {
            if (!drawn(i))
                continue;
            const Point p = PixelOf(at(i).k);
            c.SetPenColor(ExplorerEventColour(i));
            c.SetBrushColor(ExplorerEventColour(i));
            c.Rectangle(p.x() - kMarkHalf, p.y() - kMarkHalf, p.x() + kMarkHalf + 1, p.y() + kMarkHalf + 1);
            marks.To(board, OwnEvent(i));
        }
        c.SetBrushColor(cl::Black);

        // Rings round the selected pair: white round the one selected last.
        for (const auto& [index, colour] : {std::pair{e.other, cl::Gray}, std::pair{e.selected, cl::White}}) {
            if (!drawn(index))
                continue;
            const Point p = PixelOf(at(index).k);
            c.SetPenColor(colour);
            c.Arc(p.x() - kRing, p.y() - kRing, p.x() + kRing + 1, p.y() + kRing + 1, p.x() - kRing, p.y(),
                  p.x() - kRing, p.y());
            marks.To(board, OwnEvent(index));
        }
    }

    // Then the labels, the most needed first: the frame's (unless one event
    // is drawn alone over the others), the events' names, the selected
    // pair's readings, the other readings.
    if (which.only < 0)
        DrawFrameLabels(c, board, language);
    std::vector<int> order;
    for (int i : {e.selected, e.other})
        if (drawn(i) && std::find(order.begin(), order.end(), i) == order.end())
            order.push_back(i);
    for (int i = 0; i < n; ++i)
        if (drawn(i) && std::find(order.begin(), order.end(), i) == order.end())
            order.push_back(i);

    // An event drawn alone over the others is being dragged: its labels stay
    // near it, found quickly at every move (letting go places them all anew).
    const int reach = which.only >= 0 ? 10 * c.TextHeight(u"0") : 0;
    for (int i : order) {
        const Point p = PixelOf(at(i).k);
        if (!area_.contains(p))
            continue;
        const std::u16string name(1, static_cast<char16_t>(at(i).name));
        const std::array<LabelOwner, 5> own = {OwnEvent(i), OwnReading(i, 0), OwnReading(i, 1), OwnReading(i, 2),
                                               OwnReading(i, 3)};
        LabelBoard::Request r;
        r.anchor = p;
        r.gap = kMarkHalf + 2;
        r.clear = kMarkHalf + 2;
        r.reach = reach;
        r.own = own;
        PutLabel(c, board, std::span(&name, 1), ExplorerEventColour(i), r);
    }

    if (!values)
        return;
    for (int i : order) {
        if (!read(i))
            continue;
        const Point p = PixelOf(at(i).k);
        const Feet f = FeetOf(at(i).k);
        const Event primed = motion_.ToPrimed(at(i).k);
        const std::array<Point, 4> feet = {f.x, f.ct, f.xPrime, f.ctPrime};
        const std::array<Real, 4> value = {at(i).k.x, at(i).k.ct, primed.x, primed.ct};
        for (int j = 0; j < 4; ++j) {
            const Point foot = feet[static_cast<std::size_t>(j)];
            // Where the reading meets its axis, or leaves the picture.
            const std::optional<Point> anchor = area_.contains(foot) ? std::optional<Point>(foot) : LastInside(area_, p, foot);
            if (!anchor)
                continue;
            // Beyond the end of the reading, across the axis from the event; for
            // an event on the axis, below the axis of x and left of that of t.
            const bool along = foot != p;
            const auto [dx, dy] = along ? Towards(foot.x() - p.x(), foot.y() - p.y())
                                        : (j % 2 == 0 ? std::pair{0, 1} : std::pair{-1, 0});
            const std::u16string text = ExplorerNumber(value[static_cast<std::size_t>(j)], language);
            const LabelOwner own = OwnReading(i, j);
            LabelBoard::Request r;
            r.anchor = *anchor;
            r.dx = dx;
            r.dy = dy;
            r.gap = kTickHalf + 2;
            r.reach = reach;
            r.own = std::span(&own, 1);
            PutLabel(c, board, std::span(&text, 1), ExplorerEventColour(i), r);
        }
    }
}

namespace {

std::u16string Word16(Word w, WordLanguage l) { return std::u16string(WordText(w, l)); }

std::u16string Percent(Real fraction, WordLanguage language)
{
    return LanguageDecimal(PercentDecimal(fraction * 100), language);
}

} // namespace

std::vector<std::u16string> ExplorerPanelLines(const Exploration& e, const Motion& motion, WordLanguage language)
{
    std::vector<std::u16string> lines;
    lines.push_back(Word16(Word::ExplorerUnit, language));
    for (const ExplorerEvent& ev : e.events) {
        const Event p = motion.ToPrimed(ev.k);
        std::u16string line(1, static_cast<char16_t>(ev.name));
        line += u":  x = " + ExplorerNumber(ev.k.x, language) + u"   ct = " + ExplorerNumber(ev.k.ct, language) +
                u"   x' = " + ExplorerNumber(p.x, language) + u"   ct' = " + ExplorerNumber(p.ct, language);
        lines.push_back(line);
        if (ev.worldline) {
            const Real u = *ev.worldline / 100;
            lines.push_back(FillIn(WordText(Word::WorldlineSpeeds, language),
                                   {std::u16string(1, static_cast<char16_t>(ev.name)), Percent(u, language),
                                    Percent(motion.PrimedVelocity(u), language)}));
        }
    }
    const int n = static_cast<int>(e.events.size());
    if (e.selected < 0 || e.other < 0 || e.selected >= n || e.other >= n) {
        if (n >= 2)
            lines.push_back(Word16(Word::SelectPair, language));
        return lines;
    }
    const ExplorerEvent& a = e.events[static_cast<std::size_t>(e.other)];
    const ExplorerEvent& b = e.events[static_cast<std::size_t>(e.selected)];
    const std::u16string an(1, static_cast<char16_t>(a.name)), bn(1, static_cast<char16_t>(b.name));
    const PairRelation r = Relate(motion, a.k, b.k);
    lines.push_back(FillWord(Word::PairHeader, language, {an, bn}));
    if (r.same) {
        lines.push_back(FillWord(Word::SameEvent, language, {an, bn}));
        return lines;
    }
    lines.push_back(FillWord(Word::IntervalValue, language, {ExplorerNumber(r.ds2, language)}));
    const Word kind = r.kind == IntervalKind::Timelike   ? Word::Timelike
                      : r.kind == IntervalKind::Spacelike ? Word::Spacelike
                                                          : Word::Lightlike;
    lines.push_back(FillWord(Word::IntervalKindIs, language, {WordText(kind, language)}));
    if (r.kind == IntervalKind::Timelike)
        lines.push_back(FillWord(Word::ProperTimeValue, language, {ExplorerNumber(r.proper, language)}));
    else if (r.kind == IntervalKind::Spacelike)
        lines.push_back(FillWord(Word::ProperDistanceValue, language, {ExplorerNumber(r.proper, language)}));
    for (const auto& [frame, order] : {std::pair{u"K", r.orderK}, std::pair{u"K'", r.orderKPrime}}) {
        const Word w = order == Order::Before ? Word::OrderBefore : order == Order::Same ? Word::OrderSame : Word::OrderAfter;
        lines.push_back(FillWord(w, language, {frame, an, bn}));
    }
    lines.push_back(Word16(r.causal ? Word::CanCause : Word::CannotCause, language));
    if (r.frameSpeed)
        lines.push_back(FillIn(WordText(r.kind == IntervalKind::Spacelike ? Word::SimultaneousAt : Word::SamePlaceAt, language),
                               {Percent(*r.frameSpeed, language)}));
    else
        lines.push_back(Word16(Word::NoSuchFrame, language));
    return lines;
}

} // namespace orv
