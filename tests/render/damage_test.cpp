// Frames drawn only where something changed come out pixel for pixel as the same frames drawn
// from scratch, through long random runs of changes; and a frame that changes nothing draws
// nothing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "desktop/render/sdl_draw_target.h"
#include "engine/render/render_pipeline.h"
#include "engine/ui/ui_draw_pass.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "render_fixture.h"
#include "support/test_world.h"

namespace {

using namespace engine;

// With the camera's half height of 4, the view is 8 units high and 6 wide, which makes 16 pixels
// to a unit.
constexpr int kWidth = 96, kHeight = 128;

// Holds one world drawn by two pipelines into two targets of the same size. The tracked target
// keeps its pixels from frame to frame, so a change the tracking misses stays there as a stale
// patch that the whole frame does not have.
class DamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop::InstallDefaultFont();
        world_.LoadEmpty();
        tracked_ = desktop::SdlDrawTarget::CreateOffscreen(kWidth, kHeight);
        whole_ = desktop::SdlDrawTarget::CreateOffscreen(kWidth, kHeight);
        // A second pipeline of the same world draws every frame from scratch, UI included.
        reference_ = std::make_unique<RenderPipeline>(world_.world());
        // With tracking left on here, both frames would be drawn in part, and the same missed
        // change could go unseen in both.
        reference_->SetDamageTracking(false);
        reference_->AddOverlayPass(UiDrawPass::kOverlayOrder,
                                   [](DrawTarget& target) { DrawCanvases(target); });
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera_ = cameraObject->AddComponent<Camera>();
        camera_->orthographicSize = 4;
        camera_->backgroundColor = Color(0.2f, 0.3f, 0.4f, 1);
        // One of the two check colours has alpha 0.6, so what lies beneath a sprite shows through.
        // A part redrawn over its old pixels, without starting again from the background, would
        // come out too strong.
        texture_ = std::make_shared<Texture>(4, 4, "checks");
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x)
                texture_->SetPixel(x, y, (x + y) % 2 ? Color(1, 0.8f, 0.1f, 1) : Color(0.1f, 0.5f, 1, 0.6f));
        }
        texture_->Apply();
    }

    // The world's own pipeline, whose lastRedrawn() the tests read. Its tracking is left as it
    // comes, unlike that of reference_.
    RenderPipeline& pipeline() { return world_.world().Extension<RenderPipeline>(); }

    // Both frames, compared pixel for pixel.
    ::testing::AssertionResult FramesMatch() {
        // Nothing steps the world between the two renders, so both see the same state. Each call
        // also uses up one frame of the tracked pipeline: afterwards lastRedrawn() tells of this
        // frame, and the next call starts from it.
        pipeline().Render(*tracked_);
        reference_->Render(*whole_);
        return render_testing::SameFrames(*tracked_->Capture(), "drawn in part", *whole_->Capture(), "whole");
    }

    // Starts within 2.5 of the middle across and 3.25 up or down, then moves at most 0.4 on each
    // axis per point, so a long walk tends to cross itself. There is one point even when fewer are
    // asked for.
    std::vector<Vector3> Walk(std::mt19937& random, int points) {
        std::uniform_real_distribution<float> start(-2.5f, 2.5f), step(-0.4f, 0.4f);
        std::vector<Vector3> walk{{start(random), start(random) * 1.3f, 0}};
        for (int i = 1; i < points; ++i) walk.push_back(walk.back() + Vector3(step(random), step(random), 0));
        return walk;
    }

    // Declared first so that it is destroyed last: reference_ is built on this world and has to go
    // before it.
    testing_world::TestWorld world_;
    std::unique_ptr<desktop::SdlDrawTarget> tracked_, whole_;
    std::unique_ptr<RenderPipeline> reference_;
    Camera* camera_ = nullptr;
    std::shared_ptr<Texture> texture_;
};

