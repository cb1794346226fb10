// The per-topic constructions: what each topic draws for its events before
// the angle mark and the axes, and the relations it writes into the side
// panel on its last event.
#include "core/diagrams/event_terms.h"

#include "core/arith.h"

namespace orv::detail {

namespace {

// What a construction draws with: the scene, the window canvas, the client
// height and the screen mapping of the scene's origin.
struct Frame {
    const SceneState& s;
    Canvas& c;
    int H;
    ScreenFrame screen;
    Tilt tilt; // of the topic's rule

    int X(int dx) const { return screen.X(dx); }
    int Y(int dh) const { return screen.Y(dh); }
    // The recorded event k as a screen point.
    Point E(int k) const { return screen.At(s.eventX[k], s.eventY[k]); }
};

// Where the line through event k parallel to the tilted axis meets the x
// axis: how far right of O.
int ParallelFoot(const SceneState& s, int k) { return s.eventX[k] - Round(s.eventY[k] * s.AxisSlope()); }

// From event k down to the horizontal axis, parallel to the tilted axis. With
// the exact tilt at high speeds the axis is met far left of the window: the
// line then ends at the diagram's left edge, inside the outline the
// background has in column 0.
void DropParallel(const Frame& f, int k)
{
    constexpr int kLeftEdge = 1;
    const Point from = f.E(k);
    const int footX = f.X(ParallelFoot(f.s, k));
    f.c.MoveTo(from);
    if (footX >= kLeftEdge || from.x() <= kLeftEdge) {
        f.c.LineTo(footX, f.Y(0));
        return;
    }
    const Real part = static_cast<Real>(from.x() - kLeftEdge) / (from.x() - footX);
    f.c.LineTo(kLeftEdge, from.y() + Round(part * (f.Y(0) - from.y())));
}

// "a1 < a2", "a1 = a2" or "a1 > a2" with the names given, for two readings.
std::u16string Compared(std::u16string_view first, int a, int b, std::u16string_view second)
{
    const std::u16string_view sign = a < b ? u" < " : a > b ? u" > " : u" = ";
    std::u16string out(first);
    out += sign;
    out += second;
    return out;
}

// Of three rows, the one that says "less", "equal" or "greater".
int RowOfOrder(int a, int b, int less, int equal, int greater) { return a < b ? less : a > b ? greater : equal; }

// With the exact angle a drawn length along the tilted axis, or across the
// lines parallel to it, is the projection divided or multiplied by cos phi;
// rounded to the pixel, as every reading of the picture is.
int AlongTiltedAxis(const Frame& f, int height) { return Round(height / static_cast<Real>(f.tilt.cosPhi)); }
int AcrossParallels(const Frame& f, int offset) { return Round(offset * static_cast<Real>(f.tilt.cosPhi)); }

void LineFromOrigin(const Frame& f, const EventTerms& e)
{
    f.c.SetPenColor(cl::Gray);
    f.c.MoveTo(f.screen.At(0, 0));
    f.c.LineTo(f.screen.At(e.x, e.y));
}

void Simultaneity(const Frame& f, SidePanel& panel)
{
    const auto& c = f.s.eventTiltHeight;
    f.c.SetPenColor(cl::Gray);
    f.c.MoveTo(f.E(1));
    f.c.LineTo(f.E(3));

    SidePanel::Caption& label3 = panel.label[2];
    label3.colour = cl::Black;
    // Later tests win: a tie with event 2 outranks a tie with event 3.
    if (c[1] > c[2])
        label3.text = u"ct2 < ct1 < ct3";
    if (c[1] < c[2])
        label3.text = u"ct1 < ct2 < ct3";
    if (c[1] == c[3]) {
        label3.colour = cl::Red;
        label3.text = u"ct2 < ct1 = ct3";
    }
    if (c[1] == c[2]) {
        label3.colour = cl::Red;
        label3.text = u"ct1 = ct2 < ct3";
    }
}

void DilationK(const Frame& f, const DrawContext& ctx, SidePanel& panel)
{
    const SceneState& s = f.s;
    f.c.SetPenColor(cl::Gray);
    DropParallel(f, 2);
    DropParallel(f, 1);

    panel.label[0].text = Compared(u"x'1", ParallelFoot(s, 1), ParallelFoot(s, 2), u"x'2");
    if (s.exactAngle) {
        // ct2 - ct1 along the tilted axis against ct'2 - ct'1 up the vertical.
        const int inK = AlongTiltedAxis(f, s.eventTiltHeight[2] - s.eventTiltHeight[1]);
        const int inKPrime = s.eventY[2] - s.eventY[1];
        panel.label[4].text = ctx.texts(RowOfOrder(inK, inKPrime, row::ProperLess, row::ProperEqual, row::ProperGreater));
    } else {
        panel.label[4].text = ctx.texts(s.Beta() > 0.0f ? row::ProperGreater : row::ProperEqual);
    }

    f.c.MoveTo(f.E(2));
    f.c.LineTo(f.E(1));
    f.c.SetPenStyle(PenStyle::Dot);
    f.c.LineTo(f.E(2).x(), f.E(1).y());
    f.c.SetPenStyle(PenStyle::Solid);
}

void DilationKPrime(const Frame& f, const DrawContext& ctx, SidePanel& panel)
{
    f.c.SetPenColor(cl::Gray);
    DropParallel(f, 1);
    DropParallel(f, 2);
    // The default picture states x'1 = x'2 whatever it draws.
    if (f.s.exactAngle)
        panel.label[0].text = Compared(u"x'1", ParallelFoot(f.s, 1), ParallelFoot(f.s, 2), u"x'2");
    panel.label[4].text = ctx.texts(f.s.Beta() > 0.0f ? row::ProperLess : row::ProperEqual);
}

void Contraction1(const Frame& f, const DrawContext& ctx, SidePanel& panel)
{
    const SceneState& s = f.s;
    f.c.SetPenColor(cl::Gray);
    f.c.MoveTo(f.E(1));
    f.c.LineTo(f.E(2).x(), f.E(1).y());

    const Real reach = static_cast<Real>(f.H) / 5;
    const int dx = Round(reach * f.tilt.sinPhi);
    const int dh = Round(reach * f.tilt.cosPhi);
    for (int k : {2, 1}) {
        const Point E = f.E(k);
        f.c.MoveTo(E.x() - dx, E.y() + dh);
        f.c.LineTo(E);
        f.c.LineTo(E.x() + dx, E.y() - dh);
    }

    const auto& c = s.eventTiltHeight;
    if (s.exactAngle) {
        panel.label[3].text = Compared(u"ct1", c[1], c[2], u"ct2");
        // x1 - x2 against the distance between the parallels through E1 and E2.
        const int inK = s.eventX[1] - s.eventX[2];
        const int inKPrime = AcrossParallels(f, ParallelFoot(s, 1) - ParallelFoot(s, 2));
        panel.label[4].text = ctx.texts(RowOfOrder(inK, inKPrime, row::LengthLess, row::LengthEqual, row::LengthGreater));
    } else {
        panel.label[4].text = ctx.texts(s.Beta() != 0.0f ? row::LengthLess : row::LengthEqual);
    }
    if (c[1] == c[2])
        panel.label[2].text = u"ct'1 = ctx'2";
    else if (c[1] > c[2])
        panel.label[2].text = u"ct'1 > ctx'2";
    else
        panel.label[2].text = u"ct'1 < ctx'2";
}

void Contraction2(const Frame& f, const DrawContext& ctx, SidePanel& panel)
{
    const SceneState& s = f.s;
    const int x1 = s.eventX[1], y1 = s.eventY[1], x2 = s.eventX[2], y2 = s.eventY[2];
    f.c.SetPenColor(cl::Gray);
    f.c.MoveTo(f.E(2));
    f.c.LineTo(f.X(x1), f.Y(y2));
    f.c.MoveTo(f.X(x2), f.Y(2 * y2));
    f.c.LineTo(f.E(2));
    f.c.MoveTo(f.X(x1), f.Y(2 * y1));
    f.c.LineTo(f.E(1));
    const Real span = x2 - x1;
    f.c.LineTo(f.X(x2 - Round(span * f.tilt.cosPhi * f.tilt.cosPhi)), f.Y(y1) - Round(span * f.tilt.sinPhi * f.tilt.cosPhi));

    if (s.eventTiltHeight[1] == s.eventTiltHeight[2]) {
        panel.label[3].text = u"ct1 = ct2";
        panel.label[4].text = ctx.texts(row::LengthEqual);
    } else {
        panel.label[3].text = u"ct1 < ct2";
        panel.label[4].text = ctx.texts(row::LengthGreater);
    }
}

// The Lorentz transformation for positions: x' cos(alpha) = x - vt, with the
// angle marked at Q.
void LorentzPositions(const Frame& f, const EventTerms& e)
{
    const SceneState& s = f.s;
    Canvas& c = f.c;
    const Real sinPhi = f.tilt.sinPhi, cosPhi = f.tilt.cosPhi;
    const Real qx = e.Qx(), qh = e.Qh();
    const int qX = f.X(Round(qx)), qY = f.Y(Round(qh));

    c.SetPenColor(cl::Gray);
    c.MoveTo(f.X(e.x), f.Y(e.y));
    c.LineTo(f.X(e.x), qY);
    c.LineTo(qX, qY);
    c.Arc(qX - 30, qY - 30, qX + 30, qY + 30, s.originX + Round(30 * cosPhi + qx), s.originY + Round(30 * sinPhi - qh),
          qX + 30, qY);

    c.TextOut(f.X(e.x) - c.TextWidth(u"x1cosa"), qY - c.TextHeight(u"X"),
              u"x' cos");
    c.SetFontName(SymbolFont());
    c.TextOut(f.X(e.x) - c.TextWidth(u"a"), qY - c.TextHeight(u"X"), u"a");
    // The vertical offset is sinPhi itself, not 40 sinPhi: the alpha hangs
    // from the horizontal through Q.
    c.TextOut(s.originX + Round(40 * cosPhi + qx), s.originY + Round(sinPhi - qh), u"a");
    c.SetFontName(PlainFont());
}

// The Lorentz transformation for time: ct' cos(alpha) = ct - x sin(alpha),
// built on the foot A of the event's vertical.
void LorentzTime(const Frame& f, const EventTerms& e)
{
    Canvas& c = f.c;
    const ScreenFrame& sf = f.screen;
    const int x = e.x, y = e.y;
    const Real sinPhi = f.tilt.sinPhi, cosPhi = f.tilt.cosPhi;
    const Real cc = cosPhi * cosPhi;
    const Point A = sf.At(x, 0);
    const Point T = sf.At(x + Round(y * sinPhi * cosPhi), Round(y * cosPhi * cosPhi));
    const Point F = sf.At(Round((1 - cosPhi * cosPhi) * x), Round(x * sinPhi * cosPhi));

    c.SetPenColor(cl::Gray);
    c.MoveTo(sf.At(x, y));
    c.LineTo(T);
    c.LineTo(A);
    c.LineTo(F);

    // Both arcs round A, radius 30: from the line towards F down to the axis,
    // and from the line towards T up to the vertical.
    c.Arc(A.x() - 30, A.y() - 30, A.x() + 30, A.y() + 30, A.x() - Round(30 * cosPhi), A.y() - Round(30 * sinPhi),
          A.x() - 30, A.y());
    c.Arc(A.x() - 30, A.y() - 30, A.x() + 30, A.y() + 30, A.x() + Round(30 * sinPhi), A.y() - Round(30 * cosPhi),
          A.x(), A.y() - 30);

    const Real halfY = static_cast<Real>(y) / 2, halfX = static_cast<Real>(x) / 2;
    const Real halfR = static_cast<Real>(e.r) / 2;
    // Middle of A-T, of F-Q and of O-F.
    const int atX = sf.X(x + Round(halfY * sinPhi * cosPhi));
    const int atY = sf.Y(Round(halfY * cosPhi * cosPhi));
    const int fqX = sf.X(Round((1 - cc) * halfX)) + Round((static_cast<Real>(e.ux) - e.perpCos) * halfR);
    const int fqY = sf.Y(Round(halfX * sinPhi * cosPhi)) - Round((static_cast<Real>(e.uy) + e.perpSin) * halfR);
    const int ofX = sf.X(Round((1 - cc) * halfX));
    const int ofY = sf.Y(Round(halfX * sinPhi * cosPhi));

    c.TextOut(atX + c.TextWidth(u"xx"), atY, u"ct' cos");
    c.TextOut(fqX + c.TextWidth(u"x"), fqY, u"ct' cos");
    c.TextOut(ofX + c.TextWidth(u"x"), ofY, u"x sin");

    c.SetFontName(SymbolFont());
    const std::u16string_view a = u"a";
    c.TextOut(atX + c.TextWidth(u"xxcossss"), atY, a);
    c.TextOut(fqX + c.TextWidth(u"xxtxcos"), fqY, a);
    c.TextOut(ofX + c.TextWidth(u"xxcosx"), ofY, a);
    c.TextOut(A.x() - Round(30 * cosPhi) - c.TextWidth(u"xx"),
              A.y() - Round(30 * sinPhi) - Div(c.TextHeight(a), 3), a);
    c.TextOut(A.x() + Round(15 * sinPhi), A.y() - Round(30 * cosPhi) - c.TextHeight(a) - 2, a);
    c.SetFontName(PlainFont());
}

} // namespace

void DrawTopicConstruction(SceneState& scene, const DrawContext& ctx, SidePanel& panel, const EventTerms& e)
{
    const Frame f{scene, ctx.window, ctx.client.height(), scene.Screen(), e.tilt};
    switch (scene.topic) {
    case Topic::Brehme:
        LineFromOrigin(f, e);
        f.c.SetPenColor(cl::White);
        f.c.SetFontColor(cl::White);
        break;
    case Topic::SpaceTime:
        LineFromOrigin(f, e);
        f.c.SetFontColor(cl::White); // the pen stays gray for the axis
        break;
    case Topic::Simultaneity:
        if (e.isLast)
            Simultaneity(f, panel);
        break;
    case Topic::DilationK:
        if (e.isLast)
            DilationK(f, ctx, panel);
        break;
    case Topic::DilationKPrime:
        if (e.isLast)
            DilationKPrime(f, ctx, panel);
        break;
    case Topic::Contraction1:
        if (e.isLast)
            Contraction1(f, ctx, panel);
        break;
    case Topic::Contraction2:
        if (e.isLast)
            Contraction2(f, ctx, panel);
        break;
    case Topic::LorentzPositions:
        if (AboveTenth(scene.Beta()))
            LorentzPositions(f, e);
        break;
    case Topic::LorentzTime:
        if (AboveTenth(scene.Beta()))
            LorentzTime(f, e);
        break;
    default:
        break;
    }
}

} // namespace orv::detail
