// Tests of the frame's small utilities. Contents: compact text and angles; triangle geometry; the
// ray fan; the draw plane; timing helpers (intervals, colour lerps, progress); canvas-group
// switches; render properties; texts; dates; shuffles; enum names; the exception log; the FPS
// display; rotate by drag; spawn in a circle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "frame/audio/audio_type.h"
#include "frame/pool/pool_type.h"
#include "frame/utility/axis.h"
#include "frame/utility/fps_display.h"
#include "frame/utility/frame_work_utility.h"
#include "frame/utility/rotate_by_drag.h"
#include "frame/utility/spawn_in_circle.h"
#include "frame_test_support.h"
#include "platform/ui.h"
#include "support/test_world.h"

using namespace engine;
using testing_world::TestWorld;

namespace {

// The name becomes part of the test's name, so it must be unique within the table and hold nothing
// but letters, digits and underscores.
struct NumberCase {
    std::string name;
    // 64 bits wide, because the table goes down to INT64_MIN.
    std::int64_t num;
    std::string text;
};

class ToStringTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ToStringTest, WritesCompactText) {
    EXPECT_EQ(FrameWorkUtility::ToString(GetParam().num), GetParam().text);
}

// Up to 10,000 in size a number is written in full. Beyond that it is cut toward zero, not
// rounded: 12,345 keeps 12 thousands and becomes "12,000", 12,900,000 becomes "12M" and
// -1,500,000,000 becomes "-1B". INT64_MIN has no positive counterpart in 64 bits, so a formatter
// that negates its input first would break on the last row.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ToStringTest,
    ::testing::Values(
        NumberCase{"Zero", 0, "0"}, NumberCase{"TenThousand", 10'000, "10000"},
        NumberCase{"MinusTenThousand", -10'000, "-10000"},
        NumberCase{"JustAboveTenThousand", 10'001, "10,000"}, NumberCase{"Thousands", 12'345, "12,000"},
        NumberCase{"MinusThousands", -12'345, "-12,000"}, NumberCase{"LargestThousands", 999'999, "999,000"},
        NumberCase{"SmallestMillions", 1'000'000, "1M"}, NumberCase{"Millions", 12'900'000, "12M"},
        NumberCase{"LargestMillions", 999'999'999, "999M"},
        NumberCase{"SmallestBillions", 1'000'000'000, "1B"}, NumberCase{"Billions", 2'345'678'901, "2B"},
        NumberCase{"MinusBillions", -1'500'000'000, "-1B"}, NumberCase{"Lowest", INT64_MIN, "-9223372036B"}),
    [](const auto& testCase) { return testCase.param.name; });

// Both results belong to the same input angle; the unwrapped value is not computed from the
// wrapped one.
struct AngleCase {
    std::string name;
    float angle;
    float wrapped;
    float unwrapped;
};

class AngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleTest, WrapsAndUnwraps) {
    EXPECT_FLOAT_EQ(FrameWorkUtility::WrapAngle(GetParam().angle), GetParam().wrapped);
    EXPECT_FLOAT_EQ(FrameWorkUtility::UnwrapAngle(GetParam().angle), GetParam().unwrapped);
}

// Wrapping drops whole turns and then takes a turn off anything above 180: 190 becomes -170 and
// 400 becomes 40, while -270 stays as it is. Unwrapping leaves angles from 0 up alone, even 400,
// and lifts negative ones into the turn: -400 leaves -40, and 360 - 40 = 320.
INSTANTIATE_TEST_SUITE_P(Angles, AngleTest,
                         ::testing::Values(AngleCase{"Half", 180, 180, 180},
                                           AngleCase{"PastHalf", 190, -170, 190},
                                           AngleCase{"MinusQuarter", -90, -90, 270},
                                           AngleCase{"MinusThreeQuarters", -270, -270, 90},
                                           AngleCase{"MoreThanATurn", 400, 40, 400},
                                           AngleCase{"MinusMoreThanATurn", -400, -40, 320},
                                           AngleCase{"FullTurn", 360, 0, 360}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST(GeometryTest, PointsOnTheTriangleCountAsInside) {
    // A corner and a point on an edge count as inside, so the comparisons must allow zero.
    const Vector2 a{0, 0}, b{4, 0}, c{0, 4};
    EXPECT_TRUE(FrameWorkUtility::PointInTriangle(a, a, b, c));
    EXPECT_TRUE(FrameWorkUtility::PointInTriangle({2, 0}, a, b, c));
    EXPECT_TRUE(FrameWorkUtility::PointInTriangle({1, 1}, a, b, c));
    EXPECT_TRUE(FrameWorkUtility::PointInTriangle({1, 1}, a, c, b));  // either winding
    // The long side runs along x + y = 4, and 3 + 3 = 6 lies beyond it.
    EXPECT_FALSE(FrameWorkUtility::PointInTriangle({3, 3}, a, b, c));
}

TEST(GeometryTest, WrapRotationGivesSignedAngles) {
    const Vector3 wrapped = FrameWorkUtility::WrapRotation(Quaternion::Euler(0, 270, 0));
    // 270 degrees comes back as -90. The tolerance covers the rounding on the way through a
    // quaternion.
    EXPECT_NEAR(wrapped.y, -90, 1e-3);
}

class RayFanTest : public ::testing::Test {
protected:
    RayFanTest() { world.LoadEmpty(); }
    // The position is the centre and the size is the full extent: a box at height 3 with size 0.5
    // spans 2.75 to 3.25.
    BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size) {
        auto* object = GameObject::Create(name);
        object->transform()->SetPosition(at);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
    TestWorld world;
};

TEST_F(RayFanTest, SamePointTwiceListsEachColliderOnce) {
    auto* near = Box("Near", {0, 2}, {1, 0.5f});
    auto* far = Box("Far", {0, 4}, {1, 0.5f});
    // Spans x from 2.5 to 3.5, so a ray straight up from the origin never meets it.
    Box("Aside", {3, 4}, {1, 1});
    // The list starts with a stale entry; ending at two hits shows that earlier content is
    // cleared.
    std::vector<RaycastHit2D> hits{RaycastHit2D{}};
    // The segment's two ends are the same point, so rays toward them coincide and would list both
    // boxes twice if repeats were kept.
    FrameWorkUtility::MutipleRayCastAll(&hits, {0, 0}, {0, 5}, {0, 5}, 1, Physics2D::AllLayers);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, far);
}

TEST_F(RayFanTest, FanSweepsTheSegmentAndEndsOnItsLastPoint) {
    auto* left = Box("Left", {-2, 3}, {0.5f, 0.5f});
    auto* middle = Box("Middle", {0, 3}, {0.5f, 0.5f});
    auto* right = Box("Right", {2.5f, 3}, {0.2f, 0.2f});
    std::vector<RaycastHit2D> hits;
    // Samples at x = -2, -1, 0, 1, 2 miss the right box; the last ray, to x = 2.5, finds it.
    FrameWorkUtility::MutipleRayCastAll(&hits, {0, 0}, {-2, 3}, {2.5f, 3}, 1, Physics2D::AllLayers);
    std::vector<Collider2D*> found;
    for (const auto& hit : hits) found.push_back(hit.collider);
    // Hits follow the order of the sweep, from the first point of the segment to the last.
    EXPECT_EQ(found, (std::vector<Collider2D*>{left, middle, right}));
    // The single version returns the first hit along the same sweep, here the box under the very
    // first ray.
    EXPECT_EQ(FrameWorkUtility::MutipleRayCast({0, 0}, {-2, 3}, {2.5f, 3}, 1, Physics2D::AllLayers).collider,
              left);
}

TEST_F(RayFanTest, StepThatIsNotPositiveCastsOnlyTheEndRays) {
    auto* start = Box("Start", {-2, 3}, {0.5f, 0.5f});
    Box("Between", {0, 3}, {0.5f, 0.5f});
    auto* end = Box("End", {2, 3}, {0.5f, 0.5f});
    // A zero step would never advance along the segment and a negative one would move away from
    // its end. NaN compares false with everything, so a test for step <= 0 would let it through.
    for (float step : {0.0f, -1.0f, NAN}) {
        std::vector<RaycastHit2D> hits;
        FrameWorkUtility::MutipleRayCastAll(&hits, {0, 0}, {-2, 3}, {2, 3}, step, Physics2D::AllLayers);
        std::vector<Collider2D*> found;
        for (const auto& hit : hits) found.push_back(hit.collider);
        EXPECT_EQ(found, (std::vector<Collider2D*>{start, end})) << "step " << step;
    }
    // The first ray, toward (5, 3), passes clear of every box, so the result has to come from the
    // end ray.
    EXPECT_EQ(FrameWorkUtility::MutipleRayCast({0, 0}, {5, 3}, {2, 3}, 0, Physics2D::AllLayers).collider,
              end);
}

TEST_F(RayFanTest, MissingResultListIsLeftAlone) {
    // Lies in the path of the ray, so the call has a hit it would want to store in the list.
    Box("Any", {0, 2}, {1, 1});
    FrameWorkUtility::MutipleRayCastAll(nullptr, {0, 0}, {0, 5}, {0, 5}, 1, Physics2D::AllLayers);
    EXPECT_TRUE(world.console().Captured().empty());
}

TEST(DrawPlaneTest, OutlineStaysAHundredSecondsAndTheNormalOneFrame) {
    TestWorld world;
    world.LoadEmpty();
    // Other line renderers may exist in the world, so the lines are picked out by their object's
    // name.
    const auto lines = [] {
        std::vector<LineRenderer*> found;
        for (auto* line : FindObjectsOfType<LineRenderer>()) {
            if (line->gameObject()->name == "DebugLine") found.push_back(line);
        }
        return found;
    };
    FrameWorkUtility::DrawPlane({0, 0, 2}, {1, 1, 0});
    // Read before any step, as one of the lines lasts a single frame.
    const auto drawn = lines();
    // Six green lines outline the square and one red line shows the normal.
    ASSERT_EQ(drawn.size(), 7u);
    // Facing forward, the square's half diagonal is the normal crossed with up, at the normal's length.
    EXPECT_EQ(drawn[0]->GetPosition(0), Vector3(-1, 1, 0));
    // The normal (0, 0, 2) has length 2, so the corners lie 2 away from the centre (1, 1, 0). This
    // line runs through the centre from x = -1 to x = 3.
    EXPECT_EQ(drawn[0]->GetPosition(1), Vector3(3, 1, 0));
    EXPECT_EQ(drawn[0]->startColor(), Color(0, 1, 0, 1));
    // The red line ends at the centre plus the normal: (1, 1, 0) + (0, 0, 2).
    EXPECT_EQ(drawn[6]->GetPosition(1), Vector3(1, 1, 2));
    EXPECT_EQ(drawn[6]->startColor(), Color(1, 0, 0, 1));
    world.Step();
    EXPECT_EQ(lines().size(), 6u);
    // Steps of a quarter second bring the world past the 100 s mark in about 400 frames.
    world.StepSeconds(101, 0.25f);
    EXPECT_TRUE(lines().empty());
}

// Records the real time of each call.
class Clocked : public Component {
public:
    std::vector<float> calls;
    void Note() { calls.push_back(Time::time()); }
};

class TimingTest : public ::testing::Test {
protected:
    TimingTest() {
        world.LoadEmpty();
        owner = GameObject::Create("Owner")->AddComponent<Clocked>();
    }
    // Rounds to the nearest frame, because the tests pass times that are no multiple of 1/64 s:
    // 2.9 s is 185.6 frames and becomes 186.
    void Step(float seconds) {
        world.Step(static_cast<int>(std::lround(seconds / frame_test::kStep)), frame_test::kStep);
    }
    TestWorld world;
    Clocked* owner = nullptr;
};

TEST_F(TimingTest, IntervalStartsAfterDelayPlusIntervalAndStopsWithItsOwner) {
    // With delay 1 and interval 2 the first call is due at 1 + 2 = 3 s, and the next ones at 5 s
    // and 7 s.
    FrameWorkUtility::InSecondsInterval(owner, 1, 2, [this] { owner->Note(); });
    Step(2.9f);
    EXPECT_TRUE(owner->calls.empty());
    Step(0.2f);
    ASSERT_EQ(owner->calls.size(), 1u);
    // The tolerance of 0.05 s is about three frames of 1/64 s.
    EXPECT_NEAR(owner->calls[0], 3, 0.05);
    Step(4);
    ASSERT_EQ(owner->calls.size(), 3u);
    EXPECT_NEAR(owner->calls[1], 5, 0.05);
    EXPECT_NEAR(owner->calls[2], 7, 0.05);
    // Switching the object off ends the repetition, and switching it on again does not resume it.
    // Otherwise the 6 s that follow would bring calls at 9, 11 and 13 s.
    owner->gameObject()->SetActive(false);
    owner->gameObject()->SetActive(true);
    Step(6);
    EXPECT_EQ(owner->calls.size(), 3u);
}

TEST_F(TimingTest, ZeroUpdatesCallsAtOnce) {
    int calls = 0;
    FrameWorkUtility::InUpdates(owner, 0, [&] { ++calls; });
    // No step has run yet, so the callback was called inside InUpdates() itself.
    EXPECT_EQ(calls, 1);
    // A count of 2 means the second update from now: nothing after one step, the call after two.
    FrameWorkUtility::InUpdates(owner, 2, [&] { ++calls; });
    world.Step();
    EXPECT_EQ(calls, 1);
    world.Step();
    EXPECT_EQ(calls, 2);
}

TEST_F(TimingTest, CallbacksEndWithTheirComponent) {
    int calls = 0;
    FrameWorkUtility::InSeconds(owner, 0.5f, [&] { ++calls; });
    // An empty callback is handed in as well, and registering it must cause no trouble.
    FrameWorkUtility::OnUpdate(owner, {});
    Destroy(owner->gameObject());
    // One second is twice the delay, so a callback that had outlived its owner would have fired by
    // now.
    Step(1);
    EXPECT_EQ(calls, 0);
    // Without an owner there is nothing to run on, and the result tests as false.
    EXPECT_FALSE(FrameWorkUtility::InSeconds(nullptr, 1, [&] { ++calls; }));
}

TEST_F(TimingTest, LerpColorEasesToTheEndAndReportsOnce) {
    auto* renderer = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    int completed = 0;
    FrameWorkUtility::LerpColor(owner, renderer, Color::black(), Color::white(), 0.5f, [&] { ++completed; });
    // Half of the 0.5 s fade has passed, and halfway from black to white every channel is near
    // 0.5.
    Step(0.25f);
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    // Stops the test here if no colour was set, because the next line dereferences the result.
    ASSERT_TRUE(block.GetColor("_Color"));
    EXPECT_NEAR(block.GetColor("_Color")->r, 0.5f, 0.05f);
    Step(0.5f);
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(*block.GetColor("_Color"), Color::white());
    // The clock is now 0.25 s past the end of the fade, so a completion reported on every later
    // frame would have raised the count above 1.
    EXPECT_EQ(completed, 1);
}

TEST_F(TimingTest, ProgressGrowsTheWidthAndKeepsTheHeight) {
    auto* bar = GameObject::CreateUI("Bar")->transform()->asRect();
    bar->sizeDelta = {0, 20};
    // A full width of 200 at progress 0.5 makes the target 100, and half of the duration brings
    // the bar to 50.
    FrameWorkUtility::DOProgress(bar, 200, 0.5f, owner, 0.5f);
    Step(0.25f);
    EXPECT_NEAR(bar->sizeDelta.x, 50, 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(bar->sizeDelta.x, 100);
    EXPECT_FLOAT_EQ(bar->sizeDelta.y, 20);
    // With a duration of 0 the width is set within the call, with no step needed: 200 * 0.25 = 50.
    FrameWorkUtility::DOProgress(bar, 200, 0.25f, owner, 0);
    EXPECT_FLOAT_EQ(bar->sizeDelta.x, 50);
}

TEST(CanvasGroupSwitchTest, HidingKeepsTheObjectActiveAndStopsAFade) {
    TestWorld world;
    world.LoadEmpty();
    auto* object = GameObject::CreateUI("Panel");
    auto* group = object->AddComponent<CanvasGroup>();
    // Starts a fade of one second. Raycasts go off at once, while the alpha is still on its way
    // down, so a panel that is fading out takes no more input.
    FrameWorkUtility::SetActive(group, false, 1);
    world.Step(6);
    EXPECT_GT(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    // A duration of 0 sets the final alpha immediately and must also end the running fade, which
    // would otherwise write its own values over it in the frames below.
    FrameWorkUtility::SetActive(group, false, 0);
    EXPECT_EQ(group->alpha, 0);
    world.Step(60);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_TRUE(object->activeSelf());
    FrameWorkUtility::SetActive(group, true, 0);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    // The last argument is an alpha here, not a duration, so a group that is not visible can stay
    // faintly drawn.
    FrameWorkUtility::IsVisible(group, false, 0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);
}

TEST(RenderPropertyTest, MaterialSlotPastTheEndIsRefused) {
    TestWorld world;
    world.LoadEmpty();
    world.ExpectLogged("ChangeMaterial: Sprite has no material slot 1");
    auto* renderer = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    auto first = Material::Create("Sprites/Default");
    auto second = Material::Create("Sprites/Default");
    renderer->sharedMaterials = {first};
    // The renderer has one material, so slot 1 is past the end. The call must log the error and
    // leave the list unchanged rather than extend it.
    FrameWorkUtility::ChangeMaterial(renderer, second, 1);
    EXPECT_EQ(renderer->sharedMaterials, (std::vector<std::shared_ptr<Material>>{first}));
    EXPECT_TRUE(world.console().ContainsText("no material slot 1"));
    FrameWorkUtility::ChangeMaterial(renderer, second, 0);
    EXPECT_EQ(renderer->sharedMaterials[0], second);

    FrameWorkUtility::ChangeColorProp(renderer, Color::red());
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    // The colour is read back from the renderer's property block, which is where ChangeColorProp()
    // puts it.
    EXPECT_EQ(*block.GetColor("_Color"), Color::red());
}

TEST(RenderPropertyTest, LayerReachesEveryDescendant) {
    TestWorld world;
    world.LoadEmpty();
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root->transform());
    auto* grandchild = GameObject::Create("Grandchild", child->transform());
    FrameWorkUtility::SetLayerRecursively(root, 5);
    EXPECT_EQ(root->layer, 5);
    // The grandchild shows that the call goes deeper than the direct children.
    EXPECT_EQ(grandchild->layer, 5);
}

// The actual text is computed while the table is built, before any test body runs, so the
// functions used there must work without a TestWorld.
struct TextCase {
    std::string name;
    std::string actual;
    std::string expected;
};

class TextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTest, Writes) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// A ratio is multiplied by 100 and then grouped: 12.345 becomes "1,234.5%". For binary text the
// second argument is a minimum width, so 5 is padded to eight digits while 10 keeps its four
// digits despite a width of 2. Zero still gives one digit, and -1 gives the 32 ones of its two's
// complement form.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextTest,
    ::testing::Values(TextCase{"PercentWithDecimals", FrameWorkUtility::ToPercent(0.125f, 2), "12.50%"},
                      TextCase{"PercentWithoutDecimals", FrameWorkUtility::ToPercent(0.5f, 0), "50%"},
                      TextCase{"PercentGrouped", FrameWorkUtility::ToPercent(12.345f, 1), "1,234.5%"},
                      TextCase{"NegativePercent", FrameWorkUtility::ToPercent(-0.25f, 1), "-25.0%"},
                      TextCase{"BinaryPadded", FrameWorkUtility::IntToBinaryString(5, 8), "00000101"},
                      TextCase{"BinaryLongerThanPadding", FrameWorkUtility::IntToBinaryString(10, 2), "1010"},
                      TextCase{"BinaryZero", FrameWorkUtility::IntToBinaryString(0, 0), "0"},
                      TextCase{"BinaryNegative", FrameWorkUtility::IntToBinaryString(-1, 4),
                               "11111111111111111111111111111111"},
                      TextCase{"Vector", FrameWorkUtility::LogVector2({1.5f, -0.25f}), "1.5  -0.25"}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(DateTest, UnixSecondsRoundTripThroughUtc) {
    const char* saved = std::getenv("TZ");
    // Copied before setenv(), which may invalidate the pointer that getenv() returned.
    const std::string previous = saved ? saved : "";
    // The conversions work on local time, so the zone is set to UTC to make the expected seconds
    // the same on every machine.
    setenv("TZ", "UTC", 1);
    tzset();
    using namespace std::chrono;
    const FrameWorkUtility::DateTime noon = local_days{year{2024} / 2 / 29} + hours(12) + milliseconds(900);
    const std::int64_t seconds = FrameWorkUtility::DateTimeToUnix(noon);
    // 19,782 days of 86,400 s plus 43,200 s for noon; the 900 ms are dropped.
    EXPECT_EQ(seconds, 1'709'208'000);
    EXPECT_EQ(FrameWorkUtility::UnixTimeToDateTime(seconds), noon - milliseconds(900));
    const FrameWorkUtility::DateTime lateNextDay = local_days{year{2024} / 3 / 1} + hours(23);
    // The two times are 35 hours apart, yet the span is one whole day. 2024 is a leap year, so 1
    // March follows 29 February directly.
    EXPECT_EQ(FrameWorkUtility::GetTimeSpan(lateNextDay, noon), days(1));
    // An unset TZ is not the same as an empty one, so the two cases are restored differently. The
    // checks above are EXPECT, not ASSERT, so a failed one does not skip this step.
    if (saved) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // The C library keeps the zone it has read, so it must be told to read the variable again.
    tzset();
}

TEST(RandomTest, ShufflesArePermutationsDrawnFromTheEngine) {
    TestWorld world({}, 3);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    FrameWorkUtility::Shuffle(list);
    // Sorting a copy and comparing shows that no value was lost or doubled, whatever order came
    // out.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // One of the 40,320 orders of eight items is the sorted one, so this check depends on the
    // draws this world supplies.
    EXPECT_NE(list, sorted);

    const std::vector<int> source{1, 2, 3, 4, 5};
    // The const source selects the form that returns a shuffled copy; the source itself stays in
    // order.
    auto copy = FrameWorkUtility::Shuffle(source);
    std::sort(copy.begin(), copy.end());
    EXPECT_EQ(copy, source);
    EXPECT_EQ(FrameWorkUtility::PickRandom(source, 3).size(), 3u);
    // Asking for more items than there are gives all five, without repeats to fill the count.
    EXPECT_EQ(FrameWorkUtility::PickRandom(source, 9).size(), 5u);
    // An empty list has nothing to pick, so the result is an empty optional instead of an invalid
    // access.
    EXPECT_FALSE(FrameWorkUtility::PickRandom(std::vector<int>{}).has_value());
    EXPECT_EQ(FrameWorkUtility::PickRandom(std::vector<int>{42}), 42);
    // The argument is a chance. 1 must succeed and a negative value must fail whatever number is
    // drawn, so both checks hold for any random state.
    EXPECT_TRUE(FrameWorkUtility::GetRating(1));
    EXPECT_FALSE(FrameWorkUtility::GetRating(-0.1f));
}

TEST(EnumTest, ParsesNamesWithoutRegardToCase) {
    EXPECT_EQ(FrameWorkUtility::ParseEnum<AudioType>("click"), AudioType::Click);
    EXPECT_EQ(FrameWorkUtility::ToEnum<PoolType>("EXPLOSION_2"), PoolType::Explosion_2);
    EXPECT_EQ(FrameWorkUtility::ParseEnum<Axis>("z"), Axis::Z);
    // An unknown name gives an empty optional, not some default value.
    EXPECT_FALSE(FrameWorkUtility::ParseEnum<AudioType>("Clack").has_value());
}

TEST(ExceptionLogTest, LogsTheMessageAsAnError) {
    TestWorld world;
    FrameWorkUtility::Log(std::runtime_error("boom"));
    EXPECT_TRUE(world.Logged(LogType::Error, "[Exception]boom"));
}

TEST(FPSDisplayTest, ShowsSmoothedFrameTimeInYellowAtTheTopLeft) {
    TestWorld world;
    world.LoadEmpty();
    // Set before the display is created, because the expected font size and label width belong to
    // this screen size.
    Screen::SetSize(800, 1000);
    auto* display = GameObject::Create("FPS")->AddComponent<FPSDisplay>();
    // The shown time is smoothed, so many equal frames are needed before it settles at 0.02 s,
    // which is 20.0 ms or 1 / 0.02 = 50 fps.
    world.Step(400, 0.02f);
    ASSERT_NE(display->label(), nullptr);
    EXPECT_EQ(display->label()->text, "20.0 ms (50 fps)");
    EXPECT_EQ(display->label()->fontSize, 40);
    EXPECT_EQ(display->label()->color, Color(1, 1, 0, 1));
    EXPECT_EQ(display->label()->rectTransform()->sizeDelta, Vector2(800, 20));
}

TEST(RotateByDragTest, SpinSlowsDownToRestFromEitherDirection) {
    TestWorld world;
    world.LoadEmpty();
    auto* spinner = GameObject::Create("Spinner")->AddComponent<RotateByDrag>();
    // At speed 1 the spin takes on the drag distance unchanged, so 12.5 in gives 12.5 out.
    spinner->rotationSpeed = 1;
    spinner->rotationDamping = 100;
    // Both signs are tried because damping that always subtracts would speed up a negative spin.
    for (float drag : {12.5f, -12.5f}) {
        PointerEventData data;
        data.delta = {drag, 0};
        spinner->OnPointerEvent(PointerEvent::BeginDrag, data);
        spinner->OnPointerEvent(PointerEvent::Drag, data);
        spinner->OnPointerEvent(PointerEvent::EndDrag, data);
        EXPECT_FLOAT_EQ(spinner->velocity(), drag);
        float previous = std::fabs(spinner->velocity());
        for (int frame = 0; frame < 30; ++frame) {
            world.Step(1, 0.01f);
            EXPECT_LE(std::fabs(spinner->velocity()), previous) << "drag " << drag << " frame " << frame;
            // The product turns negative once the spin has changed direction, so damping must stop
            // at zero and not overshoot.
            EXPECT_GE(spinner->velocity() * drag, 0) << "drag " << drag << " frame " << frame;
            previous = std::fabs(spinner->velocity());
        }
        // After 30 frames the spin must be exactly 0, not merely small.
        EXPECT_EQ(spinner->velocity(), 0) << "drag " << drag;
    }
}

TEST(SpawnInCircleTest, PlacesItemsOnTheCircleKeepingTheirHeight) {
    TestWorld world;
    world.LoadEmpty();
    auto* circle = GameObject::Create("Circle")->AddComponent<SpawnInCircle>();
    circle->radius = 2;
    for (int i = 0; i < 4; ++i) {
        auto* item = GameObject::Create("Item")->transform();
        // The 9s must be overwritten with places on the circle, while the differing heights must
        // survive.
        item->SetPosition({9, static_cast<float>(i), 9});
        circle->tfList.push_back(item);
    }
    circle->Spawn();
    // Four items stand 360 / 4 = 90 degrees apart, starting on the x axis and turning toward z:
    // item 1 lies at 2 * cos 90 = 0 and 2 * sin 90 = 2, with its own height of 1 in between.
    EXPECT_EQ(circle->tfList[0]->position(), Vector3(2, 0, 0));
    EXPECT_EQ(circle->tfList[1]->position(), Vector3(0, 1, 2));
    EXPECT_EQ(circle->tfList[2]->position(), Vector3(-2, 2, 0));
    EXPECT_EQ(circle->tfList[3]->position(), Vector3(0, 3, -2));
}

}  // namespace
