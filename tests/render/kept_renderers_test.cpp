// The pipeline draws again only the renderers that changed since its last frame and records the
// others as they were: after each kind of change to one renderer of a drawn scene, its frame is
// byte for byte the frame a new pipeline draws of the same scene from scratch.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "desktop/render/sdl_draw_target.h"
#include "engine/render/render_pipeline.h"
#include "platform/render.h"
#include "render_fixture.h"
#include "support/test_world.h"

namespace {

using namespace engine;

// Both halve evenly, so the smaller target of drawElsewhere is 40 by 48 and has the same
// proportions.
constexpr int kWidth = 80, kHeight = 96;

// SetUp fills this in, and each change picks the renderer it edits from here. The pointers own
// nothing: once the change "destroyed" has run, lines[10] must not be touched.
struct Scene {
    std::vector<LineRenderer*> lines;  // in world space: kept between frames
    LineRenderer* under = nullptr;     // across `over`, below it
    LineRenderer* over = nullptr;
    LineRenderer* placed = nullptr;      // placed by its transform, under `parent`
    LineRenderer* worldChild = nullptr;  // in world space, under `parent`
    SpriteRenderer* sprite = nullptr;    // under `parent`
    GameObject* parent = nullptr;
    Camera* camera = nullptr;
    Camera* second = nullptr;  // drawn over the first, only layer 3
    // Draws the scene with another pipeline into a smaller target, which makes every line's
    // stroke anew for its other projection.
    std::function<void()> drawElsewhere;
};

// One edit to a scene that has been drawn already. The name goes into both the failure messages
// and the test's name, so it has to stay unique; the world is passed for an edit that has to step
// it.
struct Change {
    const char* name;
    std::function<void(Scene&, testing_world::TestWorld&)> apply;
};

// Holds the scene that each change is applied to. SetUp builds it anew for every change, so no
// edit carries over into the next case.
class KeptRenderersTest : public render_testing::KeptFramesTest<Change> {
protected:
    void SetUp() override {
        Start(kWidth, kHeight, 4);
        scene_.camera = camera_;
        auto* secondObject = GameObject::Create("Second camera");
        // Half a unit beside the first camera's centre, so a line that passes from one camera to
        // the other also shows at another place.
        secondObject->transform()->SetPosition({0.5f, 0, -10});
        scene_.second = secondObject->AddComponent<Camera>();
        scene_.second->orthographicSize = 5;
        scene_.second->depth = 1;
        // With a later depth and no clearing, this camera adds its layer on top of what the first
        // has drawn instead of wiping it.
        scene_.second->clearColor = false;
        scene_.second->cullingMask = 1 << 3;
        // The two masks are complements, so a renderer is shown by exactly one camera. Setting a
        // line's layer to 3 therefore takes it out of the first camera's picture and puts it into
        // the second's.
        scene_.camera->cullingMask = ~(1 << 3);

        // The fixed seed gives the same lines in every run, so a mismatch can be reproduced.
        // Adding or reordering draws from it changes every line that comes after.
        std::mt19937 random(9);
        std::uniform_real_distribution<float> start(-2.5f, 2.5f), step(-0.5f, 0.5f), unit(0, 1);
        for (int i = 0; i < 12; ++i) {
            auto* line = GameObject::Create("Line " + std::to_string(i))->AddComponent<LineRenderer>();
            std::vector<Vector3> points{{start(random), start(random), 0}};
            // Seven steps of at most half a unit on each axis make eight points, which keeps a
            // line short and full of turns.
            for (int p = 1; p < 8; ++p)
                points.push_back(points.back() + Vector3(step(random), step(random), 0));
            line->SetPositions(points);
            line->startWidth = line->endWidth = 0.2f + 0.3f * unit(random);
            line->numCapVertices = line->numCornerVertices = i % 3 == 0 ? 0 : 4;
            // The start alpha lies between 0.5 and 1, so lines below show through and a wrong
            // drawing order changes pixels.
            line->SetColors(Color(unit(random), unit(random), unit(random), 0.5f + 0.5f * unit(random)),
                            Color(unit(random), unit(random), unit(random), 1));
            line->sortingOrder = i % 4;
            if (i % 2) line->SetMaterial(Material::Create("Sprites/Default"));
            scene_.lines.push_back(line);
        }
        // This stroke and the next cross around (0.2, 0.2), with orders 4 and 5 above the random
        // lines. The crossing is blue at first; raising this one to 6, or swapping the two orders,
        // must turn it red.
        scene_.under = GameObject::Create("Under")->AddComponent<LineRenderer>();
        scene_.under->SetPositions({{-3, 0.2f, 0}, {3, 0.2f, 0}});
        scene_.under->SetColors(Color::red(), Color::red());
        scene_.under->sortingOrder = 4;
        scene_.over = GameObject::Create("Over")->AddComponent<LineRenderer>();
        scene_.over->SetPositions({{0.2f, -3, 0}, {0.2f, 3, 0}});
        scene_.over->SetColors(Color::blue(), Color::blue());
        scene_.over->sortingOrder = 5;
        for (LineRenderer* line : {scene_.under, scene_.over}) line->startWidth = line->endWidth = 0.5f;
        scene_.parent = GameObject::Create("Parent");
        scene_.parent->transform()->SetPosition({0.5f, -0.5f, 0});
        auto* placedObject = GameObject::Create("Placed");
        placedObject->transform()->SetParent(scene_.parent->transform(), false);
        scene_.placed = placedObject->AddComponent<LineRenderer>();
        // Its points are relative to its transform, so moving or turning the parent must redraw it
        // although none of its own fields change.
        scene_.placed->useWorldSpace = false;
        scene_.placed->SetPositions({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}});
        scene_.placed->startWidth = scene_.placed->endWidth = 0.3f;
        scene_.placed->SetColors(Color::red(), Color::yellow());
        auto* childObject = GameObject::Create("World child");
        childObject->transform()->SetParent(scene_.parent->transform(), false);
        // Hangs under the same parent but has its points in world space, so the parent's moves
        // must leave its picture as it was.
        scene_.worldChild = childObject->AddComponent<LineRenderer>();
        scene_.worldChild->SetPositions({{-2, -2, 0}, {2, -1.5f, 0}});
        scene_.worldChild->startWidth = scene_.worldChild->endWidth = 0.25f;
        auto* spriteObject = GameObject::Create("Sprite");
        spriteObject->transform()->SetParent(scene_.parent->transform(), false);
        spriteObject->transform()->SetLocalPosition({1, 1, 0});
        auto texture = std::make_shared<Texture>(4, 4, "white");
        texture->Fill(Color::white());
        texture->Apply();
        scene_.sprite = spriteObject->AddComponent<SpriteRenderer>();
        scene_.sprite->sprite = Sprite::Create(texture, 2);
        scene_.sprite->color = Color(0.3f, 0.9f, 0.4f, 0.8f);
        // Places the sprite among the random lines, with some below it and some above, so kept
        // lines and a redrawn sprite have to interleave correctly.
        scene_.sprite->sortingOrder = 2;
        scene_.drawElsewhere = [this] {
            auto small = desktop::SdlDrawTarget::CreateOffscreen(kWidth / 2, kHeight / 2);
            // The pipeline goes into fresh_ and so outlives this call, while the small target is
            // gone when the call returns. It draws the same world, hence the same renderers, as
            // the pipeline under test.
            fresh_.push_back(std::make_unique<RenderPipeline>(world_.world()));
            fresh_.back()->Render(*small);
        };
    }

