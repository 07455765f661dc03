/*
 * Puts colliders into an emptied world and checks what rays, point queries and bounds report about
 * them. The queries search the whole world rather than one object, so each test must account for
 * whatever it placed on or near the ray. No test steps the world: a collider has to answer as soon
 * as it is added, and changes to its transform, size or mask have to show in the next query. One
 * parameterised test sends the same ray at different shapes, while the others cover order,
 * filters, holes and bounds.
 */
#include <string>

#include "platform/physics2d.h"
#include "render_fixture.h"

namespace {

using engine::Vector2;
namespace Physics2D = engine::Physics2D;

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override { world_.LoadEmpty(); }

    // Returns the component rather than the object, so a test can set a field in the same
    // expression and still reach the object through gameObject().
    template <class T>
    T* Add(const char* name, engine::Vector3 position) {
        auto* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        return object->AddComponent<T>();
    }

    // A 4x4 texel mask over one unit square, opaque but for its 2x2 centre.
    static std::shared_ptr<engine::Texture> RingMask() {
        auto texture = std::make_shared<engine::Texture>(4, 4);
        texture->Fill(engine::Color::white());
        // Clears texels 1 and 2 on both axes, 4 of the 16, which leaves a border one texel wide.
        // Over a unit square centred on the origin the hole spans -0.25 to 0.25.
        for (int y = 1; y < 3; ++y) {
            for (int x = 1; x < 3; ++x) texture->SetPixel(x, y, engine::Color::clear());
        }
        return texture;
    }

    testing_world::TestWorld world_;
};

// The tolerance holds for each axis by itself, not for the length of the difference.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// One shape and what the common ray should find. The object already stands at x = 1 when make
// runs, so make only shapes it and returns the collider the hit must name. The tolerance covers
// distance and point; the normal has its own fixed one.
struct ShapeCase {
    const char* name;
    std::function<engine::Collider2D*(engine::GameObject*)> make;
    float distance;  // ray from (-5, 0) along +x
    Vector2 normal;
    float tolerance;
};

