// With many strokes kept still, the pipeline records groups of them again as one run and compares
// and replays each run as one: after each kind of change inside or between runs, its frames are
// byte for byte the frames a new pipeline draws of the same scene from scratch, and once the runs
// have formed again a frame that changes nothing draws nothing.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/render.h"
#include "render_fixture.h"

namespace {

using namespace engine;

constexpr int kWidth = 80, kHeight = 96;
// Enough strokes for several runs, each stroke with an order of its own, as a drawing has them.
constexpr int kLines = 110;

struct Scene {
    std::vector<LineRenderer*> lines;
    Camera* camera = nullptr;
};

struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
};

class KeptRunsTest : public render_testing::KeptFramesTest<Change> {
protected:
    void SetUp() override {
        Start(kWidth, kHeight, 4);
        scene_.camera = camera_;
        scene_.camera->cullingMask = ~(1 << 3);
        // Under it, one that only clears the whole target, so a smaller viewport leaves no pixels
        // from before.
        auto* backdropObject = GameObject::Create("Backdrop");
        backdropObject->transform()->SetPosition({0, 0, -10});
        auto* backdrop = backdropObject->AddComponent<Camera>();
        backdrop->depth = -1;
        backdrop->cullingMask = 0;
        backdrop->backgroundColor = Color(0.9f, 0.8f, 0.1f, 1);

        std::mt19937 random(13);
        std::uniform_real_distribution<float> start(-2, 2), step(-0.6f, 0.6f), unit(0, 1);
        for (int i = 0; i < kLines; ++i) {
            auto* line = GameObject::Create("Line " + std::to_string(i))->AddComponent<LineRenderer>();
            std::vector<Vector3> points{{start(random), start(random), 0}};
            for (int p = 1; p < 6; ++p)
                points.push_back(points.back() + Vector3(step(random), step(random), 0));
            line->SetPositions(points);
            line->startWidth = line->endWidth = 0.3f + 0.3f * unit(random);
            line->numCapVertices = line->numCornerVertices = 4;
            const Color color(unit(random), unit(random), unit(random), 0.6f + 0.4f * unit(random));
            line->SetColors(color, color);
            line->sortingOrder = i;
            scene_.lines.push_back(line);
        }
        // Two crossing strokes side by side in one run, and one off the view.
        scene_.lines[40]->SetPositions({{-3, -3, 0}, {3, 3, 0}});
        scene_.lines[40]->SetColors(Color::red(), Color::red());
        scene_.lines[41]->SetPositions({{-3, 3, 0}, {3, -3, 0}});
        scene_.lines[41]->SetColors(Color::blue(), Color::blue());
        scene_.lines[75]->SetPositions({{20, 20, 0}, {21, 20, 0}});
        // And one the camera does not show.
        scene_.lines[60]->SetPositions({{-3, -1, 0}, {3, 1, 0}});
        scene_.lines[60]->gameObject()->layer = 3;
    }

    Scene scene_;
};

TEST_P(KeptRunsTest, FramesAfterTheChangeAreTheFramesDrawnFromScratch) {
    // The first frame draws each stroke, the second records each again and keeps the runs, the
    // third records the runs, the fourth finds them the same runs as in the third.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(MatchesFresh()) << "before the change, frame " << i;
    GetParam().apply(scene_);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(MatchesFresh()) << GetParam().name << ", frame " << i;
}

TEST_P(KeptRunsTest, OnceTheRunsFormAgainAStillFrameDrawsNothing) {
    for (int i = 0; i < 4; ++i) pipeline().Render(*target_);
    ASSERT_TRUE(pipeline().lastRedrawn().empty());
    GetParam().apply(scene_);
    for (int i = 0; i < 3; ++i) pipeline().Render(*target_);
    EXPECT_TRUE(pipeline().lastRedrawn().empty()) << GetParam().name;
    EXPECT_TRUE(MatchesFresh()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    EachKindOfChange, KeptRunsTest,
    ::testing::Values(
        Change{"two orders swapped inside a run",
               [](Scene& s) {
                   s.lines[40]->sortingOrder = 41;
                   s.lines[41]->sortingOrder = 40;
               }},
        Change{"order moved into a later run", [](Scene& s) { s.lines[41]->sortingOrder = 100; }},
        Change{"order moved to the first run", [](Scene& s) { s.lines[40]->sortingOrder = -1; }},
        Change{"colour in the middle of a run",
               [](Scene& s) { s.lines[45]->SetColors(Color::green(), Color::green()); }},
        Change{"points in the middle of a run",
               [](Scene& s) {
                   s.lines[40]->SetPosition(1, {2, -3, 0});
               }},
        Change{"width of the last stroke", [](Scene& s) { s.lines[kLines - 1]->widthMultiplier = 3; }},
        Change{"culled in the middle of a run",
               [](Scene& s) {
                   s.lines[40]->SetPositions({{30, 30, 0}, {31, 30, 0}});
               }},
        Change{"back in view in the middle of a run",
               [](Scene& s) {
                   s.lines[75]->SetPositions({{-3, 0, 0}, {3, 0.5f, 0}});
               }},
        Change{"hidden by its layer in the middle of a run",
               [](Scene& s) { s.lines[41]->gameObject()->layer = 3; }},
        Change{"shown by its layer in the middle of a run",
               [](Scene& s) { s.lines[60]->gameObject()->layer = 0; }},
        Change{"inactive in the middle of a run",
               [](Scene& s) { s.lines[40]->gameObject()->SetActive(false); }},
        Change{"material colour of one stroke",
               [](Scene& s) { s.lines[41]->material()->color = Color(1, 1, 1, 0.3f); }},
        Change{"camera viewport", [](Scene& s) { s.camera->viewportRect = Rect(0.1f, 0.2f, 0.7f, 0.6f); }},
        Change{"camera moved",
               [](Scene& s) {
                   s.camera->transform()->SetPosition({0.4f, -0.3f, -10});
               }}),
    [](const ::testing::TestParamInfo<Change>& change) {
        return render_testing::CaseName(change.param.name);
    });

}  // namespace