    Scene scene_;
};

// The first comparison draws the whole scene, which gives the pipeline something to keep. Without
// the frames before the change, the later comparisons would only set two first frames side by
// side.
TEST_P(KeptRenderersTest, AFrameAfterTheChangeIsTheFrameDrawnFromScratch) {
    ASSERT_TRUE(MatchesFresh());
    ASSERT_TRUE(MatchesFresh());  // the frame that keeps everything
    GetParam().apply(scene_, world_);
    ASSERT_TRUE(MatchesFresh()) << GetParam().name;
    // Nothing changes between these two frames, so this one checks what was kept from the changed
    // frame, where a stale record would show.
    ASSERT_TRUE(MatchesFresh()) << GetParam().name << ", the frame after";
}

// Gives the material itself, so an edit goes through no setter of the line and the pipeline has to
// notice it by other means. The line must have a material, as the pointer is dereferenced
// unchecked.
Material& SharedOf(LineRenderer& line) { return *line.sharedMaterial(); }

// Each entry alters one kind of input to the picture: the renderer, its object, a parent, its
// material or a camera. The culling mask entry also drops layer 0 from the first camera, on top of
// layer 3.
INSTANTIATE_TEST_SUITE_P(
    EachKindOfChange, KeptRenderersTest,
    ::testing::Values(
        Change{"colour", [](Scene& s, auto&) { s.lines[4]->SetColors(Color::blue(), Color::green()); }},
        Change{"gradient mode", [](Scene& s, auto&) { s.lines[4]->colorGradient.mode = GradientMode::Fixed; }},
        Change{"width", [](Scene& s, auto&) { s.lines[5]->widthMultiplier = 2.5f; }},
        Change{"round ends", [](Scene& s, auto&) { s.lines[3]->numCapVertices = 6; }},
        Change{"points", [](Scene& s, auto&) { s.lines[2]->SetPosition(3, {0.3f, 0.2f, 0}); }},
        Change{"sorting order", [](Scene& s, auto&) { s.under->sortingOrder = 6; }},
        Change{"sorting orders swapped",
               [](Scene& s, auto&) {
                   s.under->sortingOrder = 5;
                   s.over->sortingOrder = 4;
               }},
        Change{"inactive", [](Scene& s, auto&) { s.lines[6]->gameObject()->SetActive(false); }},
        Change{"disabled", [](Scene& s, auto&) { s.lines[6]->SetEnabled(false); }},
        Change{"layer the first camera skips", [](Scene& s, auto&) { s.lines[7]->gameObject()->layer = 3; }},
        Change{"culling mask", [](Scene& s, auto&) { s.camera->cullingMask = ~(1 << 3) & ~1; }},
        Change{"parent moved",
               [](Scene& s, auto&) { s.parent->transform()->SetPosition({-1, 0.75f, 0}); }},
        Change{"parent turned",
               [](Scene& s, auto&) { s.parent->transform()->SetRotation(Quaternion::Euler(0, 0, 40)); }},
        Change{"material colour", [](Scene& s, auto&) { SharedOf(*s.lines[1]).color = Color(1, 0.2f, 0.2f, 0.6f); }},
        Change{"material swapped",
               [](Scene& s, auto&) {
                   // A new material object, not an edit of the old one, so the line's reference
                   // changes along with the colour.
                   auto material = Material::Create("Sprites/Default");
                   material->color = Color(0.1f, 0.1f, 0.9f, 1);
                   s.lines[8]->SetSharedMaterial(material);
               }},
        Change{"material texture",
               [](Scene& s, auto&) {
                   auto texture = std::make_shared<Texture>(2, 2, "checks");
                   texture->SetPixel(0, 0, Color::red());
                   texture->Apply();
                   SharedOf(*s.lines[3]).mainTexture = texture;
               }},
        Change{"property block colour",
               [](Scene& s, auto&) {
                   // Changes the colour for this line alone and leaves its material as it is.
                   MaterialPropertyBlock block;
                   block.SetColor("_Color", Color(0.5f, 1, 0.5f, 0.5f));
                   s.lines[9]->SetPropertyBlock(block);
               }},
        Change{"destroyed",
               [](Scene& s, testing_world::TestWorld& world) {
                   Object::Destroy(s.lines[10]->gameObject());
                   // The step lets the destruction take effect before the next frame is compared.
                   world.Step();
               }},
        Change{"new line",
               [](Scene&, auto&) {
                   // Not added to the scene's list: the pipelines have to find it through the
                   // world. Order 1 puts it between lines that are already kept, not at the end.
                   auto* line = GameObject::Create("New")->AddComponent<LineRenderer>();
                   line->SetPositions({{-3, 3, 0}, {3, -3, 0}});
                   line->startWidth = line->endWidth = 0.4f;
                   line->sortingOrder = 1;
               }},
        Change{"drawn elsewhere in between", [](Scene& s, auto&) { s.drawElsewhere(); }},
        Change{"camera moved", [](Scene& s, auto&) { s.camera->transform()->SetPosition({0.7f, 0.3f, -10}); }},
        Change{"camera zoomed", [](Scene& s, auto&) { s.camera->orthographicSize = 3; }}),
    [](const ::testing::TestParamInfo<Change>& change) { return render_testing::CaseName(change.param.name); });

}  // namespace