class ColliderKinds : public Physics2DTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ColliderKinds, RayFromTheLeftEntersAtTheNearSide) {
    auto* object = engine::GameObject::Create("Shape");
    // The centre is 6 from the ray's start, so a shape reaching 1 to the left is entered at x = 0,
    // a distance of 5.
    object->transform()->SetPosition({1, 0, 0});
    auto* collider = GetParam().make(object);
    // The direction is deliberately not of unit length: the distance must come out in world units,
    // 5 for the box and not 5 / 3.
    const auto hit = Physics2D::Raycast({-5, 0}, {3, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, collider);
    EXPECT_EQ(hit.transform, object->transform());
    EXPECT_NEAR(hit.distance, GetParam().distance, GetParam().tolerance);
    ExpectNear(hit.point, {-5 + GetParam().distance, 0}, GetParam().tolerance);
    ExpectNear(hit.normal, GetParam().normal, 0.05f);
    // The 0.2 cut off is larger than every case's tolerance, so the ray surely ends before the
    // shape.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, GetParam().distance - 0.2f)) << "too short to reach";
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {-1, 0})) << "pointing away";
    // The tallest shape, the turned and doubled box, reaches y = 2, so a ray at y = 3 clears them
    // all.
    EXPECT_FALSE(Physics2D::Raycast({-5, 3}, {1, 0})) << "passing above";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderKinds,
    ::testing::Values(ShapeCase{"Box",
                                [](engine::GameObject* o) {
                                    auto* box = o->AddComponent<engine::BoxCollider2D>();
                                    box->size = {2, 1};
                                    return box;
                                },
                                5,
                                {-1, 0},
                                1e-3f},
                      ShapeCase{"ScaledRotatedBox",
                                [](engine::GameObject* o) {
                                    // 2x1 turned upright, then doubled: 2 wide and 4 tall.
                                    o->transform()->SetEulerAngles({0, 0, 90});
                                    o->transform()->SetLocalScale({2, 2, 1});
                                    auto* box = o->AddComponent<engine::BoxCollider2D>();
                                    box->size = {2, 1};
                                    return box;
                                },
                                5,
                                {-1, 0},
                                1e-3f},
                      ShapeCase{
                          "OffsetCircle",
                          [](engine::GameObject* o) {
                              auto* circle = o->AddComponent<engine::CircleCollider2D>();
                              // With the offset and scale below, the left edge is at 3 - 1 = 2,
                              // which is 7 from the ray's start.
                              circle->radius = 0.5f;
                              circle->offset = {1, 0};  // scaled with the shape: centre at x = 3
                              o->transform()->SetLocalScale({2, 0.5f, 1});  // the larger scale wins: radius 1
                              return circle;
                          },
                          7,
                          {-1, 0},
                          1e-3f},
                      ShapeCase{"Triangle",
                                [](engine::GameObject* o) {
                                    auto* polygon = o->AddComponent<engine::PolygonCollider2D>();
                                    // The left edge runs from (0, 1) to (-1, -1) and crosses y = 0
                                    // at x = -0.5, or 0.5 in the world, hence 5.5. The normal (-2,
                                    // 1) is perpendicular to that edge and points outwards.
                                    polygon->SetPoints({{0, 1}, {-1, -1}, {1, -1}});
                                    return polygon;
                                },
                                5.5f, Vector2(-2, 1).normalized(), 1e-3f},
                      ShapeCase{"PixelMask",
                                [](engine::GameObject* o) {
                                    auto* mask = o->AddComponent<engine::PixelMaskCollider2D>();
                                    auto texture = std::make_shared<engine::Texture>(8, 8);
                                    texture->Fill(engine::Color::white());
                                    mask->texture = texture;
                                    // Starts at (-1, -1) and is 2 wide, so the fully opaque mask
                                    // begins at x = 0 in the world.
                                    mask->rect = {-1, -1, 2, 2};
                                    return mask;
                                },
                                5,
                                {-1, 0},
                                0.02f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Physics2DTest, ARayStartingInsideHitsAtItsOrigin) {
    Add<engine::CircleCollider2D>("Circle", {0, 0, 0})->radius = 2;
    const auto hit = Physics2D::Raycast({0.5f, 0.5f}, {1, 0});
    ASSERT_TRUE(hit);
    // Exactly zero: the ray reports the circle it starts in and does not travel on to the far
    // side.
    EXPECT_EQ(hit.distance, 0);
    ExpectNear(hit.point, {0.5f, 0.5f});
}

TEST_F(Physics2DTest, ZeroDirectionAsksWhatHoldsThePointTopmostFirst) {
    auto* below = Add<engine::BoxCollider2D>("Below", {0, 0, 0});
    auto* above = Add<engine::BoxCollider2D>("Above", {0.5f, 0, 0});
    auto* drawnOnTop = Add<engine::BoxCollider2D>("DrawnOnTop", {-0.1f, 0, 0});
    // Made last but moved to the front of the hierarchy, where it would rank lowest by hierarchy
    // alone. Its sorting order of 5 has to outweigh that.
    drawnOnTop->transform()->SetAsFirstSibling();
    drawnOnTop->gameObject()->AddComponent<engine::SpriteRenderer>()->sortingOrder = 5;

    // The point x = 0.2 lies in all three boxes, so this answer depends on the ranking and not on
    // which box is there.
    EXPECT_EQ(Physics2D::Raycast({0.2f, 0}, Vector2::zero()).collider, drawnOnTop);
    EXPECT_EQ(Physics2D::Raycast({0.7f, 0}, Vector2::zero()).collider, above)
        << "later in the hierarchy is on top";
    const auto all = Physics2D::RaycastAll({0.2f, 0}, Vector2::zero());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, drawnOnTop);
    // Neither of the remaining two has a renderer, so the hierarchy decides and the later object
    // comes first.
    EXPECT_EQ(all[1].collider, above);
    EXPECT_EQ(all[2].collider, below);
    for (const auto& hit : all) EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(Physics2D::OverlapPoint({0.7f, 0}), above);
    EXPECT_FALSE(Physics2D::Raycast({5, 5}, Vector2::zero()));
}

