/*
 * Covers the event hub, the extension that reaches it for a component, the checks in Common and
 * the read-only view of a map. In the hub tests, callbacks made by Recorder append their name and
 * argument to the fixture's calls, so one comparison covers who ran, in which order and with what.
 * The hub comes into being on the first Instance() call and lives as an object in the test's own
 * world, so a test starts without one.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "frame/events/common.h"
#include "frame/events/event_dispatcher.h"
#include "frame/events/event_dispatcher_extension.h"
#include "frame/events/read_only_dictionary.h"
#include "support/test_world.h"

using namespace engine;
using testing_world::TestWorld;

namespace {

class EventDispatcherTest : public ::testing::Test {
protected:
    EventDispatcherTest() { world.LoadEmpty(); }

    // The callback accepts an int only: any_cast throws std::bad_any_cast for another type or for
    // an empty argument. It also keeps this, so it must not run after the fixture is gone. Two
    // calls with the same name still give two different callbacks.
    EventCallback Recorder(const std::string& name) {
        return EventCallback([this, name](const std::any& param) {
            calls.push_back(name + ":" + std::to_string(std::any_cast<int>(param)));
        });
    }

    int HubObjects() {
        int count = 0;
        // Counts root objects by name, adding 1 for each match, so a second hub would show up as
        // 2.
        for (GameObject* root : world.world().LoadedRoots())
            count += root->name == "Singleton - EventDispatcher";
        return count;
    }

    TestWorld world;
    std::vector<std::string> calls;
};

TEST_F(EventDispatcherTest, SubscribersRunInOrderWithTheSameArgument) {
    EventDispatcher::Instance()->RegisterListener(EventID::OnShake, Recorder("A"));
    EventDispatcher::Instance()->RegisterListener(EventID::OnShake, Recorder("B"));
    EventDispatcher::Instance()->RegisterListener(EventID::OnTilt, Recorder("C"));
    EventDispatcher::Instance()->PostEvent(EventID::OnShake, 7);
    // C listens to another event and stays out of the list.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:7", "B:7"}));
}

TEST_F(EventDispatcherTest, EmptiedEntryIsDroppedOnTheNextPost) {
    auto* hub = EventDispatcher::Instance();
    const EventCallback a = Recorder("A");
    const EventCallback b = Recorder("B");
    hub->RegisterListener(EventID::OnShake, a);
    hub->RegisterListener(EventID::OnShake, b);
    hub->RemoveListener(EventID::OnShake, a);
    hub->RemoveListener(EventID::OnShake, b);
    // Removing the last listener leaves an empty entry behind. The next post is what drops it.
    EXPECT_TRUE(hub->_listeners.contains(EventID::OnShake));
    hub->PostEvent(EventID::OnShake, 1);
    EXPECT_FALSE(hub->_listeners.contains(EventID::OnShake));
    // A post without an entry and, further down, a removal from an event nobody registered for
    // must both pass quietly.
    hub->PostEvent(EventID::OnShake, 2);
    EXPECT_TRUE(calls.empty());
    hub->RemoveListener(EventID::OnSpill, a);
}

TEST_F(EventDispatcherTest, RemovingTakesOneOccurrenceOfThatCallbackOnly) {
    auto* hub = EventDispatcher::Instance();
    const EventCallback a = Recorder("A");
    hub->RegisterListener(EventID::OnShake, a);
    // Writes the same text as a but is a different callback, so removing a must not count it as a
    // match.
    hub->RegisterListener(EventID::OnShake, Recorder("A"));
    hub->RegisterListener(EventID::OnShake, a);
    hub->RemoveListener(EventID::OnShake, a);
    hub->PostEvent(EventID::OnShake, 3);
    // Three registrations less one leaves two calls. The list does not tell which of the two
    // occurrences of a was taken.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:3", "A:3"}));
}

TEST_F(EventDispatcherTest, SubscriberThatUnsubscribesDuringAPostLetsTheOthersRun) {
    auto* hub = EventDispatcher::Instance();
    EventCallback self;
    // self is declared first and captured by reference, so when the callback runs it can name
    // itself in RemoveListener.
    self = EventCallback([&](const std::any&) {
        calls.push_back("self");
        hub->RemoveListener(EventID::OnShake, self);
    });
    hub->RegisterListener(EventID::OnShake, self);
    hub->RegisterListener(EventID::OnShake, Recorder("B"));
    hub->PostEvent(EventID::OnShake, 4);
    hub->PostEvent(EventID::OnShake, 5);
    // Post 4 reaches self, which leaves the list while the hub is going through it, and B must not
    // be skipped because of that. Post 5 then finds only B.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "B:4", "B:5"}));
}

TEST_F(EventDispatcherTest, FirstReadMakesExactlyOneHub) {
    // HasInstance must come first, as it only looks, while Instance makes the hub.
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EventDispatcher* hub = EventDispatcher::Instance();
    EXPECT_EQ(EventDispatcher::Instance(), hub);
    EXPECT_TRUE(EventDispatcher::HasInstance());
    EXPECT_EQ(HubObjects(), 1);
    EXPECT_EQ(hub->gameObject()->name, "Singleton - EventDispatcher");
}

TEST_F(EventDispatcherTest, SecondHubDestroysItselfAndTheFirstClearsOnDestroy) {
    auto* hub = EventDispatcher::Instance();
    hub->RegisterListener(EventID::OnShake, Recorder("A"));
    GameObject::Create("Other")->AddComponent<EventDispatcher>();
    // The extra hub is gone after a step, together with the object it was added to, and the first
    // one stays in place.
    world.Step();
    EXPECT_EQ(world.Find("Other"), nullptr);
    EXPECT_EQ(EventDispatcher::Instance(), hub);
    Destroy(hub->gameObject());
    world.Step();
    // HasInstance is asked here because it does not create a hub, so it can show that none is
    // left.
    EXPECT_FALSE(EventDispatcher::HasInstance());
}

TEST_F(EventDispatcherTest, ExtensionReachesTheHubOnBehalfOfAComponent) {
    auto* component = GameObject::Create("Poster")->AddComponent<Component>();
    EventDispatcherExtension::RegisterListener(component, EventID::OnRefill, Recorder("R"));
    EventDispatcherExtension::PostEvent(component, EventID::OnRefill, 9);
    // A post without an argument delivers an empty any. Recorder would throw on it, so this
    // callback only reports whether a value came.
    EventDispatcherExtension::RegisterListener(component, EventID::None,
                                               EventCallback([&](const std::any& param) {
                                                   calls.push_back(param.has_value() ? "value" : "empty");
                                               }));
    EventDispatcherExtension::PostEvent(component, EventID::None);
    EXPECT_EQ(calls, (std::vector<std::string>{"R:9", "empty"}));
}

TEST(CommonTest, WarningsOnlyWhenTheConditionFails) {
    TestWorld world;
    Common::Warning(true, "x");
    EXPECT_TRUE(world.console().Captured().empty());
    Common::Warning(false, "x");
    EXPECT_TRUE(world.Logged(LogType::Warning, "x"));
    // Doubled braces stand for literal ones: {0} becomes 3, {1} becomes five and {{literal}} comes
    // out as {literal}.
    Common::Warning(false, nullptr, "{0} of {1} ({{literal}})", 3, "five");
    EXPECT_TRUE(world.Logged(LogType::Warning, "3 of five ({literal})"));
    // Two arguments for three placeholders: the one without a value stays in the text as written
    // and nothing is thrown.
    Common::Log("{0}-{1}-{2}", 1, 2);
    EXPECT_TRUE(world.Logged(LogType::Log, "1-2-{2}"));
}

TEST(CommonTest, AssertRaisesOnlyWhenFalse) {
    EXPECT_NO_THROW(Common::Assert(true, "never"));
    EXPECT_THROW(Common::Assert(false), AssertionException);
    try {
        Common::Assert(false, "{0} is not ready", "pool");
        // Reached only if Assert did not throw, which would otherwise let the test pass without
        // checking the message.
        FAIL();
    } catch (const AssertionException& e) {
        EXPECT_STREQ(e.what(), "pool is not ready");
    }
}

TEST(ReadOnlyDictionaryTest, ReadsThroughAndRefusesEveryChange) {
    std::map<std::string, int> wrapped{{"a", 1}, {"b", 2}};
    ReadOnlyDictionary<std::string, int> view(wrapped);
    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_EQ(view["a"], 1);
    // Added to the map after the view was made, yet the view sees it: it reads the wrapped map and
    // holds no copy. The map must therefore outlive the view.
    wrapped["c"] = 3;
    EXPECT_EQ(view.Count(), 3);
    EXPECT_TRUE(view.Contains({"c", 3}));
    // Contains compares the pair, so a known key with another value is not a match.
    EXPECT_FALSE(view.Contains({"c", 4}));
    int value = 0;
    EXPECT_TRUE(view.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b", "c"}));

    // Taken after "c" was added, so the comparison below shows that the refused calls changed
    // nothing before they threw.
    const auto before = wrapped;
    try {
        view.Set("a", 10);
        FAIL();
    } catch (const NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "This dictionary is read-only");
    }
    EXPECT_THROW(view.Add("d", 4), NotSupportedException);
    EXPECT_THROW(view.Remove("a"), NotSupportedException);
    EXPECT_THROW(view.Clear(), NotSupportedException);
    EXPECT_EQ(wrapped, before);

    std::vector<std::pair<std::string, int>> copy(4);
    // Three entries from index 1 fill slots 1 to 3 of the four exactly. Starting at 2 would need
    // five slots, so that call must throw.
    view.CopyTo(copy, 1);
    EXPECT_EQ(copy[1], (std::pair<std::string, int>{"a", 1}));
    EXPECT_THROW(view.CopyTo(copy, 2), std::out_of_range);
}

}  // namespace
