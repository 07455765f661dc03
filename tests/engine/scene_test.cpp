/*
 * Checks when scene loads take effect and which objects live through them. Service and Local write
 * to a shared journal as they wake and are destroyed, and SceneTest points that journal at its own
 * log, so the order of events can be compared as strings. Service marks its object to outlive
 * loads, while Local objects go with their scene.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace engine;
using testing_world::TestWorld;

namespace {

// Null except while a SceneTest case runs, so writers check it first.
std::vector<std::string>* journal = nullptr;

class Service : public Component {
public:
    void Awake() override {
        if (journal) journal->push_back(name() + " awake");
        DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        if (journal) journal->push_back(name() + " destroyed");
    }
};

class Local : public Component {
public:
    void Awake() override {
        // The count shows how many Local objects already exist when this one wakes.
        if (journal)
            journal->push_back(name() + " awake, finds " + std::to_string(FindObjectsOfType<Local>().size()));
    }
    void OnDestroy() override {
        if (journal) journal->push_back(name() + " destroyed");
    }
};

// Position in the list is the build index: Boot is 0, Main 1 and Story 2.
std::vector<BuildListEntry> Scenes() {
    return {
        {"Boot",
         [] {
             GameObject::Create("services")->AddComponent<Service>();
             GameObject::Create("boot-local")->AddComponent<Local>();
         }},
        {"Main",
         [] {
             GameObject::Create("menu-a")->AddComponent<Local>();
             GameObject::Create("menu-b")->AddComponent<Local>();
         }},
        {"Story", [] { GameObject::Create("player")->AddComponent<Local>(); }},
    };
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    // Runs before the members are destroyed, so nothing is journalled while the world closes.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    TestWorld world{Scenes()};
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    world.Load("Boot");
    // Drops the lines Boot wrote on waking, leaving only those of the switch.
    log.clear();
    SceneManager::LoadScene("Main");
    EXPECT_EQ(world.ActiveSceneName(), "Boot") << "nothing changes before the frame ends";
    world.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    // The old scene is gone before the new one is created, and the new one's objects all exist
    // before the first creation call.
    EXPECT_EQ(log, (std::vector<std::string>{"boot-local destroyed", "menu-a awake, finds 2",
                                             "menu-b awake, finds 2"}));
    EXPECT_NE(world.Find("services"), nullptr);
    EXPECT_EQ(world.Find("boot-local"), nullptr);
}

TEST_F(SceneTest, UnknownSceneLogsAnErrorAndChangesNothing) {
    world.ExpectLogged("Cannot load scene: invalid build index 17");
    world.ExpectLogged("Scene 'Album' couldn't be loaded");
    world.Load("Boot");
    SceneManager::LoadScene("Album");
    // The list ends at index 2, so 17 is out of range.
    SceneManager::LoadScene(17);
    world.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Boot");
    EXPECT_TRUE(world.console().ContainsText("Album"));
    EXPECT_TRUE(world.console().ContainsText("17"));
    // A background load of an unknown scene gives no operation, so callers must check for null
    // before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Album"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtPointNineUntilAllowed) {
    world.Load("Boot");
    auto operation = SceneManager::LoadSceneAsync(1);
    ASSERT_NE(operation, nullptr);
    // Set before the first step, so that no frame runs with activation allowed.
    operation->allowSceneActivation = false;
    world.Step();
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    world.Step(10);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(world.ActiveSceneName(), "Boot");
    EXPECT_EQ(world.Find("menu-a"), nullptr) << "a held scene is not live";

    operation->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(world.ActiveSceneName(), "Main");
}

TEST_F(SceneTest, AllowedBackgroundLoadStillActivatesOnALaterFrame) {
    world.Load("Boot");
    auto operation = SceneManager::LoadSceneAsync("Story");
    // Even with activation allowed, the first step leaves Boot active and the second switches.
    // LoadScene needs just one step.
    world.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Boot");
    world.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Story");
}

TEST_F(SceneTest, SurvivorsAreCreatedOnceAndLiveAcrossManyLoads) {
    world.Load("Boot");
    for (const char* name : {"Main", "Story", "Main"}) {
        SceneManager::LoadScene(name);
        world.Step();
    }
    // The log is not cleared in this test, so it covers the Boot load and the three that follow.
    EXPECT_EQ(std::count(log.begin(), log.end(), "services awake"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "services destroyed"), 0);
    // The one root is the "services" object, still held apart from the scenes that came and went.
    EXPECT_EQ(world.world().runLongScene()->roots().size(), 1u);
}

}  // namespace
