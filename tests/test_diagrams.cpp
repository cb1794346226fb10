// The topic redraw and the event plotter: where the events land, what the
// side panel says, and the pixels that depend on speed and topic.
#include "core/utf.h"
#include "core/arith.h"
#include "core/diagram.h"
#include "core/displaylist.h"
#include "core/lang/texts.h"

#include <QPointF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <array>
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

// A maximised client area: its window surface with the scene built on it.
struct Client {
    Diagram diagram;
    const Image& surface;
    Canvas& window;
    SceneState& scene;
    SidePanel& panel;
    DisplayList calls;
    int slot = slot::English;

    explicit Client(int w = 1024, int h = 709)
        : diagram(Size(w, h)), surface(diagram.Surface()), window(diagram.WindowCanvas()),
          scene(diagram.Scene()), panel(diagram.Panel())
    {
    }
    DrawContext Context() { return {window, surface.size(), Texts{&Tables(), slot}}; }

    // One redraw of `topic` at `percent` % of c, recording the window calls.
    bool Show(int topic, int percent)
    {
        calls.clear();
        window.SetDisplayList(&calls);
        const bool animates = diagram.Show(TopicAt(topic), percent, Texts{&Tables(), slot});
        window.SetDisplayList(nullptr);
        return animates;
    }

    std::vector<DisplayOp> Calls(DisplayOp::Kind kind) const
    {
        std::vector<DisplayOp> out;
        for (const DisplayOp& op : calls)
            if (op.kind == kind)
                out.push_back(op);
        return out;
    }
    std::vector<DisplayOp> TextOps() const { return Calls(DisplayOp::Kind::Text); }
    // A line drawn to (x, y).
    bool DrewLineTo(int x, int y) const
    {
        return std::any_of(calls.begin(), calls.end(), [&](const DisplayOp& op) {
            return op.kind == DisplayOp::Kind::Line && op.x2 == x && op.y2 == y;
        });
    }

    // Events as plotted, read back from their "E" labels, which sit one text
    // height above the event.
    std::vector<Point> PlottedEvents() const
    {
        std::vector<Point> out;
        for (const DisplayOp& c : TextOps())
            if (c.text.size() == 2 && c.text[0] == u'E')
                out.emplace_back(c.x1 - scene.originX, scene.originY - c.y1 - window.TextHeight(u"E"));
        return out;
    }

    // Pixels in diagram coordinates: dx right of O, dh above it.
    Rgb At(int dx, int dh) const { return surface.pixel(scene.originX + dx, scene.originY - dh); }
    int Count(Rgb colour, int dx0, int dx1, int dh0, int dh1) const
    {
        int n = 0;
        for (int dx = dx0; dx <= dx1; ++dx)
            for (int dh = dh0; dh <= dh1; ++dh)
                n += At(dx, dh) == colour;
        return n;
    }
};


// ---------------------------------------------------------------------------

TEST(RedrawTopic, PlotsTheEventsOfEveryTopicInOrder)
{
    const struct {
        int topic;
        std::vector<Point> events;
    } cases[] = {
        {0, {{222, 128}}},
        {2, {{222, 128}}},
        {3, {{222, 128}}},
        {4, {{222, 128}, {330, 85}, {385, 128}}},
        {5, {{205, 128}, {293, 256}}},
        {6, {{256, 204}, {256, 113}}}, // event 2 first
        {7, {{341, 146}, {228, 204}}},
        {8, {{341, 146}, {228, 146}}}, // event 2 first
        {9, {{222, 128}}},
        {10, {{222, 128}}},
    };
    Client client; // origin (102, 472)
    ASSERT_EQ(client.scene.originX, 102);
    ASSERT_EQ(client.scene.originY, 472);
    for (const auto& c : cases) {
        for (int percent : {0, 30, 99}) {
            SCOPED_TRACE("topic " + std::to_string(c.topic) + " at " + std::to_string(percent) + " %");
            EXPECT_FALSE(client.Show(c.topic, percent));
            EXPECT_EQ(client.PlottedEvents(), c.events);
        }
    }
}

