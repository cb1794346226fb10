// The explorer: the student's events read in both frames. Every number and
// every construction is checked against the Lorentz transformation worked
// out here, in double precision, from the speed as the program stores it.
#include "core/diagram.h"
#include "core/explorer/exploration.h"
#include "core/explorer/explorerfile.h"
#include "core/explorer/explorerview.h"
#include "core/layout.h"
#include "core/lang/texts.h"
#include "output/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>

namespace {

using namespace orv;

struct Lorentz {
    double beta, gamma;
    explicit Lorentz(int percent) : beta(static_cast<float>(percent / 100.0)), gamma(1 / std::sqrt(1 - beta * beta)) {}
    double X(double x, double ct) const { return gamma * (x - beta * ct); }
    double CT(double x, double ct) const { return gamma * (ct - beta * x); }
};

double D(Real v) { return static_cast<double>(Raw(v)); }

const LanguageTables& Tables()
{
    static const LanguageTables tables;
    return tables;
}

// The pixel of a point of the picture as the test works it out: the origin
// at the middle of the diagram area, one grid step `unit` pixels, up is up.
struct Screen {
    double ox, oy, unit;
    explicit Screen(Size client)
    {
        const Rect area = WindowLayout::DiagramArea(client);
        ox = area.x() + area.width() / 2;
        oy = area.y() + area.height() / 2;
        unit = std::max(16, std::min(area.width(), area.height()) / 10);
    }
    double PX(double x) const { return ox + x * unit; }
    double PY(double h) const { return oy - h * unit; }
};

// Where the four readings of an event must meet their axes, and where the
// event itself lies, for each diagram type.
struct Expected {
    double ex, ey;   // the event
    double feet[4][2];
};

Expected Work(DiagramType type, const Lorentz& l, const Screen& s, double x, double ct)
{
    const double xp = l.X(x, ct), ctp = l.CT(x, ct);
    Expected e{};
    if (type == DiagramType::Brehme) {
        // Across x, up ct'; the ct axis leans by phi with sin phi = beta and
        // the x' axis is at right angles to it.
        const double sinPhi = l.beta, cosPhi = 1 / l.gamma;
        e.ex = s.PX(x);
        e.ey = s.PY(ctp);
        const double feet[4][2] = {{x, 0}, {0, ctp}, {ct * sinPhi, ct * cosPhi}, {xp * cosPhi, -xp * sinPhi}};
        for (int i = 0; i < 4; ++i) {
            e.feet[i][0] = s.PX(feet[i][0]);
            e.feet[i][1] = s.PY(feet[i][1]);
        }
    } else {
        // Across x, up ct; the primed axes carry their stretched units.
        e.ex = s.PX(x);
        e.ey = s.PY(ct);
        const double g = l.gamma, b = l.beta;
        const double feet[4][2] = {{x, 0}, {0, ct}, {xp * g, xp * g * b}, {ctp * g * b, ctp * g}};
        for (int i = 0; i < 4; ++i) {
            e.feet[i][0] = s.PX(feet[i][0]);
            e.feet[i][1] = s.PY(feet[i][1]);
        }
    }
    return e;
}

// ---------------------------------------------------------------------------

TEST(ExplorerReadings, EventsAndTheirConstructionsLieWithinAPixelOfTheLorentzTransformation)
{
    std::mt19937 random(20261215);
    int checked = 0;
    for (Size client : {Size(1024, 709), Size(1920, 1080)}) {
        const Screen s(client);
        for (DiagramType type : {DiagramType::Brehme, DiagramType::Minkowski}) {
            for (int percent : {-90, -45, -10, 0, 20, 60, 99}) {
                const Lorentz l(percent);
                const Motion motion = Motion::AtPercent(percent);
                const ExplorerView view(client, type, motion);
                // Random events on screen, to a hundredth of a unit.
                Exploration e;
                e.type = type;
                std::uniform_int_distribution<int> coord(-400, 400);
                while (e.events.size() < 6) {
                    const Event k{Real(coord(random)) / 100, Real(coord(random)) / 100};
                    if (view.Shows(view.ToPicture(k)))
                        e.Add(k);
                }
                Diagram d;
                d.SetRecording(true);
                d.Start(client);
                d.SetExploration(e);
                d.Show(Topic::Explorer, percent, Texts{&Tables(), slot::English});
                const DisplayList& list = d.Drawing();
                for (const ExplorerEvent& ev : e.events) {
                    const double x = D(ev.k.x), ct = D(ev.k.ct);
                    const Expected want = Work(type, l, s, x, ct);
                    const Point at = view.PixelOf(ev.k);
                    EXPECT_NEAR(at.x(), want.ex, 1.0) << percent << "% " << ev.name;
                    EXPECT_NEAR(at.y(), want.ey, 1.0) << percent << "% " << ev.name;
                    // The dotted lines that leave the event end on the four feet.
                    std::vector<Point> ends;
                    for (const DisplayOp& op : list)
                        if (op.kind == DisplayOp::Kind::Line && op.style == PenStyle::Dot && Point(op.x1, op.y1) == at)
                            ends.push_back({op.x2, op.y2});
                    ASSERT_EQ(ends.size(), 4u) << ev.name;
                    for (const auto& foot : want.feet) {
                        const bool found = std::any_of(ends.begin(), ends.end(), [&](Point p) {
                            return std::fabs(p.x() - foot[0]) <= 1.0 && std::fabs(p.y() - foot[1]) <= 1.0;
                        });
                        EXPECT_TRUE(found) << (type == DiagramType::Brehme ? "Brehme " : "Minkowski ") << percent
                                           << "% event " << ev.name << " foot at " << foot[0] << "," << foot[1];
                    }
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 2 * 2 * 7 * 6);
}

// The Minkowski picture's hyperbolae are ct^2 - x^2 = +-1, +-4, +-9 in K,
// through the unit ticks of K': every olive line ends on one of them, and
// each of the three is there.
TEST(ExplorerReadings, TheMinkowskiHyperbolaeAreTheInvariantCurvesThroughKPrimesUnits)
{
    for (Size client : {Size(1024, 709), Size(1920, 1080)}) {
        const Screen s(client);
        Exploration e;
        e.type = DiagramType::Minkowski;
        Diagram d;
        d.SetRecording(true);
        d.Start(client);
        d.SetExploration(e);
        d.Show(Topic::Explorer, 60, Texts{&Tables(), slot::English});
        std::set<int> seen;
        int ends = 0;
        const auto check = [&](int px, int py) {
            const double x = (px - s.ox) / s.unit, ct = (s.oy - py) / s.unit;
            const double v = std::fabs(ct * ct - x * x);
            // A pixel is half a pixel off each way: so much off the curve.
            const double slack = (std::fabs(x) + std::fabs(ct) + 1) / s.unit;
            int k = 0;
            for (int candidate = 1; candidate <= 3; ++candidate)
                if (std::fabs(v - candidate * candidate) <= slack)
                    k = candidate;
            EXPECT_NE(k, 0) << "a hyperbola's point at " << x << "," << ct << ": |ct^2 - x^2| = " << v;
            seen.insert(k);
            ++ends;
        };
        for (const DisplayOp& op : d.Scene().explorerBaseForm)
            if (op.kind == DisplayOp::Kind::Line && op.pen == cl::Olive) {
                check(op.x1, op.y1);
                check(op.x2, op.y2);
            }
        EXPECT_GT(ends, 200);
        EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    }
}

// A worldline's ticks mark each unit of the particle's proper time: from the
// event, at gamma(u) units of K's time per tick, worked out here.
TEST(ExplorerReadings, AWorldlinesTicksAreUnitsOfItsProperTime)
{
    const Size client(1024, 709);
    const Screen s(client);
    for (DiagramType type : {DiagramType::Brehme, DiagramType::Minkowski}) {
        for (int u : {-70, 0, 45, 80}) {
            const int percent = 30;
            const Lorentz l(percent);
            Exploration e;
            e.type = type;
            e.Add({Real(0.5L), Real(-1)});
            e.events[0].worldline = Real(u);
            Diagram d;
            d.SetRecording(true);
            d.Start(client);
            d.SetExploration(e);
            d.Show(Topic::Explorer, percent, Texts{&Tables(), slot::English});
            // The ticks: short solid strokes in the event's colour.
            std::vector<std::pair<double, double>> marks;
            for (const DisplayOp& op : d.Drawing())
                if (op.kind == DisplayOp::Kind::Line && op.pen == ExplorerEventColour(0) && op.style == PenStyle::Solid) {
                    const double length = std::hypot(op.x2 - op.x1, op.y2 - op.y1);
                    if (length >= 4 && length <= 8)
                        marks.push_back({(op.x1 + op.x2) / 2.0, (op.y1 + op.y2) / 2.0});
                }
            const double beta = u / 100.0, gammaU = 1 / std::sqrt(1 - beta * beta);
            int found = 0, expected = 0;
            for (int n = -12; n <= 12; ++n) {
                if (n == 0)
                    continue;
                const double x = 0.5 + n * gammaU * beta, ct = -1 + n * gammaU;
                const double px = s.PX(x), py = s.PY(type == DiagramType::Brehme ? l.CT(x, ct) : ct);
                if (px < s.ox - 5 * s.unit + 8 || px > s.ox + 5 * s.unit - 8 || py < s.oy - 3.4 * s.unit || py > s.oy + 3.4 * s.unit)
                    continue; // near or past the picture's edge
                ++expected;
                found += std::any_of(marks.begin(), marks.end(), [&](const auto& m) {
                    return std::fabs(m.first - px) <= 1.5 && std::fabs(m.second - py) <= 1.5;
                });
            }
            EXPECT_GE(expected, 2) << u;
            EXPECT_EQ(found, expected) << (type == DiagramType::Brehme ? "Brehme" : "Minkowski") << " u = " << u;
            // And nothing else: no tick between them.
            EXPECT_LE(static_cast<int>(marks.size()), 2 * (expected + 4)) << u;
        }
    }
}

TEST(ExplorerReadings, ThePictureAndTheCoordinatesGoBothWays)
{
    for (DiagramType type : {DiagramType::Brehme, DiagramType::Minkowski})
        for (int percent : {-99, -30, 0, 45, 99}) {
            const ExplorerView view(Size(1024, 709), type, Motion::AtPercent(percent));
            for (const Event k : {Event{Real(0), Real(0)}, Event{Real(1.25L), Real(-2)}, Event{Real(-3), Real(0.5L)}}) {
                const Event back = view.FromPicture(view.ToPicture(k));
                EXPECT_NEAR(D(back.x), D(k.x), 1e-12);
                EXPECT_NEAR(D(back.ct), D(k.ct), 1e-12);
            }
        }
}

// The light cone is drawn in a colour of its own, clear on the screen's
// black and in print on white; with the pair's readings only, the other
// events are drawn without theirs.
TEST(ExplorerPicture, TheLightConeHasAColourOfItsOwnAndReadingsCanBeThePairs)
{
    // Relative luminance and contrast as the web's accessibility rules define them.
    const auto luminance = [](Rgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel((c >> 16) & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel(c & 0xFF);
    };
    const auto contrast = [&](Rgb a, Rgb b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    const Rgb printed = DiagramColour(cl::Violet, Palette::Print);
    EXPECT_GE(contrast(cl::Violet, cl::Black), 4.5);
    EXPECT_GE(contrast(printed, cl::White), 4.5);
    for (int i = 0; i < kMaxEvents; ++i) {
        const Rgb event = ExplorerEventColour(i);
        EXPECT_NE(event, cl::Violet) << i;
        const Rgb eventPrinted = DiagramColour(event, Palette::Print);
        const int apart = std::abs(int((printed >> 16) & 0xFF) - int((eventPrinted >> 16) & 0xFF)) +
                          std::abs(int((printed >> 8) & 0xFF) - int((eventPrinted >> 8) & 0xFF)) +
                          std::abs(int(printed & 0xFF) - int(eventPrinted & 0xFF));
        EXPECT_GT(apart, 100) << "printed like event " << i;
    }

    const LanguageTables tables;
    Exploration e;
    for (int i = 0; i < 4; ++i)
        e.Add({Real(i) - Real(1.5L), Real(i % 2) + Real(0.5L)});
    e.Select(1); // the pair: D (selected before) and B
    e.lightCone = true;
    for (Readings readings : {Readings::All, Readings::Pair}) {
        e.readings = readings;
        Diagram d;
        d.SetRecording(true);
        d.Start(Size(1024, 709));
        d.SetExploration(e);
        d.Show(Topic::Explorer, 40, Texts{&tables, slot::English});
        const ExplorerView view(Size(1024, 709), DiagramType::Brehme, d.Scene().motion);
        int cone = 0;
        std::vector<int> readingLines(e.events.size(), 0), values(e.events.size(), 0);
        for (const DisplayOp& op : d.Drawing()) {
            if (op.kind == DisplayOp::Kind::Line && op.pen == cl::Violet)
                ++cone;
            for (std::size_t i = 0; i < e.events.size(); ++i) {
                const Rgb colour = ExplorerEventColour(static_cast<int>(i));
                if (op.kind == DisplayOp::Kind::Line && op.style == PenStyle::Dot && op.pen == colour &&
                    Point(op.x1, op.y1) == view.PixelOf(e.events[i].k))
                    ++readingLines[i];
                if (op.kind == DisplayOp::Kind::Text && op.ink == colour && op.text.size() > 1)
                    ++values[i];
            }
        }
        EXPECT_EQ(cone, 2);
        for (std::size_t i = 0; i < e.events.size(); ++i) {
            const bool pair = static_cast<int>(i) == e.selected || static_cast<int>(i) == e.other;
            const int want = readings == Readings::All || pair ? 4 : 0;
            EXPECT_EQ(readingLines[i], want) << e.events[i].name;
            EXPECT_EQ(values[i], want) << e.events[i].name;
        }
    }
}

// ---------------------------------------------------------------------------

TEST(ExplorerRelations, IntervalKindOrderAndCausalityAtAndNearTheLightCone)
{
    const Motion motion = Motion::AtPercent(60);
    const Lorentz l(60);
    const struct {
        double ax, act, bx, bct;
        IntervalKind kind;
    } cases[] = {
        {0, 0, 1, 1, IntervalKind::Lightlike},
        {0, 0, -2.5, 2.5, IntervalKind::Lightlike},
        {1.2, 0.3, 2.2, 1.3, IntervalKind::Lightlike},
        {0, 0, 1, 1.0001, IntervalKind::Timelike},
        {0, 0, 1, 0.9999, IntervalKind::Spacelike},
        {0, 0, 0, 2, IntervalKind::Timelike},
        {0, 0, 3, 0, IntervalKind::Spacelike},
        {0, 0, 0, 0, IntervalKind::Lightlike},
        {1, 5, -1, 2, IntervalKind::Timelike},
    };
    for (const auto& c : cases) {
        const PairRelation r = Relate(motion, {Real(c.ax), Real(c.act)}, {Real(c.bx), Real(c.bct)});
        const double dx = c.bx - c.ax, dct = c.bct - c.act;
        EXPECT_NEAR(D(r.ds2), dct * dct - dx * dx, 1e-12);
        EXPECT_EQ(r.kind, c.kind) << c.bx << "," << c.bct;
        EXPECT_EQ(r.causal, c.kind != IntervalKind::Spacelike);
        // The interval is the same in K'.
        const double dxp = l.X(c.bx, c.bct) - l.X(c.ax, c.act), dctp = l.CT(c.bx, c.bct) - l.CT(c.ax, c.act);
        EXPECT_NEAR(D(r.ds2), dctp * dctp - dxp * dxp, 1e-6);
        const auto order = [](double a, double b) {
            return std::fabs(a - b) < 1e-6 ? Order::Same : a < b ? Order::Before : Order::After;
        };
        EXPECT_EQ(r.orderK, order(c.act, c.bct));
        EXPECT_EQ(r.orderKPrime, order(l.CT(c.ax, c.act), l.CT(c.bx, c.bct)));
        if (c.kind == IntervalKind::Lightlike) {
            EXPECT_FALSE(r.frameSpeed);
            continue;
        }
        ASSERT_TRUE(r.frameSpeed);
        const double v = D(*r.frameSpeed);
        EXPECT_LT(std::fabs(v), 1.0);
        // In a frame of that speed they are simultaneous (spacelike) or at one
        // place (timelike).
        const double g = 1 / std::sqrt(1 - v * v);
        if (c.kind == IntervalKind::Spacelike)
            EXPECT_NEAR(g * (dct - v * dx), 0.0, 1e-9);
        else
            EXPECT_NEAR(g * (dx - v * dct), 0.0, 1e-9);
    }
}

TEST(ExplorerRelations, TheOrderInKPrimeTurnsForASpacelikePairOnly)
{
    // A spacelike pair: A before B in K; fast enough to the right, B comes first.
    const Event a{Real(0), Real(0)}, b{Real(2), Real(1)};
    EXPECT_EQ(Relate(Motion::AtPercent(0), a, b).orderKPrime, Order::Before);
    EXPECT_EQ(Relate(Motion::AtPercent(50), a, b).orderKPrime, Order::Same);
    EXPECT_EQ(Relate(Motion::AtPercent(70), a, b).orderKPrime, Order::After);
    // A timelike pair keeps its order at every speed.
    for (int percent = -99; percent <= 99; percent += 9)
        EXPECT_EQ(Relate(Motion::AtPercent(percent), a, {Real(1), Real(2)}).orderKPrime, Order::Before) << percent;
}

// The edges: one event twice is one event, not a lightlike pair; the light
// cone's tolerance follows the size of the pair, so a pair a thousandth
// apart at one time is spacelike and a pair on the cone a thousand times
// larger is lightlike; a speed just below c is not shown as c.
TEST(ExplorerRelations, OneEventTwiceAndTheLightConeAtEveryScale)
{
    const Motion motion = Motion::ExactPercent(60);
    const PairRelation same = Relate(motion, {Real(1.25L), Real(-2)}, {Real(1.25L), Real(-2)});
    EXPECT_TRUE(same.same);
    const struct {
        long double ax, act, bx, bct;
        IntervalKind kind;
    } cases[] = {
        {0, 0, 0.001L, 0, IntervalKind::Spacelike},
        {0, 0, 0, 0.001L, IntervalKind::Timelike},
        {0, 0, 0.001L, 0.001L, IntervalKind::Lightlike},
        {0.1L, 0.2L, 1000.1L, 1000.2L, IntervalKind::Lightlike},
        {-0.37L, 0.11L, -999.37L, -998.89L, IntervalKind::Lightlike},
        {0.1L, 0.2L, 1000.1L, 1000.21L, IntervalKind::Timelike},
        {0.1L, 0.2L, 1000.11L, 1000.2L, IntervalKind::Spacelike},
    };
    for (const auto& c : cases) {
        const PairRelation r = Relate(motion, {Real(c.ax), Real(c.act)}, {Real(c.bx), Real(c.bct)});
        EXPECT_FALSE(r.same);
        EXPECT_EQ(r.kind, c.kind) << c.bx << "," << c.bct;
    }

    Exploration e;
    e.Add({Real(1.25L), Real(-2)});
    e.Add({Real(1.25L), Real(-2)});
    e.events[1].worldline = Real(99);
    const auto has = [](const std::vector<std::u16string>& lines, std::u16string_view text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::u16string& l) { return l.find(text) != l.npos; });
    };
    const std::vector<std::u16string> lines = ExplorerPanelLines(e, Motion::ExactPercent(-99), WordLanguage::English);
    EXPECT_TRUE(has(lines, u"A and B are the same event."));
    EXPECT_FALSE(has(lines, u"lightlike"));
    // u = 99 % in K, K' at -99 %: u' = 1.98 / 1.9801 = 99.99495 % of c, not 100.0.
    EXPECT_TRUE(has(lines, u"u' = 99.99 % of c in K'"));
    EXPECT_FALSE(has(lines, u"100.0 %"));
}

// ---------------------------------------------------------------------------

TEST(ExplorationModel, NamesSelectionAndUndo)
{
    Exploration e;
    for (int i = 0; i < 13; ++i)
        e.Add({Real(i), Real(0)});
    ASSERT_EQ(e.events.size(), 12u); // the thirteenth is refused
    EXPECT_EQ(e.events.front().name, 'A');
    EXPECT_EQ(e.events.back().name, 'L');
    EXPECT_EQ(e.selected, 11);
    EXPECT_EQ(e.other, 10);
    e.Remove(1); // B goes: the next new event takes its name
    EXPECT_EQ(e.NextName(), 'B');
    EXPECT_EQ(e.selected, 10);
    EXPECT_EQ(e.other, 9);

    ExplorationHistory history;
    Exploration now;
    history.Changed(now);
    now.Add({Real(1), Real(1)});
    history.Changed(now);
    now.events[0].worldline = Real(40);
    const Exploration withWorldline = now;
    now = *history.Undo(now);
    EXPECT_FALSE(now.events[0].worldline);
    now = *history.Undo(now);
    EXPECT_TRUE(now.events.empty());
    EXPECT_FALSE(history.CanUndo());
    now = *history.Redo(now);
    now = *history.Redo(now);
    EXPECT_EQ(now, withWorldline);
    EXPECT_FALSE(history.CanRedo());
}

// The one limit, wherever a value enters: an event's coordinates in K within
// 1000 of O, kept to ten places. A value typed in K' counts by where it lies
// in K, worked out here from the Lorentz transformation.
TEST(ExplorerLimit, AValueEntersOnlyWhereItsFrameOfRecordCanKeepIt)
{
    const Lorentz at99(99);
    const struct {
        double x, ct;
        bool primed;
        bool kept;
    } cases[] = {
        {1000, -1000, false, true},
        {1000.0000001, 0, false, false},
        {0, -1001, false, false},
        {200, 0, true, false},   // x' = 200 at 99 % is x = 1418 in K
        {140, 0, true, true},    // x = 992.6
        {5000, -5000, true, true}, // far in K', near in K
        {std::nan(""), 0, false, false},
        {HUGE_VAL, 0, true, false},
    };
    const Motion motion = Motion::AtPercent(99);
    for (const auto& c : cases) {
        const std::optional<Event> k = Entered({Real(c.x), Real(c.ct)}, c.primed, motion);
        ASSERT_EQ(k.has_value(), c.kept) << c.x << "," << c.ct << (c.primed ? " in K'" : " in K");
        if (!k)
            continue;
        // The inverse transformation, from its definition.
        const double x = c.primed ? at99.gamma * (c.x + at99.beta * c.ct) : c.x;
        const double ct = c.primed ? at99.gamma * (c.ct + at99.beta * c.x) : c.ct;
        EXPECT_NEAR(D(k->x), x, 1e-9 * std::max(1.0, std::fabs(x)));
        EXPECT_NEAR(D(k->ct), ct, 1e-9 * std::max(1.0, std::fabs(ct)));
        EXPECT_TRUE(WithinLimit(*k));
        // Kept to ten places: the text written is the value.
        EXPECT_EQ(Kept(k->x), k->x);
    }
    EXPECT_FALSE(EnteredWorldline(Real(99.5L)));
    EXPECT_EQ(*EnteredWorldline(Real(-12.25L)), Real(-12.25L));
}

// Numbers are written as plain decimals, never with an exponent, and the
// short forms read both.
TEST(ExplorationText, NumbersArePlainDecimalsAndExponentsAreRead)
{
    const struct {
        long double value;
        const char* text;
    } written[] = {
        {1.5L, "1.5"}, {-2, "-2"}, {1000, "1000"}, {-0.0L, "0"}, {3.041686794e-09L, "0.000000003"},
        {0.9797958971L, "0.9797958971"}, {1.0L / 3, "0.3333333333"}, {-2.0L / 7, "-0.2857142857"},
        {4e-11L, "0"}, {-6e-11L, "-0.0000000001"},
    };
    for (const auto& w : written)
        EXPECT_EQ(NumberText(Real(w.value)), w.text) << static_cast<double>(w.value);

    const Motion motion = Motion::AtPercent(60);
    const struct {
        const char* events;
        double x; // of A, when read
    } read[] = {
        {"A=3.041686794e-09,0.9797958971", 3.041686794e-09}, // as older pages wrote it
        {"A=1E2,2", 100},
        {"A=-2.5e+1,0", -25},
        {"A=0.00000000001,0", 0},
    };
    for (const auto& r : read) {
        Exploration e;
        const ExplorationRead result = ParseEvents(r.events, false, motion, e);
        ASSERT_TRUE(result.Ok()) << r.events << ": " << result.detail;
        EXPECT_NEAR(D(e.events[0].k.x), r.x, 1e-10) << r.events;
        // What is written from it is read back the same.
        Exploration again;
        ASSERT_TRUE(ParseEvents(EventsText(e), false, motion, again).Ok()) << EventsText(e);
        EXPECT_EQ(again, e) << EventsText(e);
    }
}

TEST(ExplorationText, ShortFormsRefuseWhatTheyCannotReadAndSayWhy)
{
    const Motion motion = Motion::AtPercent(60);
    using namespace std::string_literals;
    const struct {
        std::string events;
        const char* why; // a part of the reason, or nullptr when read
    } cases[] = {
        {"A=1.5,2;B=-1,3", nullptr},
        {"", nullptr},
        {"A=1,2;A=3,4", "given twice"},
        {"A=1;B=2,3", "two numbers"},
        {"A=x,2", "stray character 'x' at position 3"},
        {"a=1,2", "stray character 'a' at position 1"},
        {"A=1e,2", "two numbers"},
        {"A=1e99999,2", "two numbers"},
        {"A=1,2;", "NAME=x,ct"},
        {"A=1001,2", "farther from O than 1000"},
        {"A=1e4,2", "farther from O than 1000"},
        {"A=1,1\0;B=2,2"s, "stray character U+0000 at position 6"}, // nothing after a NUL is lost unseen
        {"A=1,1 ", "stray character U+0020"},
        {"A=1,1;B=2,2\xC3\xA9", "stray character U+00E9 at position 12"},
        {"A=1,\xFF", "stray character byte 0xFF"},
        {"A=0,0;B=0,0;C=0,0;D=0,0;E=0,0;F=0,0;G=0,0;H=0,0;I=0,0;J=0,0;K=0,0;L=0,0;M=0,0", "more than 12 events"},
    };
    for (const auto& c : cases) {
        Exploration e;
        e.Add({Real(7), Real(7)});
        const Exploration before = e;
        const ExplorationRead r = ParseEvents(c.events, false, motion, e);
        EXPECT_EQ(r.Ok(), c.why == nullptr) << c.events << ": " << r.detail;
        if (c.why) {
            EXPECT_NE(r.detail.find(c.why), std::string::npos) << c.events << ": " << r.detail;
            EXPECT_EQ(r.detail.find('\0'), std::string::npos);
            EXPECT_EQ(e, before) << c.events; // nothing changed
        }
    }
    // Coordinates in K' come back as the same event in K, unless that lies
    // beyond the limit: x' = 200 at 99 % of c.
    Exploration e;
    ASSERT_TRUE(ParseEvents("A=0.375,1.375", true, motion, e).Ok());
    EXPECT_NEAR(D(e.events[0].k.x), 1.5, 1e-6);
    EXPECT_NEAR(D(e.events[0].k.ct), 2.0, 1e-6);
    Exploration far;
    const ExplorationRead r = ParseEvents("A=200,0", true, Motion::AtPercent(99), far);
    EXPECT_NE(r.detail.find("farther from O than 1000 along x or ct in K"), std::string::npos) << r.detail;
    EXPECT_FALSE(ParseWorldlines("A=100", e).Ok());
    EXPECT_FALSE(ParseWorldlines("B=10", e).Ok());
    EXPECT_FALSE(ParseWorldlines("A=10\x01", e).Ok());
    ASSERT_TRUE(ParseWorldlines("A=-50.5", e).Ok());
    EXPECT_EQ(WorldlinesText(e), "A=-50.5");
}

// The page's address, as the render tool reads it: what the page writes is
// read back the same, and a value out of its range is refused with why.
TEST(ExplorationText, AnAddressIsReadAsThePageWritesIt)
{
    Exploration e;
    e.type = DiagramType::Minkowski;
    e.Add(*Entered({Real(3.041686794e-09L), Real(0.9797958971L)}));
    e.Add(*Entered({Real(100), Real(1) / 3}, true, Motion::AtPercent(-99)));
    e.events[0].worldline = Real(40);
    const std::string query = AddressText(e, -99);
    EXPECT_EQ(query.find("e-"), std::string::npos) << query; // no exponent
    EXPECT_NE(query.find("ev=A=0.000000003,0.9797958971;B="), std::string::npos) << query;
    PageAddress read;
    ASSERT_TRUE(ReadAddress("?" + query, read).Ok()) << query;
    EXPECT_EQ(read.topic, 11);
    EXPECT_EQ(read.speed, -99);
    EXPECT_EQ(read.exploration.events, e.events);
    EXPECT_EQ(read.exploration.type, DiagramType::Minkowski);

    const struct {
        const char* query;
        const char* why;
    } refused[] = {
        {"topic=11&speed=1000000000", "speed=1000000000: the speed of K' is a whole number from -99 to 99"},
        {"topic=5&speed=-100", "from 0 to 99"},
        {"topic=12", "topic=12"},
        {"topic=11&speed=99&in=K'&ev=A=200,0", "farther from O than 1000"},
        {"topic=11&ev=A%3D1%2C1%00%3BB%3D2%2C2", "stray character U+0000 at position 6"},
        {"topic=11&ev=A=1,1%", "no %-escape"},
        {"topic=4&ev=A=1,1", "need topic=11"},
        {"topic=11&type=light", "brehme or minkowski"},
    };
    for (const auto& r : refused) {
        PageAddress a;
        a.speed = 12;
        const ExplorationRead result = ReadAddress(r.query, a);
        EXPECT_NE(result.detail.find(r.why), std::string::npos) << r.query << ": " << result.detail;
        EXPECT_EQ(a.speed, 12) << r.query;
    }
    // A reason names a value's bytes readably, never with a NUL.
    using namespace std::string_literals;
    PageAddress binary;
    const ExplorationRead named = ReadAddress("topic=1\xFF\0x&speed=1"s, binary);
    EXPECT_NE(named.detail.find("topic=1\\xFF\\x00x:"), std::string::npos) << named.detail;
    EXPECT_EQ(named.detail.find('\0'), std::string::npos);
    // The page's own keys are its own; the first of a key given twice counts.
    PageAddress a;
    ASSERT_TRUE(ReadAddress("lang=fr&scale=fit&topic=11&speed=60&speed=70&ev=A=1%2C2&in=K", a).Ok());
    EXPECT_EQ(a.speed, 60);
    ASSERT_EQ(a.exploration.events.size(), 1u);
    EXPECT_EQ(a.exploration.events[0].k.ct, Real(2));
}

TEST(ExplorationFile, SavesAndOpensTheSameExploration)
{
    Exploration e;
    e.type = DiagramType::Minkowski;
    e.lightCone = true;
    e.Add({Real(1.5L), Real(2)});
    e.Add({Real(-1), Real(0.25L)});
    // Typed in K' at 99 % of c: not a short decimal in K, and x' = 140 lies
    // near the limit in K.
    e.Add(*Entered({Real(140), Real(-2) / 7}, true, Motion::AtPercent(99)));
    e.events[1].worldline = Real(-35);
    e.Select(0);
    const std::string text = WriteExploration(e, -45);
    EXPECT_EQ(text.find("e-"), std::string::npos) << text;
    Exploration back;
    int speed = 0;
    const ExplorationRead r = ReadExploration(text, back, speed);
    ASSERT_TRUE(r.Ok()) << r.detail;
    EXPECT_EQ(speed, -45);
    EXPECT_EQ(back, e); // every value, to the last bit
    EXPECT_EQ(back.selected, 0);
    EXPECT_EQ(back.other, 2);
    EXPECT_EQ(WriteExploration(back, -45), text);
}

TEST(ExplorationFile, RefusesForeignAndBadFilesWithTheirReason)
{
    const std::string good = R"({"format": "orvanta-exploration", "version": 1, "speed": 30,
                                 "events": [{"name": "A", "x": 1, "ct": 2}]})";
    const auto with = [](const std::string& events) {
        return R"({"format": "orvanta-exploration", "version": 1, "events": [)" + events + "]}";
    };
    const struct {
        std::string text;
        ExplorationError error;
        const char* why; // a part of the detail
    } cases[] = {
        {good, ExplorationError::None, ""},
        {"", ExplorationError::NotAnExploration, ""},
        {"\x89PNG\r\n", ExplorationError::NotAnExploration, ""},
        {"[1, 2]", ExplorationError::NotAnExploration, ""},
        {R"({"format": "something-else", "version": 1, "events": []})", ExplorationError::NotAnExploration, ""},
        {R"({"format": "orvanta-exploration", "version": 2, "events": []})", ExplorationError::NewerVersion, "version 2"},
        {R"({"format": "orvanta-exploration", "version": 1e300, "events": []})", ExplorationError::NewerVersion, "1e+300"},
        {R"({"format": "orvanta-exploration", "version": 1})", ExplorationError::BadContent, "\"events\""},
        {R"({"format": "orvanta-exploration", "version": 1, "speed": 100, "events": []})", ExplorationError::BadContent,
         "\"speed\""},
        {with(R"({"name": "A", "x": "1", "ct": 2})"), ExplorationError::BadContent, "must be numbers"},
        {with(R"({"name": "A", "x": 1, "ct": 2}, {"name": "A", "x": 2, "ct": 2})"), ExplorationError::BadContent,
         "the name A is given twice"},
        {with(R"({"name": "A", "x": 1000.5, "ct": 2})"), ExplorationError::BadContent, "farther from O than 1000"},
        {with(R"({"name": "A", "x": 2, "ct": -1000.5})"), ExplorationError::BadContent, "farther from O than 1000"},
        {R"({"format": "orvanta-exploration", "version": 1, "events": [], "selected": "Q"})", ExplorationError::BadContent,
         "\"selected\""},
        {with(R"({"name": "A", "x": 1, "ct": 2, "worldline": 120})"), ExplorationError::BadContent, "\"worldline\""},
        {std::string(70 * 1024, ' '), ExplorationError::TooLarge, "64 kB"},
        {std::string(1000, '[') + std::string(1000, ']'), ExplorationError::NotAnExploration, ""},
        // Strict JSON, each with its own reason and line.
        {with(R"({"name": "A", "x": 01, "ct": 2})"), ExplorationError::BadContent, "a number with a leading zero (line 1)"},
        {with(R"({"name": "A", "x": -0.5, "ct": -00})"), ExplorationError::BadContent, "leading zero"},
        {with(R"({"name": "\u004G", "x": 1, "ct": 2})"), ExplorationError::BadContent, "four hexadecimal digits"},
        {with(R"({"name": "\ud800", "x": 1, "ct": 2})"), ExplorationError::BadContent, "lone high surrogate"},
        {with(R"({"name": "\udc00", "x": 1, "ct": 2})"), ExplorationError::BadContent, "lone low surrogate"},
        {with(R"({"name": "\u0041", "x": 1, "ct": 2})"), ExplorationError::None, ""},
        {with(R"({"name": "\u00c9", "x": 1, "ct": 2})"), ExplorationError::BadContent, "one capital letter"},
        {"{\"format\": \"orvanta-exploration\",\n \"version\": 1,\n \"format\": \"x\", \"events\": []}",
         ExplorationError::BadContent, "the key \"format\" is given twice (line 3)"},
        {with(R"({"name": "A", "x": 1, "x": 1, "ct": 2})"), ExplorationError::BadContent, "the key \"x\" is given twice"},
        {with(R"({"name": "A", "x": 1e99999, "ct": 2})"), ExplorationError::BadContent, "the number 1e99999 is out of range"},
        {with(R"({"name": "A", "x": -1e-99999, "ct": 2})"), ExplorationError::BadContent, "out of range"},
        {with(R"({"name": "A", "x": 0e-99999, "ct": 2})"), ExplorationError::None, ""},
        {"{\"a\":" + std::string(16, '[') + std::string(16, ']') + "}", ExplorationError::BadContent,
         "nested more than 16 deep"},
        {"{\"a\":" + std::string(15, '[') + std::string(15, ']') + "}", ExplorationError::NotAnExploration, ""},
        {with(R"({"name": "A", "x": 1, "ct": 2})") + ",", ExplorationError::BadContent, "more text after the end"},
        {with(R"({"name": "A", "x": 1, "ct": 2,})"), ExplorationError::BadContent, "unexpected '}'"},
        {with(R"({"name": "A", "x": 1.})"), ExplorationError::BadContent, "without digits after its point"},
        {"{\"format\": \"orvanta-\texploration\"}", ExplorationError::BadContent, "control character"},
        {"{\"format\": \"orvanta-exploration\"", ExplorationError::BadContent, "ends too early"},
    };
    for (const auto& c : cases) {
        Exploration e;
        e.Add({Real(9), Real(9)});
        const Exploration before = e;
        int speed = 12;
        const ExplorationRead r = ReadExploration(c.text, e, speed);
        EXPECT_EQ(r.error, c.error) << c.text.substr(0, 80) << ": " << r.detail;
        EXPECT_NE(r.detail.find(c.why), std::string::npos) << c.text.substr(0, 80) << ": " << r.detail;
        if (!r.Ok()) {
            EXPECT_FALSE(r.detail.empty());
            EXPECT_EQ(e, before);
            EXPECT_EQ(speed, 12);
        }
    }
}

// The panel states the relations of the selected pair in the language of the
// words, with the language's decimal mark.
TEST(ExplorerPanel, StatesThePairInWords)
{
    Exploration e;
    e.Add({Real(0), Real(0)});
    e.Add({Real(2), Real(1)});
    const std::vector<std::u16string> en = ExplorerPanelLines(e, Motion::AtPercent(60), WordLanguage::English);
    const auto has = [](const std::vector<std::u16string>& lines, std::u16string_view text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::u16string& l) { return l.find(text) != l.npos; });
    };
    EXPECT_TRUE(has(en, u"B:  x = 2.00   ct = 1.00   x' = 1.75   ct' = -0.25"));
    EXPECT_TRUE(has(en, u"(cΔt)² − Δx² = -3.00"));
    EXPECT_TRUE(has(en, u"the interval is spacelike"));
    EXPECT_TRUE(has(en, u"proper distance: 1.73 light-seconds"));
    EXPECT_TRUE(has(en, u"in K, A happens before B"));
    EXPECT_TRUE(has(en, u"in K', A happens after B"));
    EXPECT_TRUE(has(en, u"neither can be the cause of the other"));
    EXPECT_TRUE(has(en, u"simultaneous in a frame moving at 50.0 % of c"));
    const std::vector<std::u16string> de = ExplorerPanelLines(e, Motion::AtPercent(60), WordLanguage::German);
    EXPECT_TRUE(has(de, u"x' = 1,75"));
    EXPECT_TRUE(has(de, u"raumartig"));
}

} // namespace

