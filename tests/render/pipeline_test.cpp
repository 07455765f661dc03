/*
 * Checks the engine's render pipeline by its pixels: draw order, culling, sprite geometry, colour
 * and texture precedence, several cameras, overlay passes and a failing renderer. Each drawing
 * test builds a small scene in the fixture's world, draws it into the offscreen target and samples
 * points where the competing outcomes have different colours. At takes world units and multiplies
 * them by 8 around pixel 32, while GetPixel takes raw pixels with y counted from the bottom. State
 * set on a renderer, camera or pipeline takes effect at the next Render, so tests that change
 * something draw a second frame.
 */
#include <string>
#include <vector>

#include "render_fixture.h"

namespace {

using engine::Color;
using render_testing::Near;
using render_testing::RenderTest;

TEST_F(RenderTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
    // First covers x from -1.5 to 0.5 and Second from -0.5 to 1.5, so x = 0 lies in the overlap
    // and shows the winner. x = 1.2 lies in Second alone and proves that it was drawn at all.
    auto* first = AddSprite("First", {-0.5f, 0, 0}, 2, Color::red());
    auto* second = AddSprite("Second", {0.5f, 0, 0}, 2, Color::blue());
    first->sortingOrder = 1;
    auto frame = Render();
    EXPECT_TRUE(Near(At(*frame, 0, 0), Color::red()));
    EXPECT_TRUE(Near(At(*frame, 1.2f, 0), Color::blue()));

    first->sortingOrder = 0;
    second->sortingOrder = 0;
    frame = Render();
    EXPECT_TRUE(Near(At(*frame, 0, 0), Color::blue())) << "equal orders: the later one draws on top";
}

TEST_F(RenderTest, EqualOrdersFollowTheHierarchy) {
    auto* back = AddSprite("Back", {0, 0, 0}, 2, Color::red());
    auto* front = AddSprite("Front", {0, 0, 0}, 2, Color::blue());
    // Both sprites keep the same sorting order, so only the sibling order separates them. Moving
    // Front to first place makes Back the later one, and the later one ends on top.
    front->transform()->SetAsFirstSibling();
    const auto frame = Render();
    EXPECT_TRUE(Near(At(*frame, 0, 0), Color::red()));
    (void)back;
}

TEST_F(RenderTest, RenderersOnLayersOutsideTheCullingMaskAreNotDrawn) {
    // The name has to be defined before GetMask can look it up below. The mask is inverted there,
    // so the camera keeps every layer except this one.
    ASSERT_TRUE(engine::LayerMask::Define(8, "Hidden"));
    auto* hidden = AddSprite("Hidden", {-1, 0, 0}, 1, Color::red());
    hidden->gameObject()->layer = 8;
    AddSprite("Shown", {1, 0, 0}, 1, Color::green());
    camera_->cullingMask = ~engine::LayerMask::GetMask({"Hidden"});
    auto frame = Render();
    EXPECT_TRUE(Near(At(*frame, -1, 0), Color::black()));
    EXPECT_TRUE(Near(At(*frame, 1, 0), Color::green()));

    // The same scene with the full mask shows the red sprite, so the black pixel above came from
    // the mask and not from a sprite that was never drawable.
    camera_->cullingMask = engine::LayerMask::Everything;
    frame = Render();
    EXPECT_TRUE(Near(At(*frame, -1, 0), Color::red()));
}

TEST_F(RenderTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    // Two separate switches are covered: the first sprite turns off only its renderer, the second
    // deactivates the whole object that owns it.
    AddSprite("Disabled", {-1, 0, 0}, 1, Color::red())->SetEnabled(false);
    AddSprite("Inactive", {1, 0, 0}, 1, Color::red())->gameObject()->SetActive(false);
    const auto frame = Render();
    EXPECT_TRUE(Near(At(*frame, -1, 0), Color::black()));
    EXPECT_TRUE(Near(At(*frame, 1, 0), Color::black()));
}

TEST_F(RenderTest, RenderersOutsideTheViewAreCulled) {
    AddSprite("Inside", {0, 0, 0}, 1, Color::red());
    // The camera shows x from -4 to 4 and this sprite spans 9.5 to 10.5. Its pixels would be off
    // the target anyway, so the draw count is what tells culling from clipping.
    AddSprite("Outside", {10, 0, 0}, 1, Color::red());
    Render();
    EXPECT_EQ(world_.world().Extension<engine::RenderPipeline>().lastDrawCount(), 1);
}

TEST_F(RenderTest, SpriteFollowsRotationScaleAndPivot) {
    auto* sprite = AddSprite("Bar", {0, 0, 0}, 1, Color::red());
    sprite->transform()->SetLocalScale({4, 0.5f, 1});
    // The quarter turn stands the 4 by 0.5 bar upright, so it reaches 2 units up and down but only
    // 0.25 to each side. Extents are half sizes, which gives the 0.25 and 2.0 expected below.
    sprite->transform()->SetEulerAngles({0, 0, 90});
    auto frame = Render();
    EXPECT_TRUE(Near(At(*frame, 0, 1.8f), Color::red()));
    EXPECT_TRUE(Near(At(*frame, 1.8f, 0), Color::black()));
    const engine::Bounds bounds = sprite->bounds();
    EXPECT_NEAR(bounds.extents.x, 0.25f, 1e-4f);
    EXPECT_NEAR(bounds.extents.y, 2.0f, 1e-4f);

    sprite->transform()->SetEulerAngles({0, 0, 0});
    sprite->transform()->SetLocalScale({1, 1, 1});
    // Eight pixels at 8 pixels per unit make a one-unit sprite. With the pivot at its corner it
    // spans 0 to 1 on both axes, so (0.5, 0.5) is inside and (-0.5, -0.5) is outside.
    sprite->sprite =
        std::make_shared<engine::Sprite>(WhiteTexture(), engine::Rect(0, 0, 8, 8), engine::Vector2{0, 0}, 8);
    frame = Render();
    EXPECT_TRUE(Near(At(*frame, 0.5f, 0.5f), Color::red()))
        << "pivot at the bottom left: the sprite sits up right";
    EXPECT_TRUE(Near(At(*frame, -0.5f, -0.5f), Color::black()));
}

TEST_F(RenderTest, ColourMultipliesMaterialRendererAndPropertyBlock) {
    auto* sprite = AddSprite("Tinted", {0, 0, 0}, 2, Color(1, 1, 0));
    auto material = engine::Material::Create("Sprites/Default");
    material->color = Color(1, 0.5f, 1);
    sprite->SetSharedMaterial(material);
    auto frame = Render();
    // Channel by channel, the renderer's (1, 1, 0) times the material's (1, 0.5, 1) gives (1, 0.5,
    // 0).
    EXPECT_TRUE(Near(At(*frame, 0, 0), Color(1, 0.5f, 0)));

    engine::MaterialPropertyBlock block;
    block.SetColor(engine::Shader::PropertyToID("_Color"), Color(0, 1, 1));
    sprite->SetPropertyBlock(block);
    frame = Render();
    // The block is a third factor and does not replace the material's colour: green is 1 * 0.5 * 1
    // = 0.5. Had it replaced the material's, green would be 1.
    EXPECT_TRUE(Near(At(*frame, 0, 0), Color(0, 0.5f, 0)));
}

TEST_F(RenderTest, PropertyBlockTextureWinsOverMaterialAndSpriteTextures) {
    auto* sprite = AddSprite("Textured", {0, 0, 0}, 2, Color::white());
    auto green = std::make_shared<engine::Texture>(4, 4);
    green->Fill(Color::green());
    auto blue = std::make_shared<engine::Texture>(4, 4);
    blue->Fill(Color::blue());
    // The sprite brings its own white texture, so green here means that the material's texture
    // took precedence over it.
    sprite->material()->mainTexture = green;
    auto frame = Render();
    EXPECT_TRUE(Near(At(*frame, 0, 0), Color::green()));

    engine::MaterialPropertyBlock block;
    block.SetTexture("_MainTex", blue);
    sprite->SetPropertyBlock(block);
    frame = Render();
    EXPECT_TRUE(Near(At(*frame, 0, 0), Color::blue()));
}

TEST_F(RenderTest, MaterialGetterCopiesTheSharedMaterialOnce) {
    auto shared = engine::Material::Create("Sprites/Default");
    auto* a = AddSprite("A", {0, 0, 0}, 1, Color::white());
    auto* b = AddSprite("B", {0, 0, 0}, 1, Color::white());
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first call to material() gives A its own copy and installs it as A's shared material, so
    // the red stays off the original that B still uses. Later calls return that same copy, which
    // the next check relies on.
    a->material()->color = Color::red();
    EXPECT_EQ(a->material(), a->sharedMaterial());
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_EQ(shared->color, Color::white());
    EXPECT_EQ(b->sharedMaterial(), shared);
}

TEST_F(RenderTest, UnknownShaderNamesGiveNullAndAnError) {
    world_.ExpectLogged("no shader named \"Sprites/Nonexistent\"");
    EXPECT_EQ(engine::Material::Create("Sprites/Nonexistent"), nullptr);
    EXPECT_TRUE(world_.console().ContainsText("Sprites/Nonexistent"));
    // A known name still resolves, so the null above is due to the name and not to a lookup that
    // fails for everything.
    EXPECT_NE(engine::Shader::Find("Sprites/Default"), nullptr);
}

TEST_F(RenderTest, CamerasDrawByDepthAndClearOnlyTheirOwnRectangle) {
    // Eight units fill the whole view, so any pixel that is not red was changed by the second
    // camera.
    AddSprite("Everywhere", {0, 0, 0}, 8, Color::red());
    auto* overlay = engine::GameObject::Create("Inset")->AddComponent<engine::Camera>();
    overlay->transform()->SetPosition({0, 0, -10});
    overlay->depth = 1;
    overlay->viewportRect = {0.5f, 0.5f, 0.5f, 0.5f};
    overlay->backgroundColor = Color::blue();
    // With an empty mask this camera draws no objects and only its clear is visible. Its rectangle
    // is the upper right quarter, pixels 32 to 63 on both axes, so (50, 50) turns blue while (10,
    // 50), level with it but further left, stays red.
    overlay->cullingMask = 0;
    const auto frame = Render();
    EXPECT_TRUE(Near(frame->GetPixel(10, 10), Color::red()));
    EXPECT_TRUE(Near(frame->GetPixel(50, 50), Color::blue()));
    EXPECT_TRUE(Near(frame->GetPixel(10, 50), Color::red()));
}

TEST_F(RenderTest, OverlayPassesRunAfterTheCamerasInOrder) {
    AddSprite("Scene", {0, 0, 0}, 8, Color::red());
    auto& pipeline = world_.world().Extension<engine::RenderPipeline>();
    std::vector<std::string> ran;
    const auto fill = [](engine::DrawTarget& target, Color color) {
        const std::vector<engine::Vertex2D> quad{
            {{0, 0}, color, {}}, {{32, 0}, color, {}}, {{32, 64}, color, {}}, {{0, 64}, color, {}}};
        // Two triangles sharing the diagonal from corner 0 to corner 2 cover the left half of the
        // target. There is no texture, so the vertex colours show as they are.
        target.DrawGeometry(nullptr, quad, {0, 1, 2, 0, 2, 3});
    };
    // The pass with the higher order is added first, so the recorded sequence can only come from
    // sorting by order. Both passes capture ran and fill by reference, so these locals must
    // outlive every Render that runs them.
    pipeline.AddOverlayPass(20, [&](engine::DrawTarget& target) {
        ran.push_back("late");
        fill(target, Color::blue());
    });
    const int early = pipeline.AddOverlayPass(10, [&](engine::DrawTarget& target) {
        ran.push_back("early");
        fill(target, Color::green());
    });
    auto frame = Render();
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
    // Both passes fill the same half, so blue shows that the later one painted over green. The
    // right half keeps the scene's red.
    EXPECT_TRUE(Near(frame->GetPixel(10, 10), Color::blue()));
    EXPECT_TRUE(Near(frame->GetPixel(50, 10), Color::red()));

    pipeline.RemoveOverlayPass(early);
    ran.clear();
    Render();
    EXPECT_EQ(ran, (std::vector<std::string>{"late"}));
}

TEST_F(RenderTest, ARendererThatThrowsIsLoggedAndTheFrameGoesOn) {
    world_.ExpectLogged("broken renderer");
    struct Broken : engine::Renderer {
        engine::Bounds bounds() const override { return {}; }
        void Draw(engine::DrawTarget&, const engine::Camera&) override {
            throw std::runtime_error("broken renderer");
        }
    };
    engine::GameObject::Create("Broken")->AddComponent<Broken>();
    // The higher sorting order puts this sprite after the broken renderer, so it appears only if
    // the frame carries on past the exception.
    AddSprite("After", {0, 0, 0}, 2, Color::green())->sortingOrder = 1;
    const auto frame = Render();
    EXPECT_TRUE(world_.console().ContainsText("broken renderer"));
    EXPECT_TRUE(Near(At(*frame, 0, 0), Color::green()));
}

TEST_F(RenderTest, TheWorldRendersIntoItsTargetEveryFrame) {
    AddSprite("Sprite", {0, 0, 0}, 2, Color::green());
    auto& pipeline = world_.world().Extension<engine::RenderPipeline>();
    pipeline.SetTarget(target_.get());
    world_.Step();
    // The pipeline was given a raw pointer. The fixture destroys target_ before world_, so the
    // target is detached here to keep the pipeline from holding a dangling one.
    pipeline.SetTarget(nullptr);
    EXPECT_TRUE(Near(At(*target_->Capture(), 0, 0), Color::green()));
}

}  // namespace