TEST(RedrawTopic, TopicsWithoutEventsLeaveTheBareAxes)
{
    for (int topic : {1, -1, 12}) {
        SCOPED_TRACE(topic);
        Client client;
        client.Show(3, 30); // something to wipe
        client.scene.frameCount = 57;
        client.panel.label[2].text = std::u16string(u"old");
        EXPECT_EQ(client.Show(topic, 30), topic == 1);
        EXPECT_EQ(client.surface.copy(0, 0, client.scene.axesBitmap.width(), client.surface.height()),
                  client.scene.axesBitmap);
        EXPECT_EQ(client.scene.frameCount, topic == 1 ? 0 : 57);
        for (const auto& label : client.panel.label)
            EXPECT_TRUE(label.text.empty());
        EXPECT_FALSE(client.panel.image1Visible);
        EXPECT_FALSE(client.panel.image2Visible);
    }
}

TEST(RedrawTopic, ShowsEachFormulaPictureOnlyForItsTopic)
{
    Client client;
    for (int topic = 0; topic < kTopicCount; ++topic) {
        SCOPED_TRACE(topic);
        client.Show(topic, 30);
        EXPECT_EQ(client.panel.image1Visible, topic == 10);
        EXPECT_EQ(client.panel.image2Visible, topic == 9);
    }
}

// ---------------------------------------------------------------------------
// Side panel

