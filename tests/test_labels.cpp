// The explorer's labels never collide: in random scenes of both diagram
// types at every speed and several window sizes, and in the practice's
// pictures before and after the answer, every text the picture draws is
// read from the display list (what was drawn, not what the placer meant),
// and no two texts overlap, no text covers an event's square, and no text
// covers a line that is not its own: its reading, its axis, its event's
// lines, or its own leader (a text may clear the hyperbolae of the Minkowski
// diagram, which only guide the eye, where it finds no other place). A label
// may be left out where the picture has no room for it; where it has, none
// is. ORVANTA_TELL_MISSING=1 lists the labels left out.
#include "core/diagram.h"
#include "core/explorer/exploration.h"
#include "core/explorer/explorerview.h"
#include "core/lang/texts.h"
#include "core/lang/words.h"
#include "core/practice/practice.h"
#include "core/utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace orv;

const LanguageTables& Tables()
{
    static const LanguageTables tables;
    return tables;
}

double D(Real v) { return static_cast<double>(Raw(v)); }

// A segment between pixel centres, and whether it passes through the inside
// of a text's cell (a quarter of a pixel in from its edges).
bool Crosses(const DisplayOp& line, const DisplayOp& text)
{
    const double x0 = text.x1 + 0.25, y0 = text.y1 + 0.25, x1 = text.x2 - 0.25, y1 = text.y2 - 0.25;
    double ax = line.x1 + 0.5, ay = line.y1 + 0.5;
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    double t0 = 0, t1 = 1;
    for (const auto& [p, q] : {std::pair{-dx, ax - x0}, std::pair{dx, x1 - ax}, std::pair{-dy, ay - y0},
                               std::pair{dy, y1 - ay}}) {
        if (p == 0) {
            if (q < 0)
                return false;
            continue;
        }
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 <= t1;
}

bool BoxesOverlap(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2)
{
    return ax1 < bx2 && bx1 < ax2 && ay1 < by2 && by1 < ay2;
}

// The distance from a point to the line through `at` along (dx, dy).
double OffLine(double px, double py, double atx, double aty, double dx, double dy)
{
    return std::fabs((px - atx) * dy - (py - aty) * dx) / std::hypot(dx, dy);
}

std::string Show(const DisplayOp& op)
{
    std::ostringstream s;
    if (op.kind == DisplayOp::Kind::Text)
        s << "\"" << Utf16To8(op.text) << "\" at " << op.x1 << "," << op.y1 << "-" << op.x2 << "," << op.y2;
    else
        s << (op.style == PenStyle::Dot ? "dotted " : "") << "line " << op.x1 << "," << op.y1 << " to " << op.x2 << ","
          << op.y2 << " in #" << std::hex << (op.pen & 0xFFFFFF);
    return s.str();
}

struct Scene {
    Size client;
    Exploration e;
    int percent = 0;
    bool values = true;
    std::string Name() const
    {
        std::ostringstream s;
        s << client.width() << "x" << client.height() << (e.type == DiagramType::Brehme ? " Brehme " : " Minkowski ")
          << percent << "%" << (values ? "" : " (no values)") << " events";
        for (const ExplorerEvent& ev : e.events)
            s << " " << ev.name << "=" << D(ev.k.x) << "," << D(ev.k.ct);
        return s.str();
    }
};

// What a picture should have labelled and what it did not.
struct Missing {
    int names = 0, values = 0, frame = 0;
};

// Checks one drawn picture; the labels it left out are counted.
Missing CheckPicture(const Scene& s, const DisplayList& list, const Motion& motion, ::testing::AssertionResult& fault)
{
    const ExplorerView view(s.client, s.e.type, motion);
    const Rect area = view.Area();
    const WordLanguage language = WordLanguage::English;
    const std::u16string note(WordText(Word::ExplorerUnit, language));
    const double beta = D(motion.Speed()), gamma = 1 / std::sqrt(1 - beta * beta);
    const int n = static_cast<int>(s.e.events.size());

    std::vector<const DisplayOp*> texts, lines, squares, rings;
    for (const DisplayOp& op : list) {
        switch (op.kind) {
        case DisplayOp::Kind::Text: texts.push_back(&op); break;
        case DisplayOp::Kind::Line:
            // Not the grid's dots, nor a line that draws nothing.
            if (op.pen != cl::DarkGray && !(op.x1 == op.x2 && op.y1 == op.y2))
                lines.push_back(&op);
            break;
        case DisplayOp::Kind::Rectangle:
            if (op.brush != cl::Black)
                squares.push_back(&op);
            break;
        case DisplayOp::Kind::Arc: rings.push_back(&op); break;
        default: break;
        }
    }
    const auto fail = [&](const std::string& what) {
        if (fault)
            fault = ::testing::AssertionFailure() << s.Name() << ": " << what;
    };

    // Each text is one of: an axis's name, the origin, a line of the note,
    // an event's name, a reading's value.
    enum class What { Axis, Origin, Note, Name, Value };
    struct Label {
        const DisplayOp* op;
        What what;
        int axis = -1;
        int event = -1;
        std::vector<std::pair<int, int>> readings; // the (event, reading) pairs it may be the value of
    };
    std::vector<Label> labels;
    const std::u16string axisNames[4] = {u"x", u"ct", u"x'", u"ct'"};
    std::vector<Point> at(static_cast<std::size_t>(n));
    std::vector<std::array<Point, 4>> feet(static_cast<std::size_t>(n));
    std::vector<std::array<std::u16string, 4>> valueText(static_cast<std::size_t>(n));
    const auto reads = [&](int i) { return s.e.readings == Readings::All || i == s.e.selected || i == s.e.other; };
    for (int i = 0; i < n; ++i) {
        const ExplorerEvent& ev = s.e.events[static_cast<std::size_t>(i)];
        at[static_cast<std::size_t>(i)] = view.PixelOf(ev.k);
        const ExplorerView::Feet f = view.FeetOf(ev.k);
        feet[static_cast<std::size_t>(i)] = {f.x, f.ct, f.xPrime, f.ctPrime};
        const Event p = motion.ToPrimed(ev.k);
        const Real v[4] = {ev.k.x, ev.k.ct, p.x, p.ct};
        for (int j = 0; j < 4; ++j)
            valueText[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = ExplorerNumber(v[j], language);
    }
    for (const DisplayOp* t : texts) {
        if (t->x1 < area.left() || t->y1 < area.top() || t->x2 > area.right() + 1 || t->y2 > area.bottom() + 1)
            fail("a text outside the diagram area: " + Show(*t));
        Label l{t, What::Value, -1, -1, {}};
        const auto axis = std::find(std::begin(axisNames), std::end(axisNames), t->text);
        if (axis != std::end(axisNames) && (t->ink == cl::White || t->ink == cl::Gray)) {
            l.what = What::Axis;
            l.axis = static_cast<int>(axis - std::begin(axisNames));
        } else if (t->text == u"O" && t->ink == cl::White) {
            l.what = What::Origin;
        } else if (t->ink == cl::Silver && note.find(t->text) != note.npos && t->text.size() > 3) {
            l.what = What::Note;
        } else if (t->text.size() == 1 && t->text[0] >= u'A' && t->text[0] <= u'Z') {
            l.what = What::Name;
            l.event = s.e.IndexOf(static_cast<char>(t->text[0]));
            if (l.event < 0 || ExplorerEventColour(l.event) != t->ink)
                fail("a name of no event: " + Show(*t));
        } else {
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < 4; ++j)
                    if (ExplorerEventColour(i) == t->ink && reads(i) &&
                        valueText[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] == t->text)
                        l.readings.emplace_back(i, j);
            if (l.readings.empty())
                fail("a text that is no reading's value: " + Show(*t));
        }
        labels.push_back(l);
    }

    // The axes' directions on the screen (y down), as the Lorentz
    // transformation gives them.
    double axisDir[4][2];
    if (s.e.type == DiagramType::Minkowski) {
        const double d[4][2] = {{1, 0}, {0, -1}, {1, -beta}, {beta, -1}};
        std::copy(&d[0][0], &d[0][0] + 8, &axisDir[0][0]);
    } else {
        const double d[4][2] = {{1, 0}, {beta, -1 / gamma}, {1 / gamma, beta}, {0, -1}};
        std::copy(&d[0][0], &d[0][0] + 8, &axisDir[0][0]);
    }
    const Point o = view.Origin();

    // Whether a line belongs to a label.
    const auto inside = [](Point p, const DisplayOp& t) { return p.x() >= t.x1 && p.x() < t.x2 && p.y() >= t.y1 && p.y() < t.y2; };
    const auto own = [&](const Label& l, const DisplayOp& line) {
        // The Minkowski diagram's hyperbolae only guide the eye: a label
        // with no other place may lie over them, drawn after them so that
        // its box clears them.
        if (line.pen == cl::Olive && &line < l.op)
            return true;
        if (line.pen != l.op->ink)
            return false;
        // Its leader: solid, ending on its edge.
        if (line.style == PenStyle::Solid && (inside({line.x1, line.y1}, *l.op) || inside({line.x2, line.y2}, *l.op)))
            return true;
        switch (l.what) {
        case What::Axis: {
            if (line.style != PenStyle::Solid)
                return false;
            const double* d = axisDir[l.axis];
            const auto on = [&](double x, double y) { return OffLine(x, y, o.x(), o.y(), d[0], d[1]) <= 1.5; };
            // The axis itself, or one of its ticks.
            if (on(line.x1, line.y1) && on(line.x2, line.y2))
                return true;
            return std::hypot(line.x2 - line.x1, line.y2 - line.y1) <= 8 && on((line.x1 + line.x2) / 2.0, (line.y1 + line.y2) / 2.0);
        }
        case What::Name: {
            const Point p = at[static_cast<std::size_t>(l.event)];
            if (line.style == PenStyle::Dot)
                return Point(line.x1, line.y1) == p; // its readings
            const ExplorerEvent& ev = s.e.events[static_cast<std::size_t>(l.event)];
            if (!ev.worldline)
                return false;
            // Its worldline and the ticks on it.
            const Event a = view.ToPicture(ev.k), b = view.ToPicture({ev.k.x + *ev.worldline / 100, ev.k.ct + Real(1)});
            const double dx = D(b.x - a.x), dy = -D(b.ct - a.ct);
            const auto on = [&](double x, double y) { return OffLine(x, y, p.x(), p.y(), dx, dy) <= 1.5; };
            if (on(line.x1, line.y1) && on(line.x2, line.y2))
                return true;
            return std::hypot(line.x2 - line.x1, line.y2 - line.y1) <= 8 && on((line.x1 + line.x2) / 2.0, (line.y1 + line.y2) / 2.0);
        }
        case What::Value:
            return line.style == PenStyle::Dot &&
                   std::any_of(l.readings.begin(), l.readings.end(), [&](std::pair<int, int> r) {
                       return Point(line.x1, line.y1) == at[static_cast<std::size_t>(r.first)] &&
                              Point(line.x2, line.y2) == feet[static_cast<std::size_t>(r.first)][static_cast<std::size_t>(r.second)];
                   });
        case What::Origin:
        case What::Note: return false;
        }
        return false;
    };

    for (std::size_t a = 0; a < labels.size(); ++a) {
        const DisplayOp& t = *labels[a].op;
        for (std::size_t b = a + 1; b < labels.size(); ++b) {
            const DisplayOp& u = *labels[b].op;
            if (BoxesOverlap(t.x1, t.y1, t.x2, t.y2, u.x1, u.y1, u.x2, u.y2))
                fail("two texts overlap: " + Show(t) + " and " + Show(u));
        }
        for (const DisplayOp* q : squares)
            if (BoxesOverlap(t.x1, t.y1, t.x2, t.y2, q->x1, q->y1, q->x2, q->y2))
                fail("a text covers an event: " + Show(t));
        for (const DisplayOp* line : lines)
            if (Crosses(*line, t) && !own(labels[a], *line))
                fail("a text covers a line not its own: " + Show(t) + " and the " + Show(*line));
        for (const DisplayOp* r : rings) {
            const double cx = (r->x1 + r->x2) / 2.0, cy = (r->y1 + r->y2) / 2.0, radius = (r->x2 - r->x1 - 1) / 2.0;
            const double nx = std::clamp(cx, t.x1 + 0.25, t.x2 - 0.25) - cx, ny = std::clamp(cy, t.y1 + 0.25, t.y2 - 0.25) - cy;
            const double fx = std::max(std::fabs(t.x1 - cx), std::fabs(t.x2 - cx)), fy = std::max(std::fabs(t.y1 - cy), std::fabs(t.y2 - cy));
            const bool meets = std::hypot(nx, ny) < radius && std::hypot(fx, fy) > radius;
            const bool itsOwn = labels[a].what == What::Name && Point(static_cast<int>(std::floor(cx)), static_cast<int>(std::floor(cy))) ==
                                                                    at[static_cast<std::size_t>(labels[a].event)];
            if (meets && !itsOwn)
                fail("a text covers a ring not its own: " + Show(t));
        }
    }

    // What is there to label, and what is missing.
    Missing missing;
    const bool tell = std::getenv("ORVANTA_TELL_MISSING") != nullptr;
    for (int k = 0; k < 4; ++k)
        if (std::none_of(labels.begin(), labels.end(), [&](const Label& l) { return l.what == What::Axis && l.axis == k; })) {
            ++missing.frame;
            if (tell)
                std::printf("%s: no axis %d\n", s.Name().c_str(), k);
        }
    if (std::none_of(labels.begin(), labels.end(), [](const Label& l) { return l.what == What::Origin; })) {
        ++missing.frame;
        if (tell)
            std::printf("%s: no O\n", s.Name().c_str());
    }
    if (std::none_of(labels.begin(), labels.end(), [](const Label& l) { return l.what == What::Note; })) {
        ++missing.frame;
        if (tell)
            std::printf("%s: no note\n", s.Name().c_str());
    }
    for (int i = 0; i < n; ++i) {
        const Point p = at[static_cast<std::size_t>(i)];
        if (area.contains(p) &&
            std::none_of(labels.begin(), labels.end(), [&](const Label& l) { return l.what == What::Name && l.event == i; })) {
            ++missing.names;
            if (tell)
                std::printf("%s: no name %c\n", s.Name().c_str(), s.e.events[static_cast<std::size_t>(i)].name);
        }
        if (!s.values || !reads(i))
            continue;
        for (int j = 0; j < 4; ++j) {
            const bool labelled = std::any_of(labels.begin(), labels.end(), [&](const Label& l) {
                return std::find(l.readings.begin(), l.readings.end(), std::pair{i, j}) != l.readings.end();
            });
            if (!labelled) {
                ++missing.values;
                if (tell)
                    std::printf("%s: no value %d of %c\n", s.Name().c_str(), j, s.e.events[static_cast<std::size_t>(i)].name);
            }
        }
    }
    return missing;
}

// A scene drawn from nothing, with its display list.
::testing::AssertionResult Drawn(const Scene& s, Missing& missing)
{
    Diagram d;
    d.SetRecording(true);
    d.Start(s.client);
    d.SetExploration(s.e);
    d.SetExplorerValues(s.values);
    d.Show(Topic::Explorer, s.percent, Texts{&Tables(), slot::English});
    ::testing::AssertionResult fault = ::testing::AssertionSuccess();
    missing = CheckPicture(s, d.Drawing(), d.Scene().motion, fault);
    return fault;
}

// Random scenes: up to twelve events anywhere in the picture, some of them
// close to another one or to an axis; worldlines, the light cone and the
// selected pair at random.
Scene RandomScene(std::mt19937& random, Size client, DiagramType type, int percent)
{
    Scene s;
    s.client = client;
    s.percent = percent;
    s.e.type = type;
    const Motion motion = Motion::ExactPercent(percent);
    const ExplorerView view(client, type, motion);
    const Event lo = view.PictureAt({view.Area().left() + 8, view.Area().bottom() - 8});
    const Event hi = view.PictureAt({view.Area().right() - 8, view.Area().top() + 8});
    const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    const auto hundredths = [](double v) { return Real(std::lround(v * 100)) / 100; };
    const int count = std::uniform_int_distribution<int>(1, kMaxEvents)(random);
    for (int tries = 0; static_cast<int>(s.e.events.size()) < count && tries < 500; ++tries) {
        double x = uniform(D(lo.x), D(hi.x)), ct = uniform(D(lo.ct), D(hi.ct));
        const int kind = std::uniform_int_distribution<int>(0, 5)(random);
        Event k = view.FromPicture({Real(x), Real(ct)});
        if (kind == 0 && !s.e.events.empty()) {
            // Close to another event.
            const Event near = s.e.events[random() % s.e.events.size()].k;
            k = {near.x + Real(uniform(-0.3, 0.3)), near.ct + Real(uniform(-0.3, 0.3))};
        } else if (kind == 1) {
            k.ct = Real(uniform(-0.1, 0.1)); // near the x axis
        } else if (kind == 2) {
            k.x = Real(uniform(-0.1, 0.1)); // near the ct axis
        } else if (kind == 3) {
            // Near a primed axis: x' or ct' nearly zero.
            const Event p = motion.ToPrimed(k);
            k = motion.FromPrimed(random() % 2 ? Event{p.x, Real(uniform(-0.1, 0.1))} : Event{Real(uniform(-0.1, 0.1)), p.ct});
        }
        k = {hundredths(D(k.x)), hundredths(D(k.ct))};
        if (!view.Area().contains(view.PixelOf(k)))
            continue;
        const int i = s.e.Add(k);
        if (i >= 0 && random() % 5 == 0)
            s.e.events[static_cast<std::size_t>(i)].worldline = Real(std::uniform_int_distribution<int>(-99, 99)(random));
    }
    const int n = static_cast<int>(s.e.events.size());
    if (n > 0 && random() % 3 == 0)
        s.e.Select(static_cast<int>(random() % static_cast<unsigned>(n)));
    s.e.lightCone = random() % 3 == 0;
    s.e.readings = random() % 4 == 0 ? Readings::Pair : Readings::All;
    s.values = random() % 8 != 0;
    return s;
}

const Size kClients[] = {{1024, 709}, {1366, 768}, {683, 384}, {455, 256}};

TEST(Labels, NeverCollideInRandomScenes)
{
    std::mt19937 random(29);
    const int fixedSpeeds[] = {0, 1, -1, 99, -99};
    int scenes = 0;
    Missing missing;
    for (int round = 0; round < 40; ++round)
        for (Size client : kClients)
            for (DiagramType type : {DiagramType::Brehme, DiagramType::Minkowski}) {
                const int percent = round < 5 ? fixedSpeeds[round] : std::uniform_int_distribution<int>(-99, 99)(random);
                const Scene s = RandomScene(random, client, type, percent);
                Missing m;
                ASSERT_TRUE(Drawn(s, m));
                // Labels are left out only where the picture is crowded: at
                // scale 1 every name and the frame's labels are there, and
                // every value for up to four events; at 200 % every name.
                if (client.width() >= 1024) {
                    EXPECT_EQ(m.names + m.frame, 0) << s.Name();
                    if (s.e.events.size() <= 4) {
                        EXPECT_EQ(m.values, 0) << s.Name();
                    }
                } else if (client.width() >= 683) {
                    EXPECT_EQ(m.names, 0) << s.Name();
                }
                missing.names += m.names;
                missing.values += m.values;
                missing.frame += m.frame;
                ++scenes;
            }
    EXPECT_EQ(scenes, 40 * 4 * 2);
    std::printf("%d scenes: %d names, %d values, %d of the frame's labels left out\n", scenes, missing.names,
                missing.values, missing.frame);
}

// While an event is dragged only it is drawn, over a picture of the others
// with their labels: its labels keep clear of theirs. Letting go places
// every label anew, as a picture drawn from nothing does.
TEST(Labels, ADraggedEventsLabelsKeepClearOfTheOthers)
{
    std::mt19937 random(2929);
    const Texts english{&Tables(), slot::English};
    int frames = 0;
    for (int round = 0; round < 12; ++round) {
        const Size client = kClients[round % 4];
        const DiagramType type = round % 2 ? DiagramType::Minkowski : DiagramType::Brehme;
        Scene s = RandomScene(random, client, type, std::uniform_int_distribution<int>(-99, 99)(random));
        if (s.e.events.size() < 2)
            continue;
        const int dragged = static_cast<int>(random() % s.e.events.size());
        s.e.Select(dragged);
        Diagram d;
        d.SetRecording(true);
        d.Start(client);
        d.SetExplorerValues(s.values);
        d.SetExploration(s.e);
        d.Show(Topic::Explorer, s.percent, english);
        d.SetExplorerDragging(dragged);
        const ExplorerView view(client, type, d.Scene().motion);
        const Point start = view.PixelOf(s.e.events[static_cast<std::size_t>(dragged)].k);
        for (int step = 1; step <= 6; ++step) {
            const Point to(start.x() + step * 7 - 21, start.y() + step * 5 - 15);
            if (!view.Area().contains(to))
                continue;
            s.e.events[static_cast<std::size_t>(dragged)].k = view.FromPicture(view.PictureAt(to));
            d.SetExploration(s.e);
            d.Redraw(english);
            std::vector<const DisplayOp*> texts;
            for (const DisplayOp& op : d.Drawing())
                if (op.kind == DisplayOp::Kind::Text)
                    texts.push_back(&op);
            for (std::size_t a = 0; a < texts.size(); ++a)
                for (std::size_t b = a + 1; b < texts.size(); ++b)
                    ASSERT_FALSE(BoxesOverlap(texts[a]->x1, texts[a]->y1, texts[a]->x2, texts[a]->y2, texts[b]->x1,
                                              texts[b]->y1, texts[b]->x2, texts[b]->y2))
                        << s.Name() << ", " << s.e.events[static_cast<std::size_t>(dragged)].name << " dragged: "
                        << Show(*texts[a]) << " and " << Show(*texts[b]);
            ++frames;
        }
        d.SetExplorerDragging(-1);
        d.Redraw(english);
        ::testing::AssertionResult fault = ::testing::AssertionSuccess();
        CheckPicture(s, d.Drawing(), d.Scene().motion, fault);
        EXPECT_TRUE(fault) << "let go";
    }
    EXPECT_GT(frames, 30);
}

// The practice's questions on the explorer, before and after their answers,
// as the window, the page and the worksheet show them.
TEST(Labels, NeverCollideInPracticePictures)
{
    int pictures = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        PracticeSet set;
        set.seed = seed;
        set.count = 10;
        set.topics = {IndexOf(Topic::Explorer)};
        for (const PracticeQuestion& q : MakePractice(set))
            for (bool answered : {false, true}) {
                Diagram d;
                d.SetRecording(true);
                d.Start(kPracticeClient);
                ShowQuestion(d, q, answered, Texts{&Tables(), slot::English});
                Scene s;
                s.client = kPracticeClient;
                s.e = d.GetExploration();
                s.percent = QuestionSpeed(q, answered);
                s.values = answered || q.kind == QuestionKind::Speed;
                ::testing::AssertionResult fault = ::testing::AssertionSuccess();
                const Missing m = CheckPicture(s, d.Drawing(), d.Scene().motion, fault);
                ASSERT_TRUE(fault) << "practice " << seed << " question " << q.number << (answered ? " answered" : "");
                // A question's few events are labelled whole.
                EXPECT_EQ(m.names + m.values + m.frame, 0) << s.Name();
                ++pictures;
            }
    }
    std::printf("%d practice pictures checked\n", pictures);
}

} // namespace