// The seed is fixed, so a failure comes back at the same step with the same standard library.
// Another library's distributions may turn the same seed into other changes.
TEST_F(DamageTest, RandomChangesDrawnInPartMatchFramesDrawnWhole) {
    std::mt19937 random(5);
    const auto chance = [&](float p) { return std::uniform_real_distribution<float>(0, 1)(random) < p; };
    // Gives an index from 0 to n - 1. n must not be 0, as n - 1 would wrap round to the largest
    // size; the lists drawn from below keep at least one entry for this reason.
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    std::uniform_real_distribution<float> place(-3, 3), unit(0, 1);

    std::vector<SpriteRenderer*> sprites;
    std::vector<LineRenderer*> lines;
    // Orders run from 0 to 3 and lines share them, so the twelve renderers made at the start must
    // have ties. Both pipelines have to settle a tie the same way.
    const auto addSprite = [&] {
        auto* object = GameObject::Create("Sprite");
        object->transform()->SetPosition({place(random), place(random), 0});
        object->transform()->SetRotation(Quaternion::Euler(0, 0, unit(random) * 360));
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Create(texture_, 2 + unit(random) * 4);
        sprite->color = Color(unit(random), unit(random), unit(random), 0.4f + 0.6f * unit(random));
        sprite->sortingOrder = static_cast<int>(pick(4));
        sprites.push_back(sprite);
    };
    // Makes 2 to 13 points. Width and colour are each kept constant about half the time,
    // independently, so roughly a quarter of the lines have one width and one colour and the rest
    // vary along their length.
    const auto addLine = [&] {
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetPositions(Walk(random, 2 + static_cast<int>(pick(12))));
        line->startWidth = 0.1f + unit(random) * 0.5f;
        line->endWidth = chance(0.5f) ? line->startWidth : 0.1f + unit(random) * 0.5f;
        line->numCapVertices = chance(0.7f) ? 4 : 0;
        line->numCornerVertices = chance(0.7f) ? 4 : 0;
        const Color a(unit(random), unit(random), unit(random), 0.3f + 0.7f * unit(random));
        line->SetColors(a, chance(0.5f) ? a : Color(unit(random), unit(random), unit(random), 1));
        line->sortingOrder = static_cast<int>(pick(4));
        lines.push_back(line);
    };
    for (int i = 0; i < 6; ++i) addSprite();
    for (int i = 0; i < 6; ++i) addLine();

    // The panel's alpha of 0.7 lets the scene show through, so a change beneath it needs the
    // canvas drawn again there as well.
    auto* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* panel = GameObject::CreateUI("Panel", canvasObject->transform());
    panel->transform()->asRect()->sizeDelta = {300, 200};
    panel->AddComponent<Image>()->color = Color(1, 1, 1, 0.7f);
    auto* label = GameObject::CreateUI("Label", panel->transform());
    label->transform()->asRect()->sizeDelta = {280, 80};
    auto* text = label->AddComponent<Text>();
    text->text = "Aa";
    text->fontSize = 60;
    text->color = Color::black();

    ASSERT_TRUE(FramesMatch());
    // Changes pile up on one world, with a frame compared after each, so later steps start from
    // pixels that many partial frames have built up.
    for (int step = 0; step < 300; ++step) {
        // Picks 0 to 10. A 2 or 3 that finds just one sprite or line left fails its condition and
        // falls to the last branch, which switches the canvas as 10 does.
        const std::size_t what = pick(11);
        if (what == 0) {
            addSprite();
        } else if (what == 1) {
            addLine();
        } else if (what == 2 && sprites.size() > 1) {
            const std::size_t i = pick(sprites.size());
            Object::Destroy(sprites[i]->gameObject());
            // The pointer leaves the list before the world steps, so no later change can pick the
            // destroyed sprite.
            sprites.erase(sprites.begin() + static_cast<std::ptrdiff_t>(i));
            world_.Step();
        } else if (what == 3 && lines.size() > 1) {
            const std::size_t i = pick(lines.size());
            Object::Destroy(lines[i]->gameObject());
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            world_.Step();
        } else if (what == 4) {
            sprites[pick(sprites.size())]->transform()->SetPosition({place(random), place(random), 0});
        } else if (what == 5) {
            sprites[pick(sprites.size())]->color =
                Color(unit(random), unit(random), unit(random), unit(random));
        } else if (what == 6) {
            // Drawing on: the newest line grows by a point, or one point moves.
            LineRenderer* line = lines[pick(lines.size())];
            if (chance(0.7f)) {
                // The count has to grow first so that the last index exists. The new point is then
                // set from the one before it, at most 3 / 6 = 0.5 away on each axis.
                line->SetPositionCount(line->positionCount() + 1);
                line->SetPosition(line->positionCount() - 1,
                                  line->GetPosition(line->positionCount() - 2) +
                                      Vector3(place(random) / 6, place(random) / 6, 0));
            } else {
                // The point may jump right across the view, so both the place its segments left
                // and the place they reach need drawing.
                line->SetPosition(static_cast<int>(pick(static_cast<std::size_t>(line->positionCount()))),
                                  {place(random), place(random), 0});
            }
        } else if (what == 7) {
            LineRenderer* line = lines[pick(lines.size())];
            // The end colour stays, so a line of one colour usually becomes one whose colour
            // changes along it.
            line->SetColors(Color(unit(random), unit(random), unit(random), 1), line->endColor());
        } else if (what == 8) {
            // Moves the view by up to 0.75 units, 12 pixels at the starting size, which shifts
            // every sprite and line without touching any of them. The half height, when changed,
            // falls between 3 and 5.
            camera_->transform()->SetPosition({place(random) / 4, place(random) / 4, -10});
            if (chance(0.5f)) camera_->orthographicSize = 3 + unit(random) * 2;
        } else if (what == 9) {
            // The order picked may be the one already held, in which case the frame has nothing
            // new to show.
            if (chance(0.5f))
                sprites[pick(sprites.size())]->sortingOrder = static_cast<int>(pick(4));
            else
                lines[pick(lines.size())]->sortingOrder = static_cast<int>(pick(4));
        } else {
            canvasObject->SetActive(!canvasObject->activeSelf());
        }
        // Stops at the first mismatch, because later partial frames would build on the wrong
        // pixels. The message gives the step and the kind of change.
        ASSERT_TRUE(FramesMatch()) << "after step " << step << " (change " << what << ")";
    }
}