TEST(SidePanel, CaptionsPerTopicAndSpeed)
{
    const std::u16string properEqual = std::u16string(u"proper time in K = proper time in K'");
    const std::u16string properLess = std::u16string(u"proper time in K < proper time in K'");
    const std::u16string properGreater = std::u16string(u"proper time in K > proper time in K'");
    const std::u16string lengthGreater = std::u16string(u"length in K > length in K'");
    const std::u16string lengthLess = std::u16string(u"length in K < length in K'");
    const std::u16string lengthEqual = std::u16string(u"length in K = length in K'");
    const std::u16string properPrimed = std::u16string(u"ct'2 - ct'1  [proper time in K']");
    const std::u16string proper = std::u16string(u"ct2 - ct1  [proper time in K]");
    const std::u16string lengthPrimed1 = std::u16string(u"x'1 - x'2   [length in K']");
    const std::u16string length1 = std::u16string(u"x1 - x2   [length in K]");
    const std::u16string lengthPrimed2 = std::u16string(u"x'2 - x'1   [length in K']");
    const std::u16string length2 = std::u16string(u"x2 - x1   [length in K]");

    const struct {
        int topic;
        int percent;
        std::array<std::u16string, 5> text;
        Rgb label3Colour;
    } cases[] = {
        {0, 30, {u"", u"", u"x' = x - vt", u"", u""}, cl::Black},
        {2, 30, {u"", u"", u"", u"", u""}, cl::Black},
        {3, 30, {u"", u"", u"", u"", u""}, cl::Black},
        {4, 0, {u"", u"", u"ct2 < ct1 = ct3", u"ct'2 < ct'1 = ct'3", u""}, cl::Red},
        {4, 30, {u"", u"", u"ct2 < ct1 < ct3", u"ct'2 < ct'1 = ct'3", u""}, cl::Black},
        {5, 0, {u"x'1 < x'2", u"x1 < x2", properPrimed, proper, properEqual}, cl::Black},
        {5, 30, {u"x'1 < x'2", u"x1 < x2", properPrimed, proper, properGreater}, cl::Black},
        {5, 80, {u"x'1 > x'2", u"x1 < x2", properPrimed, proper, properGreater}, cl::Black},
        {6, 0, {u"x'1 = x'2", u"x1 = x2", properPrimed, proper, properEqual}, cl::Black},
        {6, 30, {u"x'1 = x'2", u"x1 = x2", properPrimed, proper, properLess}, cl::Black},
        {7, 0, {lengthPrimed1, length1, u"ct'1 < ctx'2", u"ct1 < ct2", lengthEqual}, cl::Black},
        {7, 30, {lengthPrimed1, length1, u"ct'1 < ctx'2", u"ct1 < ct2", lengthLess}, cl::Black},
        {7, 80, {lengthPrimed1, length1, u"ct'1 > ctx'2", u"ct1 < ct2", lengthLess}, cl::Black},
        {8, 0, {lengthPrimed2, length2, u"ct'1 = ct'2", u"ct1 = ct2", lengthEqual}, cl::Black},
        {8, 30, {lengthPrimed2, length2, u"ct'1 = ct'2", u"ct1 < ct2", lengthGreater}, cl::Black},
        {9, 30, {u"", u"", u"", u"", u""}, cl::Black},
        {10, 30, {u"", u"", u"", u"", u""}, cl::Black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("topic " + std::to_string(c.topic) + " at " + std::to_string(c.percent) + " %");
        Client client;
        client.Show(c.topic, c.percent);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(client.panel.label[i].text, c.text[i]) << "Label" << i + 1;
        EXPECT_EQ(client.panel.label[2].colour, c.label3Colour);
        for (int i : {0, 1, 3, 4})
            EXPECT_EQ(client.panel.label[i].colour, cl::Black) << "Label" << i + 1;
    }
}

TEST(SidePanel, TextsFollowTheLanguageSlot)
{
    Client client;
    client.slot = 0;
    client.Show(5, 0);
    EXPECT_EQ(client.panel.label[2].text, std::u16string(u"ct'2 - ct'1  [tempo proprio in K']"));
    EXPECT_EQ(client.panel.label[3].text, std::u16string(u"ct2 - ct1  [tempo proprio in K]"));
    EXPECT_EQ(client.panel.label[4].text, std::u16string(u"tempo proprio in K = tempo proprio in K'"));
    client.Show(8, 30);
    EXPECT_EQ(client.panel.label[0].text, std::u16string(u"x'2 - x'1   [lunghezza in K']"));
    EXPECT_EQ(client.panel.label[4].text, std::u16string(u"lunghezza in K > lunghezza in K'"));
}

TEST(SidePanel, SimultaneityTieAppearsOnlyBetweenTheTwoOrders)
{
    // The tie of events 1 and 2 depends on the rounded tilt heights, so it
    // shows at some widths and never at others.
    for (int width : {1024, 1920}) {
        SCOPED_TRACE(width);
        Client client(width, 709);
        enum Phase { Before, Tie, After } phase = Before;
        int ties = 0;
        for (int percent = 1; percent <= 99; ++percent) {
            SCOPED_TRACE(percent);
            client.Show(4, percent);
            const auto& label3 = client.panel.label[2];
            if (label3.text == std::u16string(u"ct2 < ct1 < ct3")) {
                EXPECT_EQ(phase, Before);
                EXPECT_EQ(label3.colour, cl::Black);
            } else if (label3.text == std::u16string(u"ct1 = ct2 < ct3")) {
                EXPECT_NE(phase, After);
                EXPECT_EQ(label3.colour, cl::Red);
                EXPECT_NEAR(percent, 40, 5);
                phase = Tie;
                ++ties;
            } else {
                EXPECT_EQ(label3.text, std::u16string(u"ct1 < ct2 < ct3"));
                EXPECT_EQ(label3.colour, cl::Black);
                phase = After;
            }
        }
        EXPECT_EQ(phase, After);
        EXPECT_LE(ties, 2);
        if (width == 1920) {
            EXPECT_EQ(ties, 0);
        }
    }
}

TEST(SidePanel, DilationFeetSwapNearSixtyEightPercent)
{
    Client client;
    for (int percent = 0; percent <= 99; ++percent) {
        SCOPED_TRACE(percent);
        client.Show(5, percent);
        EXPECT_EQ(client.panel.label[0].text, percent <= 68 ? std::u16string(u"x'1 < x'2") : std::u16string(u"x'1 > x'2"));
    }
}

TEST(SidePanel, Label3IsBlackAgainAfterARedTie)
{
    Client client;
    client.Show(4, 0);
    ASSERT_EQ(client.panel.label[2].colour, cl::Red);
    client.Show(7, 0);
    EXPECT_EQ(client.panel.label[2].text, std::u16string(u"ct'1 < ctx'2"));
    EXPECT_EQ(client.panel.label[2].colour, cl::Black);
    client.Show(4, 0);
    client.Show(8, 0);
    EXPECT_EQ(client.panel.label[2].colour, cl::Black);
}

// ---------------------------------------------------------------------------
// Pixels

TEST(Pixels, AngleMarkAtOriginStartsAtTenPercent)
{
    for (int percent : {9, 10}) {
        SCOPED_TRACE(percent);
        Client client;
        client.Show(3, percent); // the tilted axis is gray at 9 %
        const bool shown = percent == 10;
        // The arc of radius 30 between the vertical and the tilted axis.
        EXPECT_EQ(client.Count(cl::White, 1, 2, 29, 31) > 0, shown);
        // Its alpha, one text height above the arc, left of the tilted axis.
        EXPECT_EQ(client.Count(cl::White, 1, 3, 44, 56) > 0, shown);
        bool vt = false;
        for (const DisplayOp& c : client.TextOps())
            vt = vt || c.text == u"vt";
        EXPECT_EQ(vt, shown);
    }
}

TEST(Pixels, TiltedAxisColourBelowTenPercent)
{
    for (int topic : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        for (int percent : {5, 30}) {
            SCOPED_TRACE("topic " + std::to_string(topic) + " at " + std::to_string(percent) + " %");
            Client client;
            client.Show(topic, percent);
            const bool gray = percent == 5 && topic >= 3 && topic <= 8;
            // The axis crosses the height 240 clear of every event and its labels.
            int pixels = 0;
            for (int dx = 1; dx <= 90; ++dx) {
                const Rgb c = client.At(dx, 240);
                if (c == cl::Black)
                    continue;
                EXPECT_EQ(c, gray ? cl::Gray : cl::White) << "at dx " << dx;
                ++pixels;
            }
            EXPECT_GT(pixels, 0);
        }
    }
}

TEST(Pixels, BrehmePrimedConstructionIsAquaWhateverTheEventColour)
{
    // Above speed 0, where the event's own lines cover none of it.
    for (int percent : {30, 80}) {
        SCOPED_TRACE(percent);
        Client client;
        client.scene.topic = Topic::Brehme;
        client.scene.motion = Motion::AtPercent(percent);
        client.window.Draw(0, 0, client.scene.axesBitmap);
        client.window.SetDisplayList(&client.calls);
        DrawEvent(client.scene, client.Context(), client.panel, 222, 128, 1, ' ', true);
        client.window.SetDisplayList(nullptr);

        EXPECT_EQ(client.At(222, 64), cl::Yellow); // the event's own vertical
        EXPECT_EQ(client.At(150, 128), cl::Aqua);  // across from the vertical axis to E
        // The "ct'" and "x'" of the primed construction.
        int texts = 0;
        for (const DisplayOp& c : client.TextOps()) {
            if (c.text != u"ct'" && c.text != u"x'")
                continue;
            ++texts;
            const int dx0 = c.x1 - client.scene.originX, dh1 = client.scene.originY - c.y1;
            const int w = c.textWidth;
            EXPECT_GT(client.Count(cl::Aqua, dx0, dx0 + w - 1, dh1 - 12, dh1), 0) << Utf16To8(c.text);
            EXPECT_EQ(client.Count(cl::Yellow, dx0, dx0 + w - 1, dh1 - 12, dh1), 0) << Utf16To8(c.text);
        }
        EXPECT_EQ(texts, 2);
        // From E down to P on the normal axis, right after the horizontal:
        // aqua halfway.
        const auto aqua = std::find_if(client.calls.begin(), client.calls.end(), [](const DisplayOp& op) {
            return op.kind == DisplayOp::Kind::Line && op.pen == cl::Aqua;
        });
        ASSERT_LT(aqua + 1, client.calls.end());
        EXPECT_EQ(aqua[0].x2, 102 + 222);
        EXPECT_EQ(aqua[0].y2, 472 - 128);
        const DisplayOp& toP = aqua[1];
        ASSERT_EQ(toP.kind, DisplayOp::Kind::Line);
        ASSERT_EQ(toP.pen, cl::Aqua);
        const int mdx = (222 + toP.x2 - client.scene.originX) / 2;
        const int mdh = (128 + client.scene.originY - toP.y2) / 2;
        EXPECT_GT(client.Count(cl::Aqua, mdx - 1, mdx + 1, mdh, mdh), 0);
    }
}

TEST(Pixels, LorentzConstructionsStartAtTenPercent)
{
    for (int percent : {9, 10, 60}) {
        SCOPED_TRACE(percent);
        const bool shown = percent >= 10;
        Client client;
        client.Show(9, percent);
        // Gray from E up to the height of Q, above E's own label.
        EXPECT_EQ(client.Count(cl::Gray, 222, 222, 142, 147) > 0, shown);
        int arcs = static_cast<int>(client.Calls(DisplayOp::Kind::Arc).size());
        EXPECT_EQ(arcs, shown ? 2 : 0);

        client.Show(10, percent);
        // Gray from A, the foot of E's vertical, to F on the tilted axis.
        EXPECT_EQ(client.Count(cl::Gray, 112, 112, 0, 120) > 0, shown);
        arcs = static_cast<int>(client.Calls(DisplayOp::Kind::Arc).size());
        EXPECT_EQ(arcs, shown ? 3 : 0);
    }
}

// ---------------------------------------------------------------------------
// Event plotter

TEST(DrawEvent, RecordsNumberedEventsOnly)
{
    Client client;
    client.scene.topic = Topic::SpaceTime;
    client.scene.motion = Motion(0.0f);
    client.scene.eventX = {0, 7, 8, 9};
    client.scene.eventY = {0, 17, 18, 19};
    client.scene.eventTiltHeight = {0, 27, 28, 29};
    DrawEvent(client.scene, client.Context(), client.panel, 200, 101, 0, ' ', true);
    EXPECT_EQ(client.scene.eventX, (std::array<int, 4>{0, 7, 8, 9}));
    EXPECT_EQ(client.scene.eventY, (std::array<int, 4>{0, 17, 18, 19}));
    EXPECT_EQ(client.scene.eventTiltHeight, (std::array<int, 4>{0, 27, 28, 29}));

    // At speed 0 the tilted axis is the vertical one: Q is at the event's height.
    DrawEvent(client.scene, client.Context(), client.panel, 200, 101, 0, '2', true);
    EXPECT_EQ(client.scene.eventX[2], 200);
    EXPECT_EQ(client.scene.eventY[2], 101);
    EXPECT_EQ(client.scene.eventTiltHeight[2], 101);
    EXPECT_EQ(client.scene.eventX[1], 7);
    EXPECT_EQ(client.scene.eventX[3], 9);
}

// The projection terms are rounded to singles through an extended-precision
// difference; these cases fall on the other pixel if that difference is
// itself stored as a single.
TEST(DrawEvent, CoordinatesComeFromTheStoredSingles)
{
    {
        Client client(1366, 768); // origin (136, 512); event 1 of topic 5 at (273, 170)
        client.Show(5, 36);
        EXPECT_EQ(client.scene.eventTiltHeight[1], 238);
        EXPECT_TRUE(client.DrewLineTo(136 + 86, 512 - 238)); // E1 to Q
    }
    {
        Client client(1920, 1080); // origin (192, 720); event 3 of topic 4 at (722, 240)
        client.Show(4, 60);
        bool found = false;
        for (const DisplayOp& c : client.TextOps())
            if (c.text == u"x'3") {
                EXPECT_EQ(c.x1, 192 + 510);
                found = true;
            }
        EXPECT_TRUE(found);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The exact angle: sin phi = beta makes the perpendicular readings the
// coordinates of the Lorentz transformation.

TEST(ExactAngle, PerpendicularReadingsAreTheLorentzCoordinates)
{
    const Point events[] = {{222, 128}, {330, 85}, {385, 128}, {205, 128}, {293, 256}, {256, 113},
                             {341, 146}, {60, 300}, {400, 20}, {17, 3}};
    Diagram d(Size(1024, 709));
    d.SetExactAngle(true);
    d.SetTopic(Topic::SpaceTime);
    const SceneState& s = d.Scene();
    int checked = 0;
    for (int percent = 0; percent <= 99; ++percent) {
        d.SetSpeed(percent);
        const long double beta = d.Scene().Beta();
        const long double gamma = 1.0L / std::sqrt(1.0L - beta * beta);
        for (Point e : events) {
            DisplayList list;
            d.WindowCanvas().SetDisplayList(&list);
            DrawEvent(d.Scene(), {d.WindowCanvas(), d.Client(), Texts{&Tables(), slot::English}}, d.Panel(), e.x(),
                      e.y(), 0, '1', false);
            d.WindowCanvas().SetDisplayList(nullptr);
            // The event's perpendicular onto the tilted axis: the aqua line
            // that leaves E.
            const Point E = s.Screen().At(e.x(), e.y());
            const auto perpendicular = std::find_if(list.begin(), list.end(), [&](const DisplayOp& op) {
                return op.kind == DisplayOp::Kind::Line && op.pen == cl::Aqua && Point(op.x1, op.y1) == E;
            });
            ASSERT_NE(perpendicular, list.end()) << percent;
            const QPointF Q(perpendicular->x2 - s.originX, s.originY - perpendicular->y2);
            const long double drawnCt = std::hypot(Q.x(), Q.y());
            const long double drawnXPrime = std::hypot(e.x() - Q.x(), e.y() - Q.y());
            EXPECT_NEAR(static_cast<double>(drawnCt), static_cast<double>(beta * e.x() + e.y() / gamma), 1.0)
                << percent << "% at " << e.x() << "," << e.y();
            EXPECT_NEAR(static_cast<double>(drawnXPrime), std::fabs(static_cast<double>(e.x() / gamma - beta * e.y())), 1.0)
                << percent << "% at " << e.x() << "," << e.y();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 1000);
}

TEST(ExactAngle, SidePanelOrdersTheEventsAsTheLorentzTransformationDoes)
{
    // For every relation the side panel states between two coordinates, the
    // order it shows is the order of the transformed coordinates, unless the
    // two lie within a pixel of each other (then either reading is fair).
    const auto order = [](long double a, long double b) { return a < b ? '<' : a > b ? '>' : '='; };
    int compared = 0, tooClose = 0;
    for (int width : {1024, 1920}) {
        Client client(width, width * 709 / 1024);
        client.diagram.SetExactAngle(true);
        for (int percent = 0; percent <= 99; ++percent) {
            const long double beta = BetaFromPercent(static_cast<std::int16_t>(percent));
            const long double gamma = 1.0L / std::sqrt(1.0L - beta * beta);
            const auto ct = [&](int k) { return beta * client.scene.eventX[k] + client.scene.eventY[k] / gamma; };
            const auto xPrime = [&](int k) { return client.scene.eventX[k] / gamma - beta * client.scene.eventY[k]; };
            // (topic, label index, the two coordinates, where the relation
            // sign stands in the caption)
            struct Relation {
                int topic;
                int label;
                std::function<long double(int)> coordinate;
                int first, second;
                int signAt;
            };
            const Relation relations[] = {
                {4, 2, ct, 1, 2, 4},    // "ct2 < ct1 < ct3" / "ct1 < ct2 < ct3" / "ct1 = ct2 < ct3"
                {5, 0, xPrime, 1, 2, 4}, // "x'1 < x'2"
                {6, 0, xPrime, 1, 2, 4}, // "x'1 > x'2"
                {7, 2, ct, 1, 2, 5},    // "ct'1 < ctx'2": compares the times in K
                {7, 3, ct, 1, 2, 4},    // "ct1 < ct2"
                {8, 3, ct, 1, 2, 4},    // "ct1 < ct2"
            };
            for (const Relation& r : relations) {
                client.Show(r.topic, percent);
                const long double a = r.coordinate(r.first), b = r.coordinate(r.second);
                if (std::fabs(a - b) < 1) {
                    ++tooClose;
                    std::printf("  within a pixel: topic %d at %d%%, width %d\n", r.topic, percent, width);
                    continue;
                }
                const std::string caption = orv::Utf16To8(client.panel.label[r.label].text);
                char shown = caption.at(static_cast<std::size_t>(r.signAt));
                if (r.topic == 4) {
                    // The caption lists the events in their order in K.
                    const bool oneFirst = caption.rfind("ct1", 0) == 0;
                    shown = caption.find(" = ") == 3 ? '=' : oneFirst ? '<' : '>';
                }
                EXPECT_EQ(shown, order(a, b)) << "topic " << r.topic << " at " << percent << "% width " << width << ": "
                                              << caption;
                ++compared;
            }
            // The fifth lines compare two differences, one in each frame, and
            // say it with one of three rows: less, equal, greater.
            struct Comparison {
                int topic;
                std::function<long double()> inK, inKPrime;
                int less, equal, greater;
            };
            const auto y = [&](int k) { return static_cast<long double>(client.scene.eventY[k]); };
            const auto x = [&](int k) { return static_cast<long double>(client.scene.eventX[k]); };
            const Comparison comparisons[] = {
                // time dilation in K: ct2 - ct1 against ct'2 - ct'1
                {5, [&] { return ct(2) - ct(1); }, [&] { return y(2) - y(1); }, row::ProperLess, row::ProperEqual,
                 row::ProperGreater},
                // length contraction 1: x1 - x2 against x'1 - x'2
                {7, [&] { return x(1) - x(2); }, [&] { return xPrime(1) - xPrime(2); }, row::LengthLess,
                 row::LengthEqual, row::LengthGreater},
            };
            for (const Comparison& c : comparisons) {
                client.Show(c.topic, percent);
                const long double a = c.inK(), b = c.inKPrime();
                if (std::fabs(a - b) < 1) {
                    ++tooClose;
                    continue;
                }
                const int expected = a < b ? c.less : a > b ? c.greater : c.equal;
                EXPECT_EQ(client.panel.label[4].text, Tables().Ui(expected, slot::English))
                    << "topic " << c.topic << " at " << percent << "% width " << width;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 700);
    std::printf("exact angle: %d relations compared, %d within a pixel\n", compared, tooClose);
}

TEST(ExactAngle, TheDefaultPictureStaysAndTheGalileanDiagramKeepsItsTilt)
{
    Client tan, exact;
    exact.diagram.SetExactAngle(true);
    tan.Show(0, 60);
    exact.Show(0, 60);
    EXPECT_EQ(tan.surface, exact.surface); // tan phi = v/c is exact for Galileo
    tan.Show(3, 60);
    exact.Show(3, 60);
    EXPECT_NE(tan.surface, exact.surface);
    const Tilt& t = tan.scene.DrawnTilt();
    const Tilt& e = exact.scene.DrawnTilt();
    EXPECT_FLOAT_EQ(e.sinPhi, BetaFromPercent(60));
    EXPECT_FLOAT_EQ(e.cosPhi, 0.8f);
    EXPECT_NEAR(std::atan2(t.sinPhi, t.cosPhi) * 180 / 3.14159265, 31.0, 0.05);
    EXPECT_NEAR(std::atan2(e.sinPhi, e.cosPhi) * 180 / 3.14159265, 36.87, 0.05);
}

TEST(ExactAngle, TheDefaultTiltKeepsItsFixedRelations)
{
    // Where the exact picture reads a relation off the drawing, the default
    // picture keeps the text it has always written.
    const struct {
        int topic, percent, label;
        std::u16string text;
    } cases[] = {
        {5, 96, 4, Tables().Ui(row::ProperGreater, slot::English)},
        {6, 60, 0, u"x'1 = x'2"},
        {7, 70, 3, u"ct1 < ct2"},
        {7, 90, 4, Tables().Ui(row::LengthLess, slot::English)},
    };
    for (const auto& c : cases) {
        Client tan, exact;
        exact.diagram.SetExactAngle(true);
        tan.Show(c.topic, c.percent);
        exact.Show(c.topic, c.percent);
        EXPECT_EQ(tan.panel.label[c.label].text, c.text) << c.topic;
        EXPECT_NE(exact.panel.label[c.label].text, c.text) << c.topic; // contradicted by the exact picture there
    }
}

// With the exact tilt at high speeds a line parallel to the tilted axis meets
// the horizontal axis far left of the window: it ends at the diagram's left
// edge, and the outline the background has in column 0 stays whole, in the
// pixels and in the display list the scaled window and the exports replay.
TEST(ExactAngle, LinesParallelToTheAxisEndAtTheDiagramsLeftEdge)
{
    for (int topic : {5, 6}) {
        for (int speed = 80; speed <= 99; ++speed) {
            SCOPED_TRACE(testing::Message() << "topic " << topic << " at " << speed << " %");
            Diagram diagram;
            diagram.SetRecording(true);
            diagram.SetExactAngle(true);
            diagram.Start(Size(1024, 709));
            diagram.Show(TopicAt(topic), speed, Texts{&Tables(), slot::English});
            const Image& surface = diagram.Surface();
            for (int y = 1; y < surface.height() - 1; ++y)
                ASSERT_EQ(surface.pixel(0, y) | 0xFF000000, cl::White) << "column 0, row " << y;
            for (const DisplayOp& op : diagram.Drawing()) {
                if (op.kind != DisplayOp::Kind::Line || op.clip)
                    continue;
                ASSERT_GE(std::min(op.x1, op.x2), 1) << op.x1 << "," << op.y1 << " to " << op.x2 << "," << op.y2;
            }
        }
    }
}
