// One step of the light-front animation of the postulates topic: the frame
// is drawn on the window's surface between two showings, so the window never
// shows half a frame.
#include "core/diagrams/diagrams.h"

#include "core/arith.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace orv {

namespace {

void Triangle(Canvas& c, Point a, Point b, Point d)
{
    const std::array<Point, 3> points{a, b, d};
    c.Polygon(points);
}

// A frame is as large as axesBitmap (it was first drawn in a buffer of that
// size and copied onto the window): in narrow windows the arrow of v and the
// labels beside it would reach past it. What lies right of the bitmap is
// kept when the animation starts and put back after each frame wherever the
// frame drew on it; the frame's display list is clipped to the bitmap.
void KeepBesideAxes(SceneState& scene, const Canvas& window)
{
    const Image& surface = window.Target();
    const int bw = scene.axesBitmap.width();
    scene.besideAxes = surface.width() > bw ? surface.copy(Rect(bw, 0, surface.width() - bw, surface.height())) : Image();
}

void KeepFrameToAxes(SceneState& scene, Canvas& window, std::size_t firstOp)
{
    const int bw = scene.axesBitmap.width();
    if (DisplayList* list = window.RecordingList())
        for (std::size_t i = firstOp; i < list->size(); ++i)
            (*list)[i].clip = Rect(0, 0, bw, scene.axesBitmap.height());
    const Image& beside = scene.besideAxes;
    Image& surface = window.Target();
    if (beside.isNull() || beside.format() != surface.format())
        return;
    const int bytes = surface.depth() / 8;
    const int height = std::min(beside.height(), surface.height());
    const int right = std::min(bw + beside.width(), surface.width()) - 1;
    const auto putBack = [&](int y, int x0, int x1) {
        x0 = std::max(x0, bw);
        x1 = std::min(x1, right);
        if (y < 0 || y >= height || x1 < x0)
            return;
        std::memcpy(surface.scanLine(y) + static_cast<std::ptrdiff_t>(x0) * bytes,
                    beside.constScanLine(y) + static_cast<std::ptrdiff_t>(x0 - bw) * bytes,
                    static_cast<std::size_t>(x1 - x0 + 1) * bytes);
    };
    if (!window.Tracking()) {
        for (int y = 0; y < height; ++y)
            putBack(y, bw, right);
        return;
    }
    for (const Span& sp : scene.windowChanges)
        if (sp.x1 >= bw)
            putBack(sp.y, sp.x0, sp.x1);
}

} // namespace

bool AnimationStep(SceneState& scene, Canvas& window, Size client)
{
    const int n = scene.frameCount;
    const auto W = [&client] { return client.width(); };
    const auto H = [&client] { return client.height(); };
    if (static_cast<Real>(n) >= W() / Real(4.0L) * Cos(kPi / 6))
        return false;

    // The frame is drawn straight onto the window's surface, which starts it
    // as the bare axes: only what the previous frame drew differs from them,
    // so only those pixels are put back. The window canvas keeps its pen,
    // brush and font for the redraws; the frame sets what it needs.
    Canvas& c = window;
    const Canvas::State kept = c.SaveState();
    if (n == 0)
        KeepBesideAxes(scene, c);
    WipeToAxes(scene, c);
    const std::size_t firstOp = c.RecordingList() ? c.RecordingList()->size() : 0;

    const int oX = scene.originX, oY = scene.originY;
    const Real S = Sin(kPi / 3);
    const Real C = Cos(kPi / 3);
    const auto TW = [&c](std::u16string_view t) { return c.TextWidth(t); };
    const auto TH = [&c](std::u16string_view t) { return c.TextHeight(t); };
    const int xE = oX + Round(2 * n * S);
    const int yE = oY - Round(2 * n * C);
    const int xP = oX + n;
    const int L = oY + 15 + 2 * TH(u"s");
    const int midX = Round(n * S); // half of E's offset, rounded on its own
    const int midH = Round(n * C);

    c.SetFontColor(cl::White);
    c.TextOut(oX - TW(u"K"), Div(H(), 5) - TH(u"K"), u"K");
    c.TextOut(xE, yE - TH(u"E"), u"E");
    c.TextOut(oX + midX - TW(u"aaa"), oY - midH - TH(u"E"), u"r = ct");
    // Moved left by a text height, not a width.
    c.TextOut(oX + midX + Div(n, 2) - TH(u"ddrctc"), oY - midH - TH(u"E"), u"r' = ct'");
    c.SetFontColor(cl::Aqua);
    c.TextOut(xP - TW(u"KK"), Div(H(), 5), u"K'");
    c.TextOut(xP - TW(u"O"), oY + 1, u"O'");
    c.TextOut(oX + Div(n, 2), oY + 16, u"vt'");
    c.TextOut(oX + Div(n, 2) + midX, oY + 16, u"x'");
    c.TextOut(xP + 12, Div(H(), 5) - TH(u"K"), u"v");
    c.TextOut(oX + midX, oY + 16 + 2 * TH(u"s"), u"x");

    // The brush is black here, so the gaps of the dotted lines are black.
    c.SetPenColor(cl::White);
    c.MoveTo(oX, oY);
    c.LineTo(xE, yE);
    c.LineTo(xP, oY);
    c.SetPenStyle(PenStyle::Dot);
    c.MoveTo(oX, oY + 15);
    c.LineTo(xP, oY + 15);
    c.LineTo(xE, oY + 15);
    c.LineTo(xE, yE);
    c.MoveTo(oX, L);
    c.LineTo(xE, L);
    c.SetPenStyle(PenStyle::Solid);

    c.SetBrushColor(cl::White);
    const int u = oY + 15;
    Triangle(c, {oX, u}, {oX + 5, u + 2}, {oX + 5, u - 2});
    Triangle(c, {xP, u}, {xP - 5, u + 2}, {xP - 5, u - 2});
    Triangle(c, {xE, u}, {xE - 5, u + 2}, {xE - 5, u - 2});
    Triangle(c, {xP, u}, {xP + 5, u + 2}, {xP + 5, u - 2});
    Triangle(c, {oX, L}, {oX + 5, L + 2}, {oX + 5, L - 2});
    Triangle(c, {xE, L}, {xE - 5, L + 2}, {xE - 5, L - 2});

    c.SetPenColor(cl::Aqua);
    c.SetBrushColor(cl::Aqua);
    c.MoveTo(xP, oY);
    c.LineTo(xP, Div(H(), 6));
    const int vY = Div(H(), 5);
    c.MoveTo(xP, vY);
    c.LineTo(xP + 30, vY);
    Triangle(c, {xP + 30, vY}, {xP + 25, vY + 2}, {xP + 25, vY - 2});

    // Start and end at the same point: the whole circle of radius 2n.
    c.SetBrushColor(cl::Black);
    c.SetPenColor(cl::Yellow);
    const int R = 2 * n;
    c.Arc(oX - R, oY - R, oX + R, oY + R, oX - R, oY - R, oX - R, oY - R);

    EndDrawing(scene, c);
    KeepFrameToAxes(scene, c, firstOp);
    c.RestoreState(kept);
    ++scene.frameCount;
    return true;
}

} // namespace orv
