/*
 * Checks services reached through one global instance: how an absent one is made, what happens on
 * early access, on duplicates, on quitting and on scene changes, and how the master and the video
 * catalogue holder outlive their scene. A small service counts its initiations, which tells one
 * set-up from two. Tests build a world from named scene functions; loading a scene runs its
 * function and the creation calls, and later steps carry out scene changes and delayed work. The
 * instance is held in static state, so the order in which objects are created and destroyed
 * matters throughout.
 */
#include <gtest/gtest.h>

#include "frame/audio/audio_manager.h"
#include "frame/singleton/gloabal_virable.h"
#include "frame/singleton/master.h"
#include "frame/singleton/mono_singleton.h"
#include "frame/ui/ui_manager.h"
#include "frame_test_support.h"
#include "support/test_world.h"

using namespace engine;
using testing_world::TestWorld;

namespace frame_test {

class CountingService : public MonoSingleton<CountingService> {
public:
    // Static, so a second instance would add to the same count; the fixture has to zero it before
    // each test.
    static inline int initiations = 0;
    void Initiate() override { ++initiations; }
};

// Reaches the service from its own creation call, before the service's creation call has run.
class EarlyReader : public Component {
public:
    void Awake() override { found = MonoSingleton<CountingService>::Instance(); }
    // Kept so that the test can compare what the early read returned with the service that ends up
    // in the scene.
    Ref<CountingService> found;
};

}  // namespace frame_test

namespace {

using frame_test::CountingService;
using frame_test::EarlyReader;

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { CountingService::initiations = 0; }
};

TEST_F(SingletonTest, MissingServiceIsMadeOnceAsATemporaryObject) {
    TestWorld world;
    world.LoadEmpty();
    AudioManager* first = MonoSingleton<AudioManager>::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "Temp Instance of AudioManager");
    EXPECT_EQ(world.CountLogged(LogType::Warning, "No instance of AudioManager, a temporary one is created."),
              1);
    // The first warning is cleared so that an empty log after the second read proves no further
    // temporary object was made.
    Console::Instance().ClearCaptured();
    EXPECT_EQ(MonoSingleton<AudioManager>::Instance(), first);
    EXPECT_TRUE(world.console().Captured().empty());
}

TEST_F(SingletonTest, TemporaryInstanceIsInitiatedOnce) {
    TestWorld world;
    world.LoadEmpty();
    CountingService* service = MonoSingleton<CountingService>::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->gameObject()->name, "Temp Instance of CountingService");
    // This frame gives later life-cycle calls their chance to initiate the service a second time,
    // which the count below would show.
    world.Step();
    EXPECT_EQ(MonoSingleton<CountingService>::Instance(), service);
    EXPECT_EQ(CountingService::initiations, 1);
}

TEST_F(SingletonTest, ServiceReachedBeforeItsCreationCallIsInitiatedOnce) {
    TestWorld world({{"Scene", [] {
                          // The reader is created first, so its creation call precedes the
                          // service's. The service object already exists by the time of the read,
                          // so it must be found rather than replaced by a temporary one.
                          GameObject::Create("Reader")->AddComponent<EarlyReader>();
                          GameObject::Create("Service")->AddComponent<CountingService>();
                      }}});
    world.Load("Scene");
    world.Step();
    auto* reader = world.Find("Reader")->GetComponent<EarlyReader>();
    EXPECT_EQ(reader->found.get(), world.Find("Service")->GetComponent<CountingService>());
    EXPECT_EQ(CountingService::initiations, 1);
    EXPECT_FALSE(world.console().ContainsText("No instance of"));
    // When the service's own creation call comes, it finds itself already registered and must not
    // take itself for a duplicate.
    EXPECT_FALSE(world.console().ContainsText("Another instance of"));
}

TEST_F(SingletonTest, QuitForgetsTheInstanceSoTheNextReadLooksAgain) {
    TestWorld world({{"Scene", [] { GameObject::Create("Service")->AddComponent<CountingService>(); }}});
    world.Load("Scene");
    ASSERT_TRUE(MonoSingleton<CountingService>::m_Instance);
    // Quitting clears the static reference while the object stays in the world. The next read
    // finds the same component again and initiates it once more, which makes 2.
    world.world().QuitNow();
    EXPECT_FALSE(MonoSingleton<CountingService>::m_Instance);
    EXPECT_EQ(MonoSingleton<CountingService>::Instance(),
              world.Find("Service")->GetComponent<CountingService>());
    EXPECT_EQ(CountingService::initiations, 2);
}

// Two scenes with one manager each. With firstSurvives the first manager is carried over into the
// second scene, otherwise it goes with its own. The flag is captured by value because the scene
// function runs after this function has returned.
std::vector<BuildListEntry> TwoMenus(bool firstSurvives) {
    return {
        {"First",
         [firstSurvives] {
             auto* object = GameObject::Create("FirstUI");
             object->AddComponent<UIManager>();
             if (firstSurvives) DontDestroyOnLoad(object);
         }},
        {"Second", [] { GameObject::Create("SecondUI")->AddComponent<UIManager>(); }},
    };
}

