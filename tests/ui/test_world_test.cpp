// The test world's own checks: a tap goes through the pointer routing and fails when something
// else takes the press; teardown fails on a logged exception or an error line nobody expected.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "ui/ui_fixture.h"

using namespace engine;

namespace ui_testing {
namespace {

// The failures a block of test code reports, the test world's teardown included.
std::string FailuresOf(const std::function<void()>& body) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // A world created inside the body is also destroyed inside it, while the reporter is still
        // in place, so failures raised by its teardown are collected too.
        body();
    }
    // The inner scope has ended, so the normal reporter is back and failures from here on count
    // against the running test.
    std::string all;
    for (int i = 0; i < results.size(); ++i)
        all += results.GetTestPartResult(i).message() + std::string("\n");
    return all;
}

// Arrange prepares the button before the tap; failure is a piece of the message the tap must
// report, not the whole text.
struct TapCase {
    const char* name;
    std::function<void(Button*)> arrange;
    const char* failure;  // empty: the tap clicks the button once
};

class TapTest : public UiTest, public ::testing::WithParamInterface<TapCase> {};

// Only the tap runs under interception. The canvas and button belong to the fixture's world, whose
// own teardown still reports in the normal way.
TEST_P(TapTest, PressesThroughThePointerAndFailsWhenTheButtonCannotTakeIt) {
    auto* canvas = MakeCanvas();
    int clicks = 0;
    auto* button = MakeButton("Play", canvas->transform(), {0, 0}, {200, 200}, &clicks);
    GetParam().arrange(button);
    const std::string failures = FailuresOf([&] { world.Tap("Play"); });
    if (*GetParam().failure == '\0') {
        EXPECT_EQ(failures, "");
        EXPECT_EQ(clicks, 1);
        return;
    }
    // The captured text is printed when the expected piece is missing, since those failures would
    // otherwise not be seen.
    EXPECT_NE(failures.find(GetParam().failure), std::string::npos) << failures;
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TapTest,
    ::testing::Values(TapCase{"Clear", [](Button*) {}, ""},
                      TapCase{"Covered",
                              [](Button* button) {
                                  // Created after the button under the same parent, so it is drawn
                                  // over it, and 400x400 covers the 200x200 button. It has an
                                  // Image but no control, which is why the message says that
                                  // nothing was pressed.
                                  auto* cover = GameObject::CreateUI("Cover", button->transform()->parent());
                                  cover->AddComponent<Image>();
                                  cover->transform()->asRect()->sizeDelta = {400, 400};
                              },
                              "landed on Cover and pressed nothing instead"},
                      TapCase{"TakesNoRaycasts",
                              [](Button* button) { button->GetComponent<Image>()->raycastTarget = false; },
                              "landed on nothing and pressed nothing instead"},
                      TapCase{"Hidden", [](Button* button) { button->gameObject()->SetActive(false); },
                              "no active object named Play"},
                      TapCase{"NotInteractable", [](Button* button) { button->interactable = false; },
                              "IsInteractable"}),
    [](const auto& test) { return std::string(test.param.name); });

// Throws from inside a frame, to show that such an exception ends up in the log and is caught by
// the teardown check.
class UpdateThrower : public Component {
public:
    void Update() override { throw std::runtime_error("update broke"); }
};

// The body acts on a fresh, empty world; failure is a piece of what teardown must then report.
struct LogCase {
    const char* name;
    std::function<void(testing_world::TestWorld&)> body;
    const char* failure;  // empty: teardown passes
};

// Not based on UiTest: the world under test has to be created and destroyed inside the intercepted
// block.
class TeardownTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(TeardownTest, FailsOnAnExceptionOrAnErrorLineNobodyExpected) {
    const std::string failures = FailuresOf([] {
        // Destroyed at the end of this lambda, which is the moment the log check runs. GetParam is
        // static, so the lambda needs no capture.
        testing_world::TestWorld world;
        world.LoadEmpty();
        GetParam().body(world);
    });
    if (*GetParam().failure == '\0') {
        EXPECT_EQ(failures, "");
        return;
    }
    EXPECT_NE(failures.find(GetParam().failure), std::string::npos) << failures;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeardownTest,
    ::testing::Values(LogCase{"Exception", [](auto&) { Debug::LogException(std::runtime_error("boom")); },
                              "unexpected exception: boom"},
                      LogCase{"Error", [](auto&) { Debug::LogError("the pack is broken"); },
                              "unexpected error: the pack is broken"},
                      LogCase{"Warning", [](auto&) { Debug::LogWarning("slow frame"); }, ""},
                      LogCase{"AppExpectedError",
                              [](auto&) { Debug::LogError("Analytics SDK is ready to use"); }, ""},
                      LogCase{"Declared",
                              [](auto& world) {
                                  // Declared before the line is logged, and matched as a part of
                                  // it: "is broken" accepts "the pack is broken".
                                  world.ExpectLogged("is broken");
                                  Debug::LogError("the pack is broken");
                              },
                              ""},
                      LogCase{"DeclaredNeverLogged", [](auto& world) { world.ExpectLogged("is broken"); },
                              "expected an error line containing \"is broken\", none was logged"},
                      LogCase{"CheckedByTheTest",
                              [](auto& world) {
                                  Debug::LogError("the pack is broken");
                                  // Asking for the line and finding it counts as expecting it, so
                                  // teardown stays quiet. Were it not found, this expectation's
                                  // own failure would land in the captured text.
                                  EXPECT_TRUE(world.Logged(LogType::Error, "the pack is broken"));
                              },
                              ""},
                      LogCase{"ThrownByAComponentsFrame",
                              [](auto& world) {
                                  GameObject::Create("Thrower")->AddComponent<UpdateThrower>();
                                  world.Step();
                              },
                              "unexpected exception: update broke"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace ui_testing
