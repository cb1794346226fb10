// The event plotter: one event of a topic, drawn straight onto the window
// canvas with its tilted axis, projections and coordinate labels.
#include "core/diagrams/diagrams.h"

#include "core/diagrams/event_terms.h"
#include "core/arith.h"

#include <cmath>
#include <cstdint>

namespace orv {

namespace {

bool IsEventDigit(char c) { return c >= '1' && c <= '3'; }

// Records a numbered event and forms its projection terms as singles from
// the tilt of the topic's rule. Everything drawn later is computed from these
// stored values.
detail::EventTerms RecordEvent(SceneState& scene, int x, int y, char labelChar, bool isLast)
{
    const int k = IsEventDigit(labelChar) ? labelChar - '0' : 0;
    if (k != 0) {
        scene.eventX[k] = x;
        scene.eventY[k] = y;
    }

    detail::EventTerms e;
    e.tilt = scene.DrawnTilt();
    e.x = x;
    e.y = y;
    e.isLast = isLast;
    // The sum of squares is a 32-bit integer; only its root is a real.
    const std::int32_t squares = x * x + y * y;
    e.r = Single(Sqrt(static_cast<Real>(squares)));
    e.uy = Single(static_cast<Real>(y) / e.r);
    e.ux = Single(static_cast<Real>(x) / e.r);
    // d stays in extended precision; only the two products are stored.
    const Real d = static_cast<Real>(e.tilt.cosPhi) * e.ux - static_cast<Real>(e.tilt.sinPhi) * e.uy;
    e.perpSin = Single(e.tilt.sinPhi * d);
    e.perpCos = Single(e.tilt.cosPhi * d);

    if (k != 0)
        scene.eventTiltHeight[k] = Round(e.Qh());
    return e;
}

// The angle phi at O with its alpha (from 10 % up), and the "vt" beside it.
void DrawAngleMark(const SceneState& s, Canvas& c, const detail::EventTerms& e)
{
    const ScreenFrame f = s.Screen();
    const std::u16string_view a = u"a";
    if (s.topic == Topic::Galilean) {
        c.TextOut(f.X(Round(static_cast<Real>(e.y) / 2 * s.Beta())) - c.TextWidth(a), f.Y(e.y) - c.TextHeight(a),
                  u"vt");
    } else if (e.isLast && JoinsQToTheAxis(s.topic)) {
        c.TextOut(f.X(Round((static_cast<Real>(e.ux) - e.perpCos) * (static_cast<Real>(e.r) / 3))), f.Y(e.QH()) + 2,
                  u"vt");
    }

    const int tipX = Round(30 * static_cast<Real>(e.tilt.sinPhi));
    const int tipH = Round(30 * static_cast<Real>(e.tilt.cosPhi));
    c.SetPenColor(cl::White);
    c.Arc(f.X(-30), f.Y(30), f.X(30), f.Y(-30), f.X(tipX), f.Y(tipH), f.X(0), f.Y(30));

    c.SetFontName(detail::SymbolFont());
    c.TextOut(f.X(Div(tipX, 2)), f.Y(tipH) - 2 * c.TextHeight(a), a);
    c.SetFontName(detail::PlainFont());
}

// The tilted axis (in the Brehme diagram down through O and on along the
// normal axis, with the construction of the primed coordinates), in whatever
// pen colour the earlier steps left.
void DrawAxes(const SceneState& s, Canvas& c, int H, const detail::EventTerms& e)
{
    const ScreenFrame f = s.Screen();
    const Real sinPhi = e.tilt.sinPhi, cosPhi = e.tilt.cosPhi;
    if (s.topic == Topic::Galilean || (s.topic >= Topic::SpaceTime && s.topic <= Topic::LorentzTime)) {
        c.MoveTo(f.At(0, 0));
        c.LineTo(f.At(Round(H / Real(1.8L) * sinPhi), Round(H / Real(1.8L) * cosPhi)));
    } else if (s.topic == Topic::Brehme) {
        c.MoveTo(f.At(Round(H / Real(2.6L) * sinPhi), Round(H / Real(2.6L) * cosPhi)));
        c.LineTo(f.At(0, 0));
        // The normal axis points right and down.
        c.LineTo(f.At(Round(H / Real(2.6L) * cosPhi), -Round(H / Real(2.6L) * sinPhi)));

        // P, the foot of the perpendicular from the event onto the normal axis.
        const Point P = f.At(Round(static_cast<Real>(e.r) * e.perpCos), -Round(static_cast<Real>(e.r) * e.perpSin));
        c.SetPenColor(eventColours[0]);
        c.MoveTo(f.At(0, e.y));
        c.LineTo(f.At(e.x, e.y));
        c.LineTo(P);
        c.SetFontColor(eventColours[0]);
        c.TextOut(f.X(0) - c.TextWidth(u"ctss"), f.Y(e.y), u"ct'");
        c.TextOut(P.x() - c.TextWidth(u"xxx"), P.y() + 2, u"x'");
    }
}

// The event's vertical and its projection onto the tilted axis (in the
// Galilean diagram, the horizontal to the tilted axis instead).
void DrawEventLines(const SceneState& s, Canvas& c, int colourIndex, const detail::EventTerms& e)
{
    const ScreenFrame f = s.Screen();
    c.SetBrushColor(cl::Black);
    c.MoveTo(f.At(e.x, 0));
    c.SetPenColor(eventColours[colourIndex]);
    c.SetFontColor(eventColours[colourIndex]);
    c.LineTo(f.At(e.x, e.y));
    if (s.topic != Topic::Galilean) {
        c.LineTo(f.At(e.QX(), e.QH()));
        c.SetPenColor(cl::Gray);
        if (e.isLast && JoinsQToTheAxis(s.topic))
            c.LineTo(f.At(0, e.QH()));
    } else {
        const int tiltX = Round(static_cast<Real>(e.y) * s.Beta());
        c.LineTo(f.At(tiltX, e.y));
        c.SetPenColor(cl::Gray);
        c.LineTo(f.At(0, e.y));
        c.MoveTo(f.At(tiltX, e.y));
        c.LineTo(f.At(tiltX, 0));
    }
}

// The coordinate labels, in the event colour.
void DrawLabels(const SceneState& s, Canvas& c, char labelChar, const detail::EventTerms& e)
{
    const ScreenFrame f = s.Screen();
    const Real r = e.r;
    const std::u16string l(1, static_cast<char16_t>(static_cast<unsigned char>(labelChar)));
    // E from the stored singles: Round(r ux) and Round(r uy) give x and y back.
    const int eX = f.X(Round(r * e.ux));
    const int eY = f.Y(Round(r * e.uy));
    const int below = f.Y(0) + 3;

    c.TextOut(eX, eY - c.TextHeight(u"E"), u"E" + l);
    if (s.topic == Topic::DilationKPrime)
        c.TextOut(eX - c.TextWidth(u"x1="), below, u"x1 = x2");
    else
        c.TextOut(eX, below, u"x" + l);
    c.TextOut(eX + 3, f.Y(Round(r / 2 * e.uy)), u"ct'" + l);
    if (s.topic == Topic::Galilean)
        c.TextOut(f.X(Round(static_cast<Real>(e.y) / 2 * s.Beta() + static_cast<Real>(e.x) / 2)),
                  f.Y(e.y) - c.TextHeight(u"a"), u"x'");
    else
        c.TextOut(f.X(Round((static_cast<Real>(e.ux) - static_cast<Real>(e.perpCos) / 2) * r)),
                  f.Y(Round((static_cast<Real>(e.uy) + static_cast<Real>(e.perpSin) / 2) * r)),
                  u"x'" + l);
    c.TextOut(f.X(e.QX()) - c.TextWidth(u"aaa"), f.Y(e.QH()) - c.TextHeight(u"X"),
              u"ct" + l);
}

} // namespace

void DrawEvent(SceneState& scene, const DrawContext& ctx, SidePanel& panel, int x, int y, int colourIndex,
               char labelChar, bool isLast)
{
    const detail::EventTerms e = RecordEvent(scene, x, y, labelChar, isLast);
    Canvas& c = ctx.window;

    c.SetFontColor(cl::White);
    detail::DrawTopicConstruction(scene, ctx, panel, e);
    if (AboveTenth(scene.Beta()))
        DrawAngleMark(scene, c, e);
    // Below 10 % the axis takes the pen colour the construction left: gray
    // after the last event of topics 3 to 8, white otherwise.
    DrawAxes(scene, c, ctx.client.height(), e);
    DrawEventLines(scene, c, colourIndex, e);
    c.SetPenColor(cl::White);
    DrawLabels(scene, c, labelChar, e);
}

} // namespace orv