TEST_F(Physics2DTest, RaycastAllReturnsEveryHitNearestFirst) {
    // Created out of distance order, so hits returned in creation order would fail.
    auto* far = Add<engine::CircleCollider2D>("Far", {6, 0, 0});
    auto* near = Add<engine::BoxCollider2D>("Near", {2, 0, 0});
    auto* middle = Add<engine::PolygonCollider2D>("Middle", {4, 0, 0});
    Add<engine::BoxCollider2D>("Aside", {4, 3, 0});
    const auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, middle);
    EXPECT_EQ(hits[2].collider, far);
    // The box is one unit wide around x = 2, so its near side is at 1.5; the circle of radius 0.5
    // around 6 is met at 5.5.
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4f);
    const auto limited = Physics2D::RaycastAll({0, 0}, {1, 0}, 11);
    // The fraction is the distance over the ray's maximum length: 1.5 / 11, about 0.136.
    EXPECT_NEAR(limited[0].fraction, 1.5f / 11, 1e-4f);
}

TEST_F(Physics2DTest, LayerMasksAndTheIgnoreRaycastLayerFilter) {
    // Stands in front of the water box, so the default ray reaches the water only by passing
    // through this one.
    auto* ignored = Add<engine::BoxCollider2D>("Ignored", {2, 0, 0});
    ignored->gameObject()->layer = Physics2D::IgnoreRaycastLayer;
    auto* water = Add<engine::BoxCollider2D>("Water", {4, 0, 0});
    water->gameObject()->layer = engine::LayerMask::NameToLayer("Water");

    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, water);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, engine::Mathf::Infinity, Physics2D::AllLayers).collider,
              ignored);
    EXPECT_FALSE(
        Physics2D::Raycast({0, 0}, {1, 0}, engine::Mathf::Infinity, engine::LayerMask::GetMask({"UI"})));
    // The same default filter applies to point queries: this is the centre of the ignored box.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
}

TEST_F(Physics2DTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    // One component switched off and one whole object switched off, both across the ray, so a
    // single miss covers both.
    Add<engine::BoxCollider2D>("Disabled", {2, 0, 0})->SetEnabled(false);
    Add<engine::BoxCollider2D>("Inactive", {4, 0, 0})->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
}

TEST_F(Physics2DTest, APixelMaskHoleIsNotHit) {
    auto* mask = Add<engine::PixelMaskCollider2D>("Ring", {0, 0, 0});
    mask->texture = RingMask();
    EXPECT_TRUE(mask->OverlapPoint({-0.4f, -0.4f}));
    EXPECT_FALSE(mask->OverlapPoint({0, 0})) << "the transparent centre";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, Vector2::zero()));

    // From inside the hole the ray first meets the ring's inner edge.
    const auto hit = Physics2D::Raycast({0, 0}, {1, 0});
    // The hole's right side is at x = 0.25, and the normal there points back into the hole,
    // against the ray.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 0.25f, 0.01f);
    ExpectNear(hit.normal, {-1, 0}, 0.05f);

    // Made from an alpha mask instead of a texture, scaled up.
    mask->texture = nullptr;
    mask->mask = engine::AlphaMask::FromTexture(*RingMask());
    // Four times larger, the hole spans -1 to 1 and the ring ends at 2, so 0.9 falls in the hole
    // and 1.5 on the ring.
    mask->transform()->SetLocalScale({4, 4, 1});
    EXPECT_FALSE(mask->OverlapPoint({0.9f, 0.9f}));
    EXPECT_TRUE(mask->OverlapPoint({1.5f, 1.5f}));
}

TEST_F(Physics2DTest, PolygonPathsCutHoles) {
    auto* polygon = Add<engine::PolygonCollider2D>("Frame", {0, 0, 0});
    polygon->SetPoints({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
    // Both paths run in the same direction, so the hole must come from one path lying inside the
    // other and not from opposite winding.
    polygon->SetPath(1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    EXPECT_TRUE(polygon->OverlapPoint({1.5f, 0}));
    EXPECT_FALSE(polygon->OverlapPoint({0, 0}));
    const auto hit = Physics2D::Raycast({0, 0}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 1, 1e-4f);
    ExpectNear(hit.normal, {0, -1});
}

TEST_F(Physics2DTest, ColliderBoundsFollowTheTransform) {
    auto* box = Add<engine::BoxCollider2D>("Box", {3, 1, 0});
    box->size = {2, 1};
    box->transform()->SetEulerAngles({0, 0, 90});
    const engine::Bounds bounds = box->bounds();
    EXPECT_NEAR(bounds.center.x, 3, 1e-4f);
    // Extents are half sizes: the quarter turn swaps 2 by 1 into 1 by 2, giving 0.5 and 1.
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(bounds.extents.y, 1, 1e-4f);
}

}  // namespace
