// The event plotter: one event of a topic, drawn straight onto the window
// canvas with its tilted axis, projections and coordinate labels.
#include "diagrams/diagrams.h"

#include "diagrams/event_terms.h"
#include "mainwindow/arith.h"

#include <cmath>
#include <cstdint>

namespace orv {

namespace {

bool IsEventDigit(char c) { return c >= '1' && c <= '3'; }

bool ShowsTiltHorizontal(int topic) { return topic == 2 || topic == 3 || topic == 9 || topic == 10; }

// Section A: record the event and store the tilt and projection terms as
// singles. Everything drawn later is computed from these stored values.
detail::EventTerms RecordEvent(SceneState& scene, int x, int y, char labelChar, bool isLast)
{
    const int k = IsEventDigit(labelChar) ? labelChar - '0' : 0;
    if (k != 0) {
        scene.eventX[k] = x;
        scene.eventY[k] = y;
    }

    const Real b = scene.beta;
    scene.sinPhi = Single(b / std::sqrt(b * b + 1.0L));
    scene.cosPhi = Single(1.0L / std::sqrt(b * b + 1.0L));

    detail::EventTerms e;
    e.x = x;
    e.y = y;
    e.isLast = isLast;
    // The sum of squares is a 32-bit integer; only its root is a real.
    const std::int32_t squares = x * x + y * y;
    e.r = Single(std::sqrt(static_cast<Real>(squares)));
    e.uy = Single(static_cast<Real>(y) / e.r);
    e.ux = Single(static_cast<Real>(x) / e.r);
    // d stays in extended precision; only the two products are stored.
    const Real d = static_cast<Real>(scene.cosPhi) * e.ux - static_cast<Real>(scene.sinPhi) * e.uy;
    scene.perpSin = Single(scene.sinPhi * d);
    scene.perpCos = Single(scene.cosPhi * d);
    e.perpSin = scene.perpSin;
    e.perpCos = scene.perpCos;

    if (k != 0)
        scene.eventTiltHeight[k] = Round(e.Qh());
    return e;
}

// Step 3: the angle phi at O with its alpha, from 10 % up.
void DrawAngleMark(const SceneState& s, Canvas& c, const detail::EventTerms& e)
{
    const int oX = s.originX, oY = s.originY;
    if (s.topic == 0) {
        c.TextOut(oX + Round(static_cast<Real>(e.y) / 2 * s.beta) - c.TextWidth(QStringLiteral("a")),
                  oY - e.y - c.TextHeight(QStringLiteral("a")), QStringLiteral("vt"));
    } else if (e.isLast && ShowsTiltHorizontal(s.topic)) {
        c.TextOut(oX + Round((static_cast<Real>(e.ux) - e.perpCos) * (static_cast<Real>(e.r) / 3)),
                  oY - Round(e.Qh()) + 2, QStringLiteral("vt"));
    }

    c.SetPenColor(cl::White);
    c.Arc(oX - 30, oY - 30, oX + 30, oY + 30, oX + Round(30 * static_cast<Real>(s.sinPhi)),
          oY - Round(30 * static_cast<Real>(s.cosPhi)), oX, oY - 30);

    c.SetFontName(detail::SymbolFont());
    c.TextOut(oX + Div(Round(30 * static_cast<Real>(s.sinPhi)), 2),
              oY - Round(30 * static_cast<Real>(s.cosPhi)) - 2 * c.TextHeight(QStringLiteral("a")),
              QStringLiteral("a"));
    c.SetFontName(detail::PlainFont());
}

// Step 4: the tilted axis (and in topic 2 the normal axis with the primed
// construction), in whatever pen colour the earlier steps left.
void DrawAxes(const SceneState& s, Canvas& c, int H, const detail::EventTerms& e)
{
    const int oX = s.originX, oY = s.originY;
    const Real sinPhi = s.sinPhi, cosPhi = s.cosPhi;
    if (s.topic == 0 || (s.topic >= 3 && s.topic <= 10)) {
        c.MoveTo(oX, oY);
        c.LineTo(oX + Round(H / 1.8L * sinPhi), oY - Round(H / 1.8L * cosPhi));
    } else if (s.topic == 2) {
        c.MoveTo(oX + Round(H / 2.6L * sinPhi), oY - Round(H / 2.6L * cosPhi));
        c.LineTo(oX, oY);
        c.LineTo(oX + Round(H / 2.6L * cosPhi), oY + Round(H / 2.6L * sinPhi));

        const int pX = oX + Round(static_cast<Real>(e.r) * e.perpCos);
        const int pY = oY + Round(static_cast<Real>(e.r) * e.perpSin);
        c.SetPenColor(eventColours[0]);
        c.MoveTo(oX, oY - e.y);
        c.LineTo(oX + e.x, oY - e.y);
        c.LineTo(pX, pY);
        c.SetFontColor(eventColours[0]);
        c.TextOut(oX - c.TextWidth(QStringLiteral("ctss")), oY - e.y, QStringLiteral("ct'"));
        c.TextOut(pX - c.TextWidth(QStringLiteral("xxx")), pY + 2, QStringLiteral("x'"));
    }
}

// Step 5: the event's vertical and its projection onto the tilted axis.
void DrawEventLines(const SceneState& s, Canvas& c, int colourIndex, const detail::EventTerms& e)
{
    const int oX = s.originX, oY = s.originY;
    c.SetBrushColor(cl::Black);
    c.MoveTo(oX + e.x, oY);
    c.SetPenColor(eventColours[colourIndex]);
    c.SetFontColor(eventColours[colourIndex]);
    c.LineTo(oX + e.x, oY - e.y);
    if (s.topic != 0) {
        c.LineTo(oX + Round(e.Qx()), oY - Round(e.Qh()));
        c.SetPenColor(cl::Gray);
        if (e.isLast && ShowsTiltHorizontal(s.topic))
            c.LineTo(oX, oY - Round(e.Qh()));
    } else {
        const int tiltX = oX + Round(static_cast<Real>(e.y) * s.beta);
        c.LineTo(tiltX, oY - e.y);
        c.SetPenColor(cl::Gray);
        c.LineTo(oX, oY - e.y);
        c.MoveTo(tiltX, oY - e.y);
        c.LineTo(tiltX, oY);
    }
}

// Step 7: the coordinate labels, in the event colour.
void DrawLabels(const SceneState& s, Canvas& c, char labelChar, const detail::EventTerms& e)
{
    const int oX = s.originX, oY = s.originY;
    const Real r = e.r;
    const QString l(QChar::fromLatin1(labelChar));
    const int eX = oX + Round(r * e.ux);
    const int eY = oY - Round(r * e.uy);

    c.TextOut(eX, eY - c.TextHeight(QStringLiteral("E")), QStringLiteral("E") + l);
    if (s.topic == 6)
        c.TextOut(eX - c.TextWidth(QStringLiteral("x1=")), oY + 3, QStringLiteral("x1 = x2"));
    else
        c.TextOut(eX, oY + 3, QStringLiteral("x") + l);
    c.TextOut(eX + 3, oY - Round(r / 2 * e.uy), QStringLiteral("ct'") + l);
    if (s.topic == 0)
        c.TextOut(oX + Round(static_cast<Real>(e.y) / 2 * s.beta + static_cast<Real>(e.x) / 2),
                  oY - e.y - c.TextHeight(QStringLiteral("a")), QStringLiteral("x'"));
    else
        c.TextOut(oX + Round((static_cast<Real>(e.ux) - static_cast<Real>(e.perpCos) / 2) * r),
                  oY - Round((static_cast<Real>(e.uy) + static_cast<Real>(e.perpSin) / 2) * r),
                  QStringLiteral("x'") + l);
    c.TextOut(oX + Round(e.Qx()) - c.TextWidth(QStringLiteral("aaa")),
              oY - Round(e.Qh()) - c.TextHeight(QStringLiteral("X")), QStringLiteral("ct") + l);
}

} // namespace

void DrawEvent(SceneState& scene, const DrawContext& ctx, SidePanel& panel, int x, int y, int colourIndex,
               char labelChar, bool isLast)
{
    const detail::EventTerms e = RecordEvent(scene, x, y, labelChar, isLast);
    Canvas& c = ctx.window;

    c.SetFontColor(cl::White);
    detail::DrawTopicConstruction(scene, ctx, panel, e);
    if (AboveTenth(scene.beta))
        DrawAngleMark(scene, c, e);
    // Below 10 % the axis takes the pen colour the construction left: gray
    // after the last event of topics 3 to 8, white otherwise.
    DrawAxes(scene, c, ctx.client.height(), e);
    DrawEventLines(scene, c, colourIndex, e);
    c.SetPenColor(cl::White);
    DrawLabels(scene, c, labelChar, e);
}

} // namespace orv
