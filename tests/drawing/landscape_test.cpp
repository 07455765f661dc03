// The drawing screen as the window changes shape: wider than 4:3 it takes its landscape layout
// (the picture large in the middle, the tools and colours in columns at the sides), and back,
// with the drawing, its zoom, its history and the chosen tool carried over each way.

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/camera_zoom.h"
#include "drawing/drawing_contents.h"
#include "drawing/game_manager.h"
#include "drawing/history.h"
#include "drawing/tool.h"
#include "drawing/tool_content.h"
#include "drawing_fixture.h"
#include "engine/ui/canvas_space.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/ui/button.h"
#include "sdk/ads/install_ads.h"

using namespace engine;
using namespace Quillon::Pictura::Logic;

namespace drawing_testing {
namespace {

struct Kept {
    int drawn, history;
    float zoom;
    std::string tool;
    bool undo;
};

class LandscapeTest : public DrawingTest {
protected:
    void SetUp() override {
        // As the app's start-up sets it: the portrait layout keeps its shape in any window.
        Screen::SetStageAspect(9.0f / 16.0f);
        OpenGame();
        Manager().NextShape();  // "Apple", with parts
        world.Step();
    }
    void TearDown() override { Screen::SetStageAspect(0); }
    int Drawn() const {
        int count = 0;
        for (const auto& child : Contents(1)->gameObject()->children())
            count += child->isMarkedForDestroy() ? 0 : 1;
        return count;
    }
    Kept Now() const {
        return {Drawn(), Contents(1)->GetComponent<History>()->GetPoolSize(),
                Manager().drawCamera->orthographicSize, Manager().currentTool->gameObject()->name,
                world.Find("UndoButton")->GetComponent<Button>()->interactable};
    }
    Rect Bounds(const std::string& name) const {
        GameObject* object = world.Find(name);
        if (!object) throw std::logic_error("no object named " + name);
        const auto bounds = ScreenBounds(*RootCanvasOf(object), *object->transform()->asRect());
        if (!bounds) throw std::logic_error("no screen bounds for " + name);
        return *bounds;
    }
    // A stroke with `tool` across the picture, then the camera zoomed to `size` and settled.
    Kept DrawAndZoom(const std::string& tool, float size) {
        Tap(tool);
        Drag(ScreenOfPart("Left"), ScreenOfPart("Right"));
        world.Step();
        CameraZoom::currentOrthographicSize = size;
        world.StepSeconds(3);
        return Now();
    }
    void Resize(int width, int height) {
        Screen::SetSize(width, height);
        world.Step(2);
    }
};

void ExpectKept(const Kept& before, const Kept& after) {
    EXPECT_EQ(after.drawn, before.drawn);
    EXPECT_EQ(after.history, before.history);
    EXPECT_FLOAT_EQ(after.zoom, before.zoom);
    EXPECT_EQ(after.tool, before.tool);
    EXPECT_EQ(after.undo, before.undo);
}

struct WideCase {
    const char* name;
    int width, height;
};

class LandscapeShapes : public LandscapeTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(LandscapeShapes, AWideWindowPutsThePictureLargeBetweenTheColumnsAndKeepsTheDrawing) {
    const Kept before = DrawAndZoom("Brush", 4.5f);
    ASSERT_EQ(before.drawn, 1);

    const auto [name, width, height] = GetParam();
    Resize(width, height);
    ExpectKept(before, Now());
    const Rect picture = Bounds("DrawCanvas");
    EXPECT_GE(picture.height, 0.6f * static_cast<float>(height)) << name;
    EXPECT_GE(picture.yMin(), 0) << name;
    EXPECT_LE(picture.yMax(), static_cast<float>(height)) << name;
    // The tools and the home button to its left, the colours and undo to its right.
    for (const char* left : {"Main", "Brush", "Hand"}) EXPECT_LT(Bounds(left).xMax(), picture.xMin()) << left;
    for (const char* right : {"UndoButton", "Red", "OpenCloseBrushSizeBanner"})
        EXPECT_GT(Bounds(right).xMin(), picture.xMax()) << right;