TEST_F(DamageTest, AFrameWithNothingChangedDrawsNothing) {
    std::mt19937 random(3);
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions(Walk(random, 10));
    line->startWidth = line->endWidth = 0.3f;
    pipeline().Render(*tracked_);
    // The first frame has to draw the line; the expectation below concerns this second one alone.
    pipeline().Render(*tracked_);
    EXPECT_TRUE(pipeline().lastRedrawn().empty());
}

TEST_F(DamageTest, GrowingALineDrawsOnlyAroundItsNewEnd) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    std::vector<Vector3> points;
    // A wave of 40 points from x -3 to 2.85, spanning nearly the whole view, so redrawing the
    // line's full box would far exceed the limit below.
    for (int i = 0; i < 40; ++i) points.emplace_back(-3 + 0.15f * i, std::sin(i * 0.3f) * 3, 0);
    line->SetPositions(points);
    line->startWidth = line->endWidth = 0.2f;
    line->numCapVertices = line->numCornerVertices = 4;
    pipeline().Render(*tracked_);
    line->SetPositionCount(41);
    line->SetPosition(40, points.back() + Vector3(0.1f, 0, 0));
    ASSERT_TRUE(FramesMatch());
    int area = 0;
    for (const PixelBox& box : pipeline().lastRedrawn()) area += (box.x1 - box.x0) * (box.y1 - box.y0);
    EXPECT_GT(area, 0);
    // The limit is 2048 pixels of the frame's 96 * 128 = 12288, a sixth. The new segment is 0.1
    // units long and 0.2 wide, under 2 by 4 pixels before its caps. Overlapping boxes would count
    // twice in the sum.
    EXPECT_LE(area, 2 * 32 * 32);
}

TEST_F(DamageTest, DrawingIntoTheTargetBetweenFramesMakesTheNextFrameWhole) {
    pipeline().Render(*tracked_);
    // Changes the target's pixels without the pipeline's part. Nothing in the world has changed,
    // so trusting the last frame would leave the red in place.
    tracked_->Clear(Color::red());
    ASSERT_TRUE(FramesMatch());
    // There must be exactly one box before the next line reads the first.
    ASSERT_EQ(pipeline().lastRedrawn().size(), 1u);
    EXPECT_EQ(pipeline().lastRedrawn()[0].x1 - pipeline().lastRedrawn()[0].x0, kWidth);
}

constexpr int kSkipped = 5;  // a layer the camera of StillFramesTest does not draw

// Changes after a run of frames in which nothing changed, when the pipeline records its lines
// again unlooked-at: each is drawn in part as the frame drawn whole.
struct StillChange {
    const char* name;
    std::function<void(std::vector<LineRenderer*>&, testing_world::TestWorld&)> apply;
    // A second change, after a frame of the first.
    std::function<void(std::vector<LineRenderer*>&)> then = nullptr;
};

