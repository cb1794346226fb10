#include "core/explorer/explorerview.h"

#include "core/decimal.h"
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
// one border to the other.
void ExplorerView::DrawLineAcross(Canvas& c, Event at, Event direction) const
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
        return;
    c.MoveTo(Pixel(Plus(at, Times(direction, t0))));
    c.LineTo(Pixel(Plus(at, Times(direction, t1))));
}

void ExplorerView::DrawAxis(Canvas& c, Event direction, Rgb colour, std::u16string_view name) const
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
    Event last{};
    for (int sign : {1, -1}) {
        for (int n = 1; n < 100; ++n) {
            const Event at = Times(direction, Real(n * sign));
            if (!Shows(at))
                break;
            const Point p = Pixel(at);
            Mark(c, {p.x() - ax, p.y() - ay}, {p.x() + ax, p.y() + ay});
            if (sign == 1)
                last = at;
        }
    }
    // The name beside the last tick of the positive side, kept inside the area.
    c.SetFontColor(colour);
    c.SetBrushColor(cl::Black);
    const Point p = Pixel(last);
    const int x = std::min(p.x() + 6, area_.right() - c.TextWidth(name) - 2);
    const int y = std::max(p.y() - c.TextHeight(name) - 2, area_.top() + 2);
    c.TextOut(x, y, name);
}

void ExplorerView::DrawBackground(Canvas& c, std::u16string_view unitNote) const
{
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
                    if (!Shows(p)) {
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
    }

    DrawAxis(c, XPrimeAxis(), cl::Gray, u"x'");
    DrawAxis(c, CtPrimeAxis(), cl::Gray, u"ct'");
    DrawAxis(c, XAxis(), cl::White, u"x");
    DrawAxis(c, CtAxis(), cl::White, u"ct");
    c.SetFontColor(cl::White);
    c.TextOut(origin_.x() - c.TextWidth(u"O") - 2, origin_.y() + 2, u"O");

    c.SetFontColor(cl::Silver);
    c.TextOut(area_.left() + 6, area_.top() + 4, unitNote);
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

void ExplorerView::DrawEvent(Canvas& c, const ExplorerEvent& ev, Rgb colour, WordLanguage language, bool values) const
{
    const Point e = PixelOf(ev.k);
    const Feet f = FeetOf(ev.k);
    const Event primed = motion_.ToPrimed(ev.k);

    // The four readings: from the event to each axis, dotted, and the value
    // where the construction meets the axis.
    c.SetPenColor(colour);
    c.SetBrushColor(cl::Black);
    c.SetPenStyle(PenStyle::Dot);
    for (Point foot : {f.x, f.ct, f.xPrime, f.ctPrime}) {
        c.MoveTo(e);
        c.LineTo(foot);
    }
    c.SetPenStyle(PenStyle::Solid);
    c.SetFontColor(colour);
    const int th = c.TextHeight(u"0");
    const auto put = [&](Point foot, Real value, bool leftOf, bool below) {
        const std::u16string text = ExplorerNumber(value, language);
        const int x = leftOf ? foot.x() - c.TextWidth(text) - 3 : foot.x() + 3;
        const int y = below ? foot.y() + 3 : foot.y() - th - 1;
        c.TextOut(x, y, text);
    };
    if (values) {
        put(f.x, ev.k.x, false, true);
        put(f.ct, ev.k.ct, true, false);
        put(f.xPrime, primed.x, false, true);
        put(f.ctPrime, primed.ct, true, false);
    }

    // The event itself: a small square and its name.
    c.SetPenColor(colour);
    c.SetBrushColor(colour);
    c.Rectangle(e.x() - kMarkHalf, e.y() - kMarkHalf, e.x() + kMarkHalf + 1, e.y() + kMarkHalf + 1);
    c.SetBrushColor(cl::Black);
    const std::u16string name(1, static_cast<char16_t>(ev.name));
    c.TextOut(e.x() + 5, e.y() - th - 2, name);
}

void ExplorerView::DrawExploration(Canvas& c, const Exploration& e, WordLanguage language, bool values,
                                   EventsDrawn which) const
{
    for (std::size_t i = 0; i < e.events.size(); ++i)
        if (e.events[i].worldline && which(static_cast<int>(i)))
            DrawWorldline(c, e.events[i], ExplorerEventColour(static_cast<int>(i)));

    if (e.lightCone && e.selected >= 0 && e.selected < static_cast<int>(e.events.size()) && which(e.selected)) {
        const Event k = e.events[static_cast<std::size_t>(e.selected)].k;
        const Event at = ToPicture(k);
        c.SetPenColor(cl::Yellow);
        c.SetBrushColor(cl::Black);
        c.SetPenStyle(PenStyle::Dot);
        for (Real side : {Real(1), Real(-1)})
            DrawLineAcross(c, at, Minus(ToPicture(Plus(k, {side, Real(1)})), at));
        c.SetPenStyle(PenStyle::Solid);
    }

    for (std::size_t i = 0; i < e.events.size(); ++i)
        if (which(static_cast<int>(i)))
            DrawEvent(c, e.events[i], ExplorerEventColour(static_cast<int>(i)), language, values);

    // Rings round the selected pair: white round the one selected last.
    for (const auto& [index, colour] : {std::pair{e.other, cl::Gray}, std::pair{e.selected, cl::White}}) {
        if (index < 0 || index >= static_cast<int>(e.events.size()) || !which(index))
            continue;
        const Point p = PixelOf(e.events[static_cast<std::size_t>(index)].k);
        c.SetPenColor(colour);
        c.Arc(p.x() - kRing, p.y() - kRing, p.x() + kRing + 1, p.y() + kRing + 1, p.x() - kRing, p.y(), p.x() - kRing,
              p.y());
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
    lines.push_back(FillIn(WordText(Word::PairHeader, language), {an, bn}));
    if (r.same) {
        lines.push_back(FillIn(WordText(Word::SameEvent, language), {an, bn}));
        return lines;
    }
    lines.push_back(FillIn(WordText(Word::IntervalValue, language), {ExplorerNumber(r.ds2, language)}));
    const Word kind = r.kind == IntervalKind::Timelike   ? Word::Timelike
                      : r.kind == IntervalKind::Spacelike ? Word::Spacelike
                                                          : Word::Lightlike;
    lines.push_back(FillIn(WordText(Word::IntervalKindIs, language), {WordText(kind, language)}));
    if (r.kind == IntervalKind::Timelike)
        lines.push_back(FillIn(WordText(Word::ProperTimeValue, language), {ExplorerNumber(r.proper, language)}));
    else if (r.kind == IntervalKind::Spacelike)
        lines.push_back(FillIn(WordText(Word::ProperDistanceValue, language), {ExplorerNumber(r.proper, language)}));
    for (const auto& [frame, order] : {std::pair{u"K", r.orderK}, std::pair{u"K'", r.orderKPrime}}) {
        const Word w = order == Order::Before ? Word::OrderBefore : order == Order::Same ? Word::OrderSame : Word::OrderAfter;
        lines.push_back(FillIn(WordText(w, language), {frame, an, bn}));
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
