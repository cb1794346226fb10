// The light-front animation of the postulates topic: how long it runs, where
// its moving parts are, and that a frame depends only on its step number.
#include "core/arith.h"
#include "core/diagram.h"
#include "core/lang/texts.h"

#include "tests/ops.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace orv;

const LanguageTables& Tables()
{
    static const LanguageTables tables;
    return tables;
}

// A maximised client area showing the postulates topic.
struct Client {
    orv::Diagram diagram;
    const Image& surface;
    Canvas& window;
    SceneState& scene;
    SidePanel& panel;

    explicit Client(int w = 1024, int h = 709)
        : diagram(Size(w, h)), surface(diagram.Surface()), window(diagram.WindowCanvas()),
          scene(diagram.Scene()), panel(diagram.Panel())
    {
        diagram.SetTopic(Topic::Postulates);
        EXPECT_TRUE(Redraw());
    }
    bool Redraw() { return diagram.Redraw(Texts{&Tables(), slot::English}); }
    bool Step() { return diagram.Step(); }

    // Draws frame n from wherever the animation stands, recording the
    // window canvas's calls for the last one.
    std::vector<std::string> StepTo(int n)
    {
        DisplayList calls;
        while (scene.frameCount < n)
            EXPECT_TRUE(Step());
        window.SetDisplayList(&calls);
        EXPECT_TRUE(Step());
        window.SetDisplayList(nullptr);
        return test::Describe(calls);
    }
    // The part of the window that the frames are drawn in: the axes bitmap's.
    Image Diagram() const { return surface.copy(0, 0, scene.axesBitmap.width(), scene.axesBitmap.height()); }
};

// Frame n alone on the bare axes, as a fresh animation draws it.
Image FreshFrame(int n)
{
    Client fresh;
    fresh.scene.frameCount = n;
    EXPECT_TRUE(fresh.Step());
    return fresh.Diagram();
}

std::string Call(const std::string& verb, std::initializer_list<int> n, const std::string& text = {})
{
    std::string line = verb;
    for (int v : n)
        line += " " + std::to_string(v);
    return text.empty() ? line : line + " " + text;
}

using test::Has;

TEST(Animation, DrawsFramesUntilTheLimitThenStops)
{
    Client client; // width 1024: the limit is 256 cos(pi/6) = 221.70
    ASSERT_EQ(client.scene.frameCount, 0);
    int frames = 0;
    while (frames < 1000 && client.Step())
        ++frames;
    EXPECT_EQ(frames, 222);
    EXPECT_EQ(client.scene.frameCount, 222);

    // Past the limit a step draws nothing and leaves the count alone.
    const Image window = client.surface; // a copy: a later write to the surface leaves it alone
    DisplayList windowCalls;
    client.window.SetDisplayList(&windowCalls);
    EXPECT_FALSE(client.Step());
    EXPECT_FALSE(client.Step());
    EXPECT_TRUE(windowCalls.empty());
    EXPECT_EQ(client.scene.frameCount, 222);
    EXPECT_EQ(client.surface, window);
}

TEST(Animation, PlacesTheMovingParts)
{
    Client client;
    const int oX = client.scene.originX, oY = client.scene.originY; // 102, 472
    const int th = client.window.TextHeight(u"E");
    const int aaa = client.window.TextWidth(u"aaa");
    const int o = client.window.TextWidth(u"O");

    const std::vector<std::string> at100 = client.StepTo(100);
    for (const std::string& line : {
             Call("Text", {oX + 173, oY - 100 - th}, "E"),
             Call("Line", {oX, oY, oX + 173, oY - 100}),             // the radius O-E
             Call("Line", {oX + 173, oY - 100, oX + 100, oY}),       // on to O'
             Call("Text", {oX + 100 - o, oY + 1}, "O'"),
             Call("Text", {oX + 87 - aaa, oY - 50 - th}, "r = ct"),
             Call("Text", {oX + 50, oY + 16}, "vt'"),
             Call("Text", {oX + 137, oY + 16}, "x'"),
             Call("Line", {oX + 100, oY, oX + 100, 709 / 6}),         // the K' axis
             Call("Arc", {oX - 200, oY - 200, oX + 200, oY + 200, oX - 200, oY - 200, oX - 200, oY - 200}),
         })
        EXPECT_TRUE(Has(at100, line)) << line;

    const std::vector<std::string> last = client.StepTo(221);
    EXPECT_TRUE(Has(last, Call("Text", {oX + 383, oY - 221 - th}, "E")));
    EXPECT_TRUE(Has(last, Call("Arc", {oX - 442, oY - 442, oX + 442, oY + 442, oX - 442, oY - 442, oX - 442, oY - 442})));
    // The window shows the whole frame, as the bare axes with only this
    // frame drawn on them; front in yellow.
    EXPECT_EQ(client.Diagram(), FreshFrame(221));
    EXPECT_EQ(client.surface.pixel(oX, oY - 442), cl::Yellow); // the top of the front
}