class StillFramesTest : public DamageTest, public ::testing::WithParamInterface<StillChange> {
protected:
    // Lines across the middle, each over the one before, so any order change shows.
    void AddLines() {
        // Clears bit 5 alone, so layers other than 5 are drawn. The mask is set before the first
        // frame and does not count as a change later.
        camera_->cullingMask = ~(1 << kSkipped);
        for (int i = 0; i < 7; ++i) {
            auto* line = GameObject::Create("Line " + std::to_string(i))->AddComponent<LineRenderer>();
            // Runs from -2.4 for the first line through 0 for the fourth to 2.4 for the last. Each
            // line goes from y at the left to -y at the right, so they all cross near the middle.
            const float y = -2.4f + 0.8f * static_cast<float>(i);
            line->SetPositions({{-3, y, 0}, {0, -y * 0.5f, 0}, {3, -y, 0}});
            line->startWidth = line->endWidth = 0.6f;
            line->numCapVertices = line->numCornerVertices = 4;
            const Color c(static_cast<float>(i % 3) / 2, static_cast<float>(i % 2), static_cast<float>(i) / 6,
                          0.8f);
            line->SetColors(c, c);
            // Order equals index in lines_, which is what lets the cases below name a line by its
            // place in the stack.
            line->sortingOrder = i;
            lines_.push_back(line);
        }
    }
    std::vector<LineRenderer*> lines_;
};

TEST_P(StillFramesTest, AChangeAfterStillFramesIsDrawnAsTheWholeFrame) {
    AddLines();
    // The first of these frames draws the lines and the other three change nothing. The check that
    // follows makes sure the still state was reached, or the case would only test an ordinary
    // change.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(FramesMatch());
    ASSERT_TRUE(pipeline().lastRedrawn().empty());
    GetParam().apply(lines_, world_);
    ASSERT_TRUE(FramesMatch()) << GetParam().name;
    // The second change comes one frame after the first, before the pipeline has had a still frame
    // in between.
    if (GetParam().then) {
        GetParam().then(lines_);
        ASSERT_TRUE(FramesMatch()) << GetParam().name << ", then";
    }
    // These frames show that the change leaves nothing stale behind and that the pipeline settles
    // again, with the last one drawing nothing.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(FramesMatch()) << GetParam().name << ", still again";
    EXPECT_TRUE(pipeline().lastRedrawn().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachChange, StillFramesTest,
    ::testing::Values(
        StillChange{"recoloured",
                    [](auto& lines, auto&) { lines[3]->SetColors(Color::red(), Color::red()); }},
        StillChange{"point moved",
                    [](auto& lines, auto&) {
                        lines[2]->SetPosition(1, {0.5f, 1.5f, 0});
                    }},
        StillChange{"orders swapped",
                    [](auto& lines, auto&) {
                        lines[1]->sortingOrder = 5;
                        lines[5]->sortingOrder = 1;
                    }},
        StillChange{"brought to the top", [](auto& lines, auto&) { lines[0]->sortingOrder = 9; }},
        StillChange{"destroyed between two still ones",
                    [](auto& lines, testing_world::TestWorld& world) {
                        // The pointer stays in lines_ after this, so this case must have no second
                        // change that uses it.
                        Object::Destroy(lines[4]->gameObject());
                        world.Step();
                    }},
        StillChange{"added between two still ones",
                    [](auto&, auto&) {
                        auto* line = GameObject::Create("New")->AddComponent<LineRenderer>();
                        line->SetPositions({{-3, 3, 0}, {3, -3, 0}});
                        line->startWidth = line->endWidth = 0.5f;
                        line->SetColors(Color::white(), Color::white());
                        line->sortingOrder = 3;
                    }},
        StillChange{"disabled", [](auto& lines, auto&) { lines[6]->SetEnabled(false); }},
        StillChange{"skipped by the camera for a frame",
                    [](auto& lines, auto&) { lines[0]->gameObject()->layer = kSkipped; },
                    [](auto& lines) { lines[0]->gameObject()->layer = 0; }}),
    [](const ::testing::TestParamInfo<StillChange>& change) {
        // The names hold spaces, which googletest does not accept in a test name, so they go
        // through CaseName first.
        return render_testing::CaseName(change.param.name);
    });

}  // namespace
