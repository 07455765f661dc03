// A handler bound to a generation runs on the main thread while the count still holds it, and not
// at all once the count has moved on: before the event, or between the event and the frame that
// carries it to the main thread.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ads/generation_guard.h"
#include "support/test_world.h"

namespace {

class Listener : public engine::Component {
public:
    int generation = 0;
    std::vector<int> heard;
    void Hear(int value) { heard.push_back(value); }
};

enum class MoveOn { Never, BeforeTheEvent, BeforeTheFrame };

struct GuardCase {
    std::string name;
    bool later;            // BindLater rather than Bind
    bool fromOtherThread;  // the event arrives on a thread of the SDK's own
    MoveOn moveOn;
    bool heard;
};

class GenerationGuardTest : public ::testing::TestWithParam<GuardCase> {
protected:
    GenerationGuardTest() { world.LoadEmpty(); }
    testing_world::TestWorld world;
};

TEST_P(GenerationGuardTest, RunsTheHandlerOnlyWhileItsGenerationIsCurrent) {
    const GuardCase& c = GetParam();
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
    const GenerationGuard guard(MainThreadRelay<Listener>(listener), &Listener::generation,
                                ++listener->generation);
    const auto handler = c.later ? guard.BindLater(&Listener::Hear) : guard.Bind(&Listener::Hear);
    if (c.moveOn == MoveOn::BeforeTheEvent) ++listener->generation;
    if (c.fromOtherThread)
        std::thread([&handler] { handler(7); }).join();
    else
        handler(7);
    const bool atOnce = !c.later && !c.fromOtherThread;
    EXPECT_EQ(listener->heard.size(), atOnce && c.heard ? 1u : 0u) << "before the next frame";
    if (c.moveOn == MoveOn::BeforeTheFrame) ++listener->generation;
    world.Step();
    EXPECT_EQ(listener->heard, c.heard ? std::vector<int>{7} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Events, GenerationGuardTest,
    ::testing::Values(GuardCase{"AtOnce", false, false, MoveOn::Never, true},
                      GuardCase{"AtOnceAfterTheCountMoved", false, false, MoveOn::BeforeTheEvent, false},
                      GuardCase{"Later", true, false, MoveOn::Never, true},
                      GuardCase{"LaterAfterTheCountMoved", true, false, MoveOn::BeforeTheEvent, false},
                      GuardCase{"LaterWhileTheCountMoves", true, false, MoveOn::BeforeTheFrame, false},
                      GuardCase{"OtherThread", false, true, MoveOn::Never, true},
                      GuardCase{"OtherThreadWhileTheCountMoves", false, true, MoveOn::BeforeTheFrame, false}),
    [](const ::testing::TestParamInfo<GuardCase>& param) { return param.param.name; });

}  // namespace
