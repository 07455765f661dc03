// Tests of the tweens (platform/tween.h). Contents: landing on the end; world and local moves;
// delays; the ease curves; rotations; punches; real-time tweens and delayed calls; killing and
// destroyed targets; tweens made, killed or throwing inside a frame; empty handles.

#include "platform/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/canvas_group.h"
#include "support/test_world.h"

namespace engine {
namespace {

// Loads an empty world before each test. The clock moves only when the test calls Step.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() { world.LoadEmpty(); }

    testing_world::TestWorld world;
};

// Binary fractions keep the virtual clock exact, so progress lands on known values.
constexpr float kQuarter = 0.25f;
constexpr float kEighth = 0.125f;

// One kind of tween for the landing test. The start function must make a tween one second long,
// and read returns the animated value as a vector with zeros in the parts not used, so a single
// test body serves all kinds.
struct LandingCase {
    std::string name;
    std::function<Tween(GameObject*)> start;
    std::function<Vector3(GameObject*)> read;
    Vector3 end;

    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const LandingCase& c, std::ostream* out) { *out << c.name; }
};

class TweenLandingTest : public TweenTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(TweenLandingTest, LandsExactlyOnTheEndAndCompletesOnce) {
    const LandingCase& c = GetParam();
    GameObject* object = GameObject::Create("Mover");
    // The starting position, scale and alpha differ from the ends of the cases, so the check
    // before landing cannot pass by accident.
    object->transform()->SetPosition({0.3f, -2, 7});
    object->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    object->AddComponent<CanvasGroup>()->alpha = 0.9f;
    int completions = 0;
    Tween tween = c.start(object).OnComplete([&] { ++completions; });

    // Three quarters of a second, one step short of the end.
    world.Step(3, kQuarter);
    EXPECT_NE(c.read(object), c.end);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsActive());

    world.Step(1, kQuarter);
    const Vector3 landed = c.read(object);
    // Exact equality is intended: working out start plus difference in floats can miss a value
    // such as 1.1 by a rounding error.
    EXPECT_EQ(landed.x, c.end.x);
    EXPECT_EQ(landed.y, c.end.y);
    EXPECT_EQ(landed.z, c.end.z);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());

    // Keeps stepping after the end to show that the callback does not run again.
    world.Step(3, kQuarter);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenLandingTest,
    ::testing::Values(
        LandingCase{"Move",
                    [](GameObject* o) {
                        return Tweens::DOMove(o->transform(), {1.1f, 2.7f, -0.3f}, 1);
                    },
                    [](GameObject* o) { return o->transform()->position(); },
                    {1.1f, 2.7f, -0.3f}},
        LandingCase{"LocalMove",
                    [](GameObject* o) {
                        return Tweens::DOLocalMove(o->transform(), {-4.9f, 0.1f, 3.3f}, 1);
                    },
                    [](GameObject* o) { return o->transform()->localPosition(); },
                    {-4.9f, 0.1f, 3.3f}},
        LandingCase{"Scale",
                    [](GameObject* o) {
                        return Tweens::DOScale(o->transform(), {0.7f, 2.3f, 0.1f}, 1);
                    },
                    [](GameObject* o) { return o->transform()->localScale(); },
                    {0.7f, 2.3f, 0.1f}},
        LandingCase{"Fade",
                    [](GameObject* o) { return Tweens::DOFade(o->GetComponent<CanvasGroup>(), 0.1f, 1); },
                    [](GameObject* o) { return Vector3(o->GetComponent<CanvasGroup>()->alpha, 0, 0); },
                    {0.1f, 0, 0}},
        LandingCase{"GenericFloat",
                    [](GameObject* o) {
                        // Copied into the lambdas by value, because they are called long after
                        // this function has returned.
                        Transform* target = o->transform();
                        return Tweens::To(
                            target, [target] { return target->localPosition().y; },
                            [target](float y) {
                                target->SetLocalPosition({target->localPosition().x, y, 0});
                            },
                            0.3f, 1);
                    },
                    [](GameObject* o) { return Vector3(0, o->transform()->localPosition().y, 0); },
                    {0, 0.3f, 0}}),
    [](const ::testing::TestParamInfo<LandingCase>& param) { return param.param.name; });