TEST(Animation, FrameZeroHasEveryLengthZero)
{
    Client client;
    const int oX = client.scene.originX, oY = client.scene.originY;
    const std::vector<std::string> calls = client.StepTo(0);
    EXPECT_EQ(client.scene.frameCount, 1);
    EXPECT_TRUE(Has(calls, Call("Arc", {oX, oY, oX, oY, oX, oY, oX, oY})));
    EXPECT_TRUE(Has(calls, Call("Polygon", {oX, oY + 15, oX - 5, oY + 17, oX - 5, oY + 13})));
    EXPECT_EQ(client.Diagram(), FreshFrame(0));
}

TEST(Animation, AFrameDependsOnlyOnItsStep)
{
    Client continuous;
    continuous.StepTo(60);

    // Paused after frame 40, resumed later: the next frame is frame 41.
    Client paused;
    paused.StepTo(40);
    const Image frame40 = paused.Diagram();
    paused.StepTo(41);
    EXPECT_NE(paused.Diagram(), frame40);
    paused.StepTo(60);
    EXPECT_EQ(paused.Diagram(), continuous.Diagram());

    // A fresh start straight at step 60, at another speed, draws the same.
    Client fresh;
    fresh.scene.motion = Motion::AtPercent(99);
    fresh.scene.frameCount = 60;
    EXPECT_TRUE(fresh.Step());
    EXPECT_EQ(fresh.Diagram(), continuous.Diagram());

    // A redraw of the topic starts again from frame 0.
    EXPECT_TRUE(continuous.Redraw());
    EXPECT_EQ(continuous.scene.frameCount, 0);
}

} // namespace

TEST(Animation, CopyingBackOnlyWhatTheLastFrameDrewGivesTheWholeFrame)
{
    // One animation restores only what its previous frame drew; the other
    // starts every frame from a full copy of the axes. They must agree on
    // every frame, up to the limit.
    Client partial;
    Client full;
    int frames = 0;
    while (true) {
        full.scene.windowHolds = SceneState::kHoldsNothing; // the next frame copies the whole bitmap
        const bool a = partial.Step();
        const bool b = full.Step();
        ASSERT_EQ(a, b);
        if (!a)
            break;
        ASSERT_EQ(partial.surface, full.surface) << "frame " << frames;
        ++frames;
    }
    EXPECT_EQ(frames, 222);
}

// The frames were first drawn in a buffer the size of the axes bitmap, two
// thirds of the client wide: in a narrow window the arrow of v and the
// labels beside it reach past it, and must not be drawn there.
TEST(Animation, AFrameKeepsToTheAxesBitmapInANarrowWindow)
{
    for (const auto& [w, h] : {std::pair{40, 300}, std::pair{60, 80}, std::pair{85, 100}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Client client(w, h);
        const int bw = client.scene.axesBitmap.width();
        const Image beside = client.surface.copy(bw, 0, w - bw, h);
        int frames = 0;
        while (client.Step()) {
            ++frames;
            ASSERT_EQ(client.surface.copy(bw, 0, w - bw, h), beside) << "frame " << frames - 1;
        }
        EXPECT_GT(frames, 5);
    }
}