    // A stroke on the wide screen lands where it is drawn.
    Drag(ScreenOfPart("Left"), ScreenOfPart("Right"));
    world.Step();
    EXPECT_EQ(Drawn(), 2) << name;
    Tap("UndoButton");
    EXPECT_FALSE(Contents(1)->gameObject()->children().back()->activeSelf()) << name;
}

INSTANTIATE_TEST_SUITE_P(Windows, LandscapeShapes,
                         ::testing::Values(WideCase{"hd", 1280, 720}, WideCase{"full_hd", 1920, 1080},
                                           WideCase{"sixteen_by_ten", 1280, 800}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LandscapeTest, BackToPortraitEveryControlReturnsToItsPlace) {
    const std::vector<std::string> controls{"Main",
                                            "UndoButton",
                                            "OnZoomInPress",
                                            "Pencil",
                                            "Hand",
                                            "Red",
                                            "OpenCloseBrushSizeBanner",
                                            "PrintClickEvent",
                                            "DrawArea",
                                            "ShapeOrderTag",
                                            "DrawCanvas"};
    const Kept before = DrawAndZoom("Marker", 3.5f);
    std::vector<Rect> portrait;
    for (const auto& name : controls) portrait.push_back(Bounds(name));

    Resize(1920, 1080);
    EXPECT_FALSE(Bounds("Main") == portrait[0]);
    Resize(720, 1280);
    ExpectKept(before, Now());
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(Bounds(controls[i]), portrait[i]) << controls[i];
}

TEST_F(LandscapeTest, UpToFourByThreeTheScreenKeepsItsPortraitLayout) {
    const Rect portrait = Bounds("Main");
    Resize(1024, 768);
    const Rect stage = Screen::stageRect();
    // The same layout, scaled onto the stage the window leaves.
    const float scale = stage.width / 720;
    EXPECT_NEAR(Bounds("Main").x, stage.x + portrait.x * scale, 0.5f);
    EXPECT_NEAR(Bounds("Main").y, stage.y + portrait.y * scale, 0.5f);
}

// A full-screen ad over the wide drawing screen, shown by the ad network stand-in step by step.
class LandscapeAdTest : public LandscapeTest {
protected:
    static constexpr const char* kUnit = "0a1b2c3d4e5f6071";
    void SetUp() override {
        Settings::Reset();
        Settings::SetFromFile("ads.step_mode", "true");
        network = sdk::InstallAdStandIns(true);
        network->SetSdkKey("key");
        network->InitializeSdk();
        ASSERT_TRUE(network->CompleteInit());
        LandscapeTest::SetUp();
    }
    void TearDown() override {
        network.reset();
        Settings::Reset();
        LandscapeTest::TearDown();
    }
    void ShowAd() {
        network->LoadInterstitial(kUnit);
        ASSERT_TRUE(network->CompleteLoad(kUnit));
        network->ShowInterstitial(kUnit);
        world.Step();
        ASSERT_TRUE(network->IsShowing(kUnit));
    }
    std::string Colour() const { return Manager().currentToolContent->gameObject()->name; }
    void PressKey(KeyCode key) {
        InputFeed::KeyDown(key);
        world.Step();
        InputFeed::KeyUp(key);
        world.Step();
    }
    std::shared_ptr<sdk::LocalAdNetwork> network;
};

TEST_F(LandscapeAdTest, AFullScreenAdCoversTheWholeWideWindowAndTakesEveryPressBesideTheStage) {
    DrawAndZoom("Brush", 4.5f);
    Resize(1920, 1080);
    const Kept before = Now();
    ASSERT_TRUE(before.undo);
    const std::string colour = Colour();
    // Controls of both columns, outside the portrait stage, each of which a press would change.
    std::vector<Vector2> presses;
    for (const char* name : {"Marker", "Hand", "Blue", "OnZoomInPress", "OnZoomOutPress"}) {
        const Rect bounds = Bounds(name);
        ASSERT_TRUE(bounds.xMax() <= Screen::stageRect().xMin() ||
                    bounds.xMin() >= Screen::stageRect().xMax())
            << name << " lies on the stage";
        presses.push_back(bounds.center());
    }
    ShowAd();
    const Rect back = Bounds("AdBackground");
    EXPECT_NEAR(back.xMin(), 0, 0.01f);
    EXPECT_NEAR(back.yMin(), 0, 0.01f);
    EXPECT_NEAR(back.xMax(), 1920, 0.01f) << "the ad covers the window";
    EXPECT_NEAR(back.yMax(), 1080, 0.01f);
    const Rect card = Bounds("AdPanel/AdBackground/AdCard");
    EXPECT_TRUE(card.yMin() >= 0 && card.yMax() <= 1080) << "its card whole in the window";
    const Rect close = Bounds("CloseAd");
    EXPECT_GE(std::min(close.width, close.height), 120 * 1080.0f / 1280) << "a close control a child can hit";
    EXPECT_NEAR(close.xMax(), 1920, 30) << "in the window's corner";
    for (const Vector2 at : presses) Click(at);
    ExpectKept(before, Now());
    EXPECT_EQ(Colour(), colour);
    EXPECT_TRUE(network->IsShowing(kUnit));

    // Its close button ends it, and the drawing screen answers presses again.
    Tap("CloseAd");
    EXPECT_FALSE(network->IsShowing(kUnit));
    world.Step();
    ExpectKept(before, Now());
    Click(presses[0]);
    EXPECT_EQ(Now().tool, "Marker");
}

TEST_F(LandscapeAdTest, TheBackKeyClosesTheAdAndOnlyTheAd) {
    Resize(1920, 1080);
    ShowAd();
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(network->IsShowing(kUnit));
    world.StepSeconds(1);
    EXPECT_EQ(world.ActiveSceneName(), "Game") << "the key that closed the ad does not leave the drawing too";
    // With no ad up the same key goes back to the album.
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(world.StepUntilScene("Album", 3));
}

}  // namespace
}  // namespace drawing_testing