TEST_F(TweenTest, MoveIsInWorldSpaceAndLocalMoveInTheParentsSpace) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* worldMover = GameObject::Create("World", parent->transform());
    GameObject* localMover = GameObject::Create("Local", parent->transform());

    Tweens::DOMove(worldMover->transform(), {12, 0, 0}, 0.5f);
    Tweens::DOLocalMove(localMover->transform(), {2, 0, 0}, 0.5f);
    // Steps 0.75 seconds, past the half second both tweens take.
    world.Step(3, kQuarter);

    EXPECT_NEAR(worldMover->transform()->position().x, 12, 1e-4f);
    // World 12 lies 2 from the parent, which its scale of 2 makes 1 in local units. The local move
    // to 2 ends at 10 + 2 * 2 = 14 in the world.
    EXPECT_NEAR(worldMover->transform()->localPosition().x, 1, 1e-4f);
    EXPECT_NEAR(localMover->transform()->position().x, 14, 1e-4f);
}

TEST_F(TweenTest, DelayIsHonouredAndTheStartIsReadWhenTheDelayEnds) {
    Transform* t = GameObject::Create("Mover")->transform();
    Tweens::DOLocalMove(t, {10, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear);

    // Only 0.375 of the 0.5 seconds of delay have passed, so nothing has moved.
    world.Step(3, kEighth);
    EXPECT_EQ(t->localPosition().x, 0);
    // Moved by someone else during the delay: the tween goes on from here.
    t->SetLocalPosition({5, 0, 0});
    world.Step(5, kEighth);
    // One second in all leaves half a second of tween: from 5, half of the way to 10 is 7.5. A
    // start read when the tween was made would give 5.
    EXPECT_FLOAT_EQ(t->localPosition().x, 7.5f);
}

TEST_F(TweenTest, TimeLeftOverFromTheDelayCountsTowardsTheTween) {
    float value = 0;
    // A generic tween may have no target; it then works through its getter and setter alone.
    Tweens::To(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
        .SetDelay(0.25f)
        .SetEase(Ease::Linear);
    world.Step(1, 0.3125f);  // 0.25 of delay, then 0.0625 of tween
    EXPECT_FLOAT_EQ(value, 0.0625f);
}

// The expected value is the share of the way covered at half time. It can leave the range from 0
// to 1, as the back curves do.
struct MidpointCase {
    std::optional<Ease> ease;  // none: the default
    float expected;
};

class TweenEaseMidpointTest : public TweenTest, public ::testing::WithParamInterface<MidpointCase> {};

TEST_P(TweenEaseMidpointTest, ShapesTheValueHalfwayThrough) {
    float value = 0;
    Tween tween = Tweens::To(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 10, 1);
    // Without a given ease the tween keeps its default, which the first case expects to be at
    // 0.75.
    if (GetParam().ease) tween.SetEase(*GetParam().ease);
    world.Step(2, kQuarter);
    EXPECT_NEAR(value, 10 * GetParam().expected, 1e-4f);
}

// Most values follow from the formulas at 0.5: InCubic is 0.5 cubed, or 0.125, OutQuart is 1 -
// 0.5^4 = 0.9375, and InSine is 1 - cos(45 degrees). InBack and OutBack add up to 1 because they
// mirror each other.
INSTANTIATE_TEST_SUITE_P(
    Eases, TweenEaseMidpointTest,
    ::testing::Values(MidpointCase{std::nullopt, 0.75f}, MidpointCase{Ease::Linear, 0.5f},
                      MidpointCase{Ease::InQuad, 0.25f}, MidpointCase{Ease::InCubic, 0.125f},
                      MidpointCase{Ease::OutQuart, 0.9375f}, MidpointCase{Ease::InSine, 0.29289322f},
                      MidpointCase{Ease::InBack, -0.0876975f}, MidpointCase{Ease::OutBack, 1.0876975f},
                      MidpointCase{Ease::OutBounce, 0.765625f}, MidpointCase{Ease::InOutElastic, 0.5f}));

// Kept by hand: a curve missing from this list is not covered by the continuity test below.
constexpr Ease kAllEases[] = {
    Ease::Linear,       Ease::InSine,   Ease::OutSine,   Ease::InOutSine,   Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InBack,   Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(TweenEase, EveryCurveRunsUnbrokenFromExactlyZeroToExactlyOne) {
    constexpr int kSteps = 10000;
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Compared without tolerance, so a curve whose formula only comes close to 0 or 1 at its
        // ends fails.
        EXPECT_EQ(Tweens::Evaluate(ease, 0), 0);
        EXPECT_EQ(Tweens::Evaluate(ease, 1), 1);
        // The steepest curve (elastic) moves well under 0.004 per step; a mis-joined piece jumps further.
        float largestJump = 0;
        // The value at 0 was checked above, so the first step is measured from there.
        float previous = 0;
        for (int i = 1; i <= kSteps; ++i) {
            const float value = Tweens::Evaluate(ease, static_cast<float>(i) / kSteps);
            largestJump = std::max(largestJump, std::abs(value - previous));
            previous = value;
        }
        // With steps of 0.0001 this limit allows a slope of up to 40.
        EXPECT_LT(largestJump, 0.004f);
    }
}

TEST(TweenEase, InCurvesMirrorOutCurvesAndInOutCurvesAreSymmetric) {
    struct Family {
        Ease in, out, inOut;
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(static_cast<int>(f.in));
        // The samples fall on both sides of the middle, so both halves of the in-out curves are
        // compared.
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            // For example, InQuad at 0.3 is 0.09 and OutQuad at 0.7 is 0.91, which add up to 1.
            EXPECT_NEAR(Tweens::Evaluate(f.in, t), 1 - Tweens::Evaluate(f.out, 1 - t), 1e-5f) << t;
            EXPECT_NEAR(Tweens::Evaluate(f.inOut, t), 1 - Tweens::Evaluate(f.inOut, 1 - t), 1e-5f) << t;
        }
        // Symmetry puts the middle at one half, where the two pieces of the curve meet.
        EXPECT_NEAR(Tweens::Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
    }
}

TEST_F(TweenTest, RotationsSlerpInTheirOwnSpace) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Transform* worldTurner = GameObject::Create("World", parent->transform())->transform();
    Transform* localTurner = GameObject::Create("Local", parent->transform())->transform();

    // The child starts with its parent's world turn of 90 degrees, so it has 30 to go and a
    // quarter of that is 7.5. The local turner starts from zero and covers 30 of its 120.
    Tweens::DORotate(worldTurner, {0, 120, 0}, 1).SetEase(Ease::Linear);
    Tweens::DOLocalRotate(localTurner, {0, -120, 0}, 1).SetEase(Ease::Linear);
    world.Step(1, kQuarter);
    // A quarter of the way: slerp turns by a quarter of the angle (a normalised lerp would not).
    EXPECT_NEAR(Quaternion::Angle(worldTurner->rotation(), Quaternion::Euler(0, 90, 0)), 7.5f, 0.1f);
    EXPECT_NEAR(Quaternion::Angle(localTurner->localRotation(), Quaternion::identity()), 30, 0.1f);

    world.Step(3, kQuarter);
    EXPECT_NEAR(Quaternion::Angle(worldTurner->rotation(), Quaternion::Euler(0, 120, 0)), 0, 0.1f);
    EXPECT_NEAR(Quaternion::Angle(localTurner->localRotation(), Quaternion::Euler(0, -120, 0)), 0, 0.1f);
    // In the world the local turn of -120 adds to the parent's 90, giving -30.
    EXPECT_NEAR(Quaternion::Angle(localTurner->rotation(), Quaternion::Euler(0, -30, 0)), 0, 0.1f);
}

// The parameter is the elasticity: how far the swing passes the start on the far side, from 0 for
// not at all to 1 for in full.
class TweenPunchTest : public TweenTest, public ::testing::WithParamInterface<float> {};

TEST_P(TweenPunchTest, SwingsAroundTheStartAndSettlesExactlyOnIt) {
    const float elasticity = GetParam();
    Transform* t = GameObject::Create("Button")->transform();
    const Vector3 start{2, 2, 2};
    t->SetLocalScale(start);
    Tweens::DOPunchScale(t, {1, 0, 0.5f}, 1, 2, elasticity).SetEase(Ease::Linear);

    float lowest = start.x, highest = start.x;
    // Stops one step short of the full second, so the extremes are taken while the punch still
    // runs; the step after the loop must land on the start exactly.
    for (int frame = 0; frame < 63; ++frame) {
        world.Step(1, 1.0f / 64);
        lowest = std::min(lowest, t->localScale().x);
        highest = std::max(highest, t->localScale().x);
        // The punch has no y part, so this axis must not move at all.
        EXPECT_EQ(t->localScale().y, start.y);
    }
    world.Step(1, 1.0f / 64);

    EXPECT_EQ(t->localScale().x, start.x);
    EXPECT_EQ(t->localScale().y, start.y);
    EXPECT_EQ(t->localScale().z, start.z);
    // Two swings over a second, linearly fading: the first peaks at 7/8 of the punch.
    EXPECT_NEAR(highest, start.x + 0.875f, 0.01f);
    if (elasticity > 0) {
        // The swing back peaks at 3/8 of the time, when 5/8 of the strength is left. An elasticity
        // of 0.5 then gives 2 - 0.3125 = 1.6875.
        EXPECT_NEAR(lowest, start.x - 0.625f * elasticity, 0.01f);
    } else {
        // Without elasticity the scale only grows and returns, so it never drops below the start.
        EXPECT_EQ(lowest, start.x);
    }
}

INSTANTIATE_TEST_SUITE_P(Elasticity, TweenPunchTest, ::testing::Values(0.0f, 0.5f, 1.0f));

TEST_F(TweenTest, DelayedCallInRealTimeFiresWhileTheTimeScaleIsZero) {
    Time::SetTimeScale(0);
    int realtime = 0, scaled = 0;
    // A delayed call counts real time by default; the false passed in the next one switches it to
    // game time.
    Tweens::DelayedCall(0.5f, [&] { ++realtime; });
    Tweens::DelayedCall(
        0.5f, [&] { ++scaled; }, false);

    world.Step(3, kEighth);
    EXPECT_EQ(realtime, 0);
    // A full second has now gone by in real time, but none in game time.
    world.Step(5, kEighth);
    EXPECT_EQ(realtime, 1);
    EXPECT_EQ(scaled, 0);

    Time::SetTimeScale(1);
    // Half a second at normal speed is just what the scaled call still needs, as the frozen time
    // did not count.
    world.Step(4, kEighth);
    EXPECT_EQ(realtime, 1);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, SetUpdateRunsATweenInRealTime) {
    Time::SetTimeScale(0);
    Transform* t = GameObject::Create("Mover")->transform();
    // The setting belongs to the single tween: the scale tween on the same target stays frozen.
    Tweens::DOLocalMove(t, {1, 0, 0}, 0.5f).SetUpdate(true);
    Tweens::DOScale(t, {3, 3, 3}, 0.5f);
    world.Step(2, kQuarter);
    EXPECT_EQ(t->localPosition().x, 1);
    EXPECT_EQ(t->localScale().x, 1);
}

// The flag is handed to Kill; the other two are the x position and the number of completion
// callbacks expected afterwards.
struct KillCase {
    bool complete;
    float expectedX;
    int expectedCompletions;
};

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillingATargetStopsOrCompletesEachOfItsTweens) {
    Transform* t = GameObject::Create("Mover")->transform();
    Transform* other = GameObject::Create("Other")->transform();
    int completions = 0;
    Tweens::DOLocalMove(t, {8, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tweens::DOScale(t, {3, 3, 3}, 1).OnComplete([&] { ++completions; });
    // Has another target, so killing by target must pass it by.
    Tween untouched = Tweens::DOLocalMove(other, {8, 0, 0}, 1);
    world.Step(2, kQuarter);

    // Returns how many tweens were ended: the move and the scale of this target.
    EXPECT_EQ(Tweens::Kill(t, GetParam().complete), 2);
    EXPECT_EQ(t->localPosition().x, GetParam().expectedX);
    EXPECT_EQ(completions, GetParam().expectedCompletions);

    // Long enough for the killed tweens to have finished, so a tween that was still alive would
    // show here.
    world.Step(4, kQuarter);
    EXPECT_EQ(t->localPosition().x, GetParam().expectedX);
    EXPECT_EQ(completions, GetParam().expectedCompletions);
    EXPECT_EQ(other->localPosition().x, 8);
    EXPECT_EQ(Tweens::Kill(t), 0);
}

// Half a second into a linear move to 8, a plain kill leaves x at 4 and calls nothing. Completing
// puts x at 8 and runs both callbacks.
INSTANTIATE_TEST_SUITE_P(Modes, TweenKillTest,
                         ::testing::Values(KillCase{false, 4, 0}, KillCase{true, 8, 2}));

TEST_F(TweenTest, CompletingATweenStillInItsDelayLandsOnTheEnd) {
    Transform* t = GameObject::Create("Mover")->transform();
    int completions = 0;
    Tween tween = Tweens::DOLocalMove(t, {8, 0, 0}, 1).SetDelay(5).OnComplete([&] { ++completions; });
    world.Step(1, kQuarter);
    // Only 0.25 of the 5 seconds of delay have passed, so the move has not begun when it is made
    // to land.
    tween.Kill(true);
    // The second kill finds the tween ended and must not run the callback again.
    tween.Kill(true);
    EXPECT_EQ(t->localPosition().x, 8);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    GameObject* object = GameObject::Create("Doomed");
    auto* group = object->AddComponent<CanvasGroup>();
    bool completed = false;
    int sets = 0;
    Tween move = Tweens::DOMove(object->transform(), {5, 0, 0}, 1).OnComplete([&] { completed = true; });
    Tween fade = Tweens::To(
        group, [group] { return group->alpha; },
        [&sets, group](float a) {
            ++sets;
            // Writes through a plain pointer, so a call after the group is destroyed would touch a
            // dead component.
            group->alpha = a;
        },
        0, 1);
    world.Step(1, kQuarter);
    Object::Destroy(object);
    world.Step(1, kQuarter);
    // Counted after the step that follows Destroy, so a last write in that frame is tolerated, but
    // none later.
    const int setsBeforeDeath = sets;

    world.Step(4, kQuarter);
    EXPECT_EQ(sets, setsBeforeDeath);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // Asking an ended tween to complete must not bring its callback to life.
    move.Kill(true);
    EXPECT_FALSE(completed);
}

// Starts a tween from inside the frame's updates.
class TweenStarter : public Component {
public:
    bool fired = false;
    void Update() override {
        // Made once only, with no duration, so it lands in the first frame that runs it and shows
        // which frame that is.
        if (!fired) Tweens::DOScale(transform(), {4, 4, 4}, 0);
        fired = true;
    }
};

TEST_F(TweenTest, TweensMadeDuringAFrameStartOnTheNext) {
    Transform* t = GameObject::Create("Starter")->transform();
    t->gameObject()->AddComponent<TweenStarter>();
    Transform* chained = GameObject::Create("Chained")->transform();
    // This tween also lands in its first frame, so its callback makes the chained one while the
    // tweens are being run.
    Tweens::DOScale(t, {2, 2, 2}, 0).OnComplete([chained] { Tweens::DOScale(chained, {5, 5, 5}, 0); });

    world.Step(1, kQuarter);
    EXPECT_EQ(t->localScale().x, 2);  // the tween made before the frame, not the one from Update
    EXPECT_EQ(chained->localScale().x, 1);

    // Both tweens made during the last frame, one from Update and one from the callback, run now.
    world.Step(1, kQuarter);
    EXPECT_EQ(t->localScale().x, 4);
    EXPECT_EQ(chained->localScale().x, 5);
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
    float a = 0, b = 0, c = 0;
    int completions = 0;
    // Declared ahead of the assignment, because the setter below captures it by reference.
    Tween self;
    self = Tweens::To(
        nullptr, [&] { return a; },
        [&](float v) {
            a = v;
            // Ends the tween from within its own setter, on the first value it is given.
            self.Kill();
        },
        1, 1);
    Tweens::To(
        nullptr, [&] { return b; }, [&](float v) { b = v; }, 1, 0.25f)
        .OnComplete([&] {
            ++completions;
            // Only the third tween is counted: the first has killed itself, and this one is
            // already completing.
            EXPECT_EQ(Tweens::KillAll(), 1);
        });
    Tweens::To(
        nullptr, [&] { return c; }, [&](float v) { c = v; }, 1, 0.25f)
        .OnComplete([&] { ++completions; });

    world.Step(3, kQuarter);
    EXPECT_GT(a, 0);
    // The default ease is at 0.75 by the second step, so a value below 0.5 means the setter ran
    // for the first step only.
    EXPECT_LT(a, 0.5f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(b, 1);
    EXPECT_EQ(completions, 1);
    // Killed before it was given a value, though it was due in the same frame; the tweens thus run
    // in the order they were made.
    EXPECT_EQ(c, 0);
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndTheFrameGoesOn) {
    float value = 0;
    bool laterCompleted = false;
    Tween failing = Tweens::To(
        nullptr, [&] { return value; },
        [](float v) {
            // Throws on the first value above zero, which comes with the first step.
            if (v > 0) throw std::runtime_error("setter broke");
        },
        1, 1);
    Tweens::DelayedCall(
        0.25f, [] { throw std::runtime_error("callback broke"); }, false);
    Tweens::DelayedCall(
        0.5f, [&] { laterCompleted = true; }, false);

    world.Step(3, kQuarter);
    EXPECT_TRUE(world.Logged(LogType::Exception, "setter broke"));
    EXPECT_TRUE(world.Logged(LogType::Exception, "callback broke"));
    // Three frames were stepped but the error is logged once, because a throwing setter ends its
    // tween.
    EXPECT_EQ(world.CountLogged(LogType::Exception, "setter broke"), 1);
    EXPECT_FALSE(failing.IsActive());
    // Due after both failures, so it shows that they did not stop the other tweens.
    EXPECT_TRUE(laterCompleted);
}

TEST_F(TweenTest, EmptyHandlesAndMissingTargetsAreHarmless) {
    Tween empty;
    bool called = false;
    // A handle made by default refers to no tween. The settings can still be chained on it, and
    // completing it does not run the callback.
    empty.SetDelay(1).SetEase(Ease::InBack).SetUpdate(true).OnComplete([&] { called = true; }).Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsPlaying());

    // A move needs a transform, so unlike a generic tween it reports the null target and returns
    // an inactive handle.
    Tween orphan = Tweens::DOMove(nullptr, {1, 1, 1}, 1);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_TRUE(world.Logged(LogType::Error, "DOMove: no target"));
    world.Step(2, kQuarter);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