TEST_F(SingletonTest, SecondUIManagerWhileTheFirstLivesIsDestroyed) {
    TestWorld world(TwoMenus(true));
    world.Load("First");
    UIManager* first = MonoSingleton<UIManager>::Instance();
    SceneManager::LoadScene("Second");
    // Two frames give the scene change and the destruction of the duplicate time to go through.
    world.Step(2);
    EXPECT_EQ(world.Find("SecondUI"), nullptr);
    EXPECT_EQ(MonoSingleton<UIManager>::Instance(), first);
    EXPECT_EQ(world.CountLogged(LogType::Error,
                                "Another instance of UIManager is already exist! Destroying self..."),
              1);
}

TEST_F(SingletonTest, EachSceneHasItsOwnUIManager) {
    TestWorld world(TwoMenus(false));
    world.Load("First");
    SceneManager::LoadScene("Second");
    // The first manager goes with its scene, so the second one registers without being seen as a
    // duplicate.
    world.Step(2);
    ASSERT_NE(world.Find("SecondUI"), nullptr);
    EXPECT_EQ(MonoSingleton<UIManager>::Instance(), world.Find("SecondUI")->GetComponent<UIManager>());
    EXPECT_FALSE(world.console().ContainsText("Another instance of"));
}

TEST_F(SingletonTest, MasterSurvivesAndTurnsTheConsoleOnAFrameLater) {
    TestWorld world(
        {{"Boot", [] { GameObject::Create("Master")->AddComponent<Master>(); }}, {"Main", [] {}}});
    world.Load("Boot");
    auto* master = world.Find("Master")->GetComponent<Master>();
    EXPECT_EQ(Master::Instance.get(), master);
    // Loading registers the instance at once, but readiness comes with the next frame.
    EXPECT_FALSE(master->isMasterReady);
    // Switched off by hand, so that finding it enabled after the step shows that the master did
    // it.
    Console::Instance().SetEnabled(false);
    world.Step();
    EXPECT_TRUE(master->isMasterReady);
    EXPECT_FALSE(master->isMasterLoaded);
    EXPECT_TRUE(Console::Instance().Enabled());
    SceneManager::LoadScene("Main");
    world.Step(2);
    EXPECT_NE(world.Find("Master"), nullptr);
}

// The indices are the entries' index fields in list order, and pick is compared with those fields,
// not used as a position.
struct CatalogueCase {
    std::string name;
    std::vector<int> indices;
    int pick;
    int expectedPosition;  // -1: no entry
};

class GloabalVirableTest : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(GloabalVirableTest, PicksTheEntryByItsIndexField) {
    const CatalogueCase& c = GetParam();
    TestWorld world;
    world.LoadEmpty();
    auto catalogue = std::make_shared<VideoAsset>();
    for (int index : c.indices) {
        auto data = std::make_shared<VideoData>();
        data->index = index;
        catalogue->dataList.push_back(data);
    }
    auto* global = frame_test::MakeWith<GloabalVirable>(
        "Global", [&](GloabalVirable& g) { g.videoDatasList = catalogue; });
    EXPECT_EQ(GloabalVirable::instance.get(), global);
    global->SetVideoAsset(c.pick);
    // The requested number is stored even when no entry carries it.
    EXPECT_EQ(global->indexMode, c.pick);
    // The branch also keeps -1 away from the cast below, which would turn it into a huge position.
    if (c.expectedPosition < 0) {
        EXPECT_EQ(global->videoData, nullptr);
    } else {
        EXPECT_EQ(global->videoData, catalogue->dataList[static_cast<std::size_t>(c.expectedPosition)]);
    }
    EXPECT_TRUE(world.console().Captured().empty());
}

// In the first row, pick 3 finds position 1, whereas position 3 holds index 1, so a lookup by
// position would fail. In {7, 3, 3} the first match wins. Index 9 matches nothing and yields null
// without a log line.
INSTANTIATE_TEST_SUITE_P(Catalogues, GloabalVirableTest,
                         ::testing::Values(CatalogueCase{"OutOfOrder", {5, 3, 0, 1, 2, 4}, 3, 1},
                                           CatalogueCase{"FirstOfTwoWithTheSameIndex", {7, 3, 3}, 3, 1},
                                           CatalogueCase{"UnknownIndex", {0, 1, 2}, 9, -1}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST(GloabalVirableLifecycleTest, SurvivesSceneLoadsAndReportsAMissingCatalogue) {
    TestWorld world(
        {{"Boot", [] { GameObject::Create("Global")->AddComponent<GloabalVirable>(); }}, {"Main", [] {}}});
    // Announced before the load, so the message is already expected whenever it arrives.
    world.ExpectLogged("GloabalVirable has no video catalogue");
    world.Load("Boot");
    world.Step();
    SceneManager::LoadScene("Main");
    world.Step(2);
    auto* global = world.Find("Global")->GetComponent<GloabalVirable>();
    ASSERT_NE(global, nullptr);
    // Without a catalogue the call still stores the index and leaves the video data null.
    global->SetVideoAsset(2);
    EXPECT_EQ(global->indexMode, 2);
    EXPECT_EQ(global->videoData, nullptr);
    EXPECT_TRUE(world.console().ContainsText("no video catalogue"));
}

}  // namespace