// A drag draws only the dragged event over a picture of the others; letting
// go gives the whole picture as a redraw from nothing gives it.
TEST(ExplorerDrag, AMoveRedrawsLessAndLettingGoGivesTheWholePicture)
{
    const LanguageTables tables;
    const Texts english{&tables, slot::English};
    Exploration e;
    for (int i = 0; i < 8; ++i)
        e.Add({Real(i % 4) - Real(1.5), Real(i / 4) - Real(0.5)});
    e.events[1].worldline = Real(40);
    e.lightCone = true;
    e.Select(5);

    // The same moves, with the drag told and without.
    std::int64_t changed[2] = {0, 0};
    Diagram dragged(Size(1024, 709)), plain(Size(1024, 709));
    for (Diagram* d : {&dragged, &plain}) {
        d->SetTopic(Topic::Explorer);
        d->SetSpeed(40);
        d->SetExploration(e);
        if (d == &dragged)
            d->SetExplorerDragging(5);
        d->Redraw(english);
        Exploration moving = e;
        for (int step = 1; step <= 10; ++step) {
            moving.events[5].k = {e.events[5].k.x + Real(step) / 20, e.events[5].k.ct + Real(step) / 30};
            d->SetExploration(moving);
            d->Redraw(english);
        }
        for (const auto* spans : {&d->Restored(), &d->Drawn()})
            for (const Span& s : *spans)
                changed[d == &plain] += s.x1 - s.x0 + 1;
    }
    EXPECT_LT(changed[0] * 3, changed[1]) << changed[0] << " pixels while dragged, " << changed[1] << " without";

    dragged.SetExplorerDragging(-1);
    dragged.Redraw(english);
    Diagram fresh(Size(1024, 709));
    fresh.SetTopic(Topic::Explorer);
    fresh.SetSpeed(40);
    fresh.SetExploration(dragged.GetExploration());
    fresh.Redraw(english);
    EXPECT_TRUE(dragged.Surface() == fresh.Surface());
    EXPECT_TRUE(plain.Surface() == fresh.Surface());
}
