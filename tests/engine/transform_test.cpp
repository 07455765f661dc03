/*
 * Checks how transforms combine with their parents, how they change parents and rotate, and how
 * rectangles are laid out from anchors, pivots and offsets. Each case builds a small hierarchy in
 * an empty world, sets values on one side, local or world, and reads them back on the other. No
 * frames are stepped, so each result must be there as soon as the setter returns.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace engine;
using testing_world::TestWorld;

namespace {

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { world.LoadEmpty(); }
    TestWorld world;
};

// Compares with a small tolerance, because rotations leave rounding errors in the floats.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, WorldPlacementComposesParentRotationScaleAndPosition) {
    auto* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 0, 90));
    parent->SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then position: (1, 0, 0) becomes (2, 0, 0), turns to (0,
    // 2, 0) and moves to (10, 2, 0).
    ExpectNear(child->position(), {10, 2, 0});
    ExpectNear(child->InverseTransformPoint(child->position()), {0, 0, 0});
    child->SetPosition({10, 4, 0});
    // The way back undoes these in reverse: (0, 4, 0) from the parent turns to (4, 0, 0) and
    // halves to (2, 0, 0).
    ExpectNear(child->localPosition(), {2, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    auto* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({5, 5, 0});
    parent->SetEulerAngles({0, 0, 45});
    auto* kept = GameObject::Create("kept")->transform();
    kept->SetPosition({1, 2, 3});
    kept->SetParent(parent, true);
    ExpectNear(kept->position(), {1, 2, 3});
    EXPECT_EQ(kept->rotation(), Quaternion::identity());

    auto* local = GameObject::Create("local")->transform();
    local->SetPosition({1, 2, 3});
    local->SetParent(parent, false);
    // With false the local numbers stay, so the object moves in the world.
    ExpectNear(local->localPosition(), {1, 2, 3});
    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_EQ(local->GetSiblingIndex(), 1);
    local->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), local);
}

TEST_F(TransformTest, SetParentRefusesACycle) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b", a)->transform();
    // b is already a's child, so accepting this would close a loop. The refusal leaves both links
    // as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(TransformTest, RotateInOwnOrWorldSpace) {
    auto* t = GameObject::Create("t")->transform();
    t->SetEulerAngles({90, 0, 0});
    // The turn about the object's own axis applies before its old rotation: forward goes to (1, 0,
    // 0), which the pitch about x leaves alone.
    t->Rotate(Vector3::up(), 90, Space::Self);
    ExpectNear(t->forward(),
               Quaternion::Euler(90, 0, 0) * (Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward()));

    auto* w = GameObject::Create("w")->transform();
    w->SetEulerAngles({90, 0, 0});
    // In world space the old rotation applies first: forward pitches to (0, -1, 0), and turning
    // about the vertical changes nothing.
    w->Rotate(Vector3::up(), 90, Space::World);
    ExpectNear(w->forward(),
               Quaternion::AngleAxis(90, Vector3::up()) * (Quaternion::Euler(90, 0, 0) * Vector3::forward()));
}

TEST_F(TransformTest, RectTransformPlacesItselfInsideItsParentRect) {
    auto* canvas = GameObject::CreateUI("canvas")->transform()->asRect();
    canvas->sizeDelta = {720, 1280};
    auto* panel = GameObject::CreateUI("panel", canvas)->transform()->asRect();
    // Stretched over the parent with a 10-unit margin.
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    panel->sizeDelta = {0, 0};
    panel->SetOffsetMin({10, 10});
    panel->SetOffsetMax({-10, -10});
    // 720 by 1280 less 10 on each side is 700 by 1260, and the centred pivot puts the minimum at
    // minus half of that.
    EXPECT_EQ(panel->rect(), Rect(-350, -630, 700, 1260));
    ExpectNear(panel->localPosition(), {0, 0, 0});

    auto* corner = GameObject::CreateUI("corner", canvas)->transform()->asRect();
    corner->anchorMin = corner->anchorMax = {1, 1};
    corner->pivot = {1, 1};
    corner->sizeDelta = {100, 50};
    corner->SetAnchoredPosition({-20, -20});
    // The parent's top right corner is at (360, 640) from its centre, and the offset of -20 gives
    // (340, 620).
    ExpectNear(corner->localPosition(), {340, 620, 0});
    Vector3 corners[4];
    corner->GetWorldCorners(corners);
    // The pivot is the top right corner, so the bottom left lies 100 to the left and 50 below.
    ExpectNear(corners[0], {240, 570, 0});
    ExpectNear(corners[2], {340, 620, 0});

    corner->SetLocalPosition({0, 0, 0});
    // Moving to the parent's centre puts the pivot 360 left of the anchor and 640 below it.
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-360, -640));
    corner->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(corner->rect().width, 300);
}

TEST_F(TransformTest, AddingARectTransformKeepsThePlacement) {
    auto* object = GameObject::Create("o");
    object->transform()->SetLocalPosition({3, 4, 5});
    auto* rect = object->AddComponent<RectTransform>();
    // The rect takes over as the object's transform, so transform() returns it from now on.
    EXPECT_EQ(object->transform(), rect);
    ExpectNear(rect->localPosition(), {3, 4, 5});
}

}  // namespace
