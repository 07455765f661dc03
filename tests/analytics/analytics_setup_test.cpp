#include <string>

#include "analytics/analytics_setup_manager.h"
#include "analytics/remote_config_control.h"
#include "analytics_fixture.h"

using engine::LogType;

namespace {

class AnalyticsSetupTest : public AnalyticsFixture {
protected:
    // The limit is assigned after the component is added but before time is stepped, so the
    // waiting routine works with the test's value. Settings that should affect the first check
    // have to be in place before this call. Both pointers belong to the created object and are
    // only borrowed here.
    void Launch(float maxTime = 60) {
        auto* object = engine::GameObject::Create("AnalyticsServices");
        setup = object->AddComponent<AnalyticsSetupManager>();
        setup->maxTime = maxTime;
        holder = object->AddComponent<RemoteConfigControl>();
    }

    AnalyticsSetupManager* setup = nullptr;
    RemoteConfigControl* holder = nullptr;
};

TEST_F(AnalyticsSetupTest, AnAvailableSdkStartsTheRemoteConfigurationOnce) {
    Launch();
    world.StepSeconds(3);
    EXPECT_TRUE(setup->isInitialized);
    EXPECT_EQ(setup->dependencyStatus, platform::DependencyStatus::Available);
    EXPECT_TRUE(world.Logged(LogType::Error, "Analytics SDK is ready to use"));
    EXPECT_NE(analytics->DefaultInstance(), nullptr);
    EXPECT_TRUE(holder->isServiceInitialized);
    // Three simulated seconds leave room for further checks at the one-second rate, so a count of
    // one shows that success ended the routine.
    EXPECT_EQ(analytics->checksStarted(), 1) << "the routine ends once the SDK is usable";
    EXPECT_EQ(remote->fetchesStarted(), 1);
}

struct Unavailable {
    const char* setting;
    platform::DependencyStatus status;
    const char* line;
};

class UnavailableSdk : public AnalyticsSetupTest, public ::testing::WithParamInterface<Unavailable> {};

TEST_P(UnavailableSdk, ChecksEveryCallRateUpToMaxTimeAndNeverStartsTheConfiguration) {
    // The stored 40 differs from the component's own 25, so the later expectation of 25 proves
    // that the cache was not read.
    engine::PlayerPrefs::SetInt("ads_interval_android", 40);
    Set("analytics.dependency", GetParam().setting);
    Launch(3);
    // With a limit of 3 the checks fall at about 0, 1 and 2 seconds. Stepping on to 10 seconds
    // shows that no fourth check follows and that the counter rests at 3.
    world.StepSeconds(10);
    EXPECT_EQ(analytics->checksStarted(), 3);
    EXPECT_EQ(setup->time, 3.0f);
    EXPECT_FALSE(setup->isInitialized);
    EXPECT_EQ(setup->dependencyStatus, GetParam().status);
    // Each failed check logs its own error, so the number of lines has to match the number of
    // checks.
    EXPECT_EQ(world.CountLogged(LogType::Error, GetParam().line), 3);
    EXPECT_FALSE(holder->isServiceInitialized);
    EXPECT_EQ(holder->ads_interval_android, 25) << "the cache is read only once the SDK is usable";
    EXPECT_EQ(remote->fetchesStarted(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, UnavailableSdk,
    ::testing::Values(Unavailable{"missing", platform::DependencyStatus::UnavailableMissing,
                                  "Could not resolve all analytics SDK dependencies: UnavailableMissing"},
                      Unavailable{
                          "updaterequired", platform::DependencyStatus::UnavailableUpdaterequired,
                          "Could not resolve all analytics SDK dependencies: UnavailableUpdaterequired"},
                      Unavailable{"disabled", platform::DependencyStatus::UnavailableDisabled,
                                  "Could not resolve all analytics SDK dependencies: UnavailableDisabled"}),
    [](const auto& test) { return std::string(test.param.setting); });

TEST_F(AnalyticsSetupTest, ALaterSuccessfulCheckStartsTheConfiguration) {
    world.ExpectLogged("Could not resolve all analytics SDK dependencies: UnavailableUpdating");
    Set("analytics.dependency", "updating");
    Launch();
    // At 1.5 seconds the checks of seconds 0 and 1 have run and both answered "updating". The
    // setting then changes, so the third check, at second 2, is the first to succeed.
    world.StepSeconds(1.5f);
    ASSERT_EQ(analytics->checksStarted(), 2);
    EXPECT_FALSE(holder->isServiceInitialized);
    Set("analytics.dependency", "available");
    world.StepSeconds(1.5f);
    EXPECT_EQ(analytics->checksStarted(), 3);
    EXPECT_TRUE(setup->isInitialized);
    EXPECT_TRUE(holder->isServiceInitialized);
}

TEST_F(AnalyticsSetupTest, ChecksSlowerThanCallRateOverlap) {
    // A check takes 1.5 seconds but a new one is due after 1. The second therefore starts at
    // second 1, the first answers at 1.5 and ends the routine before a third is due, and the
    // second still answers at about 2.5.
    Set("analytics.dependency_latency", "1.5");
    Launch();
    world.StepSeconds(4);
    // The second check was asked for before the first answered; both succeed and both start the
    // configuration.
    EXPECT_EQ(analytics->checksStarted(), 2);
    EXPECT_EQ(remote->fetchesStarted(), 2);
}

TEST_F(AnalyticsSetupTest, AnErrorStartingTheCheckEndsTheRoutine) {
    world.ExpectLogged("analytics: the dependency check could not be started");
    Set("analytics.dependency_start_error", "true");
    Launch();
    world.Step(2);
    EXPECT_TRUE(world.console().ContainsText("the dependency check could not be started"));
    // Turning the error off again would let a later attempt succeed, so the count of zero after
    // five more seconds proves that the routine did not retry. It also shows that a check which
    // fails to start is not counted as started.
    Set("analytics.dependency_start_error", "false");
    world.StepSeconds(5);
    EXPECT_EQ(analytics->checksStarted(), 0);
    EXPECT_FALSE(holder->isServiceInitialized);
}

TEST_F(AnalyticsSetupTest, ABadDependencySettingIsNamed) {
    world.ExpectLogged("Could not resolve all analytics SDK dependencies: UnavailableOther");
    world.ExpectLogged("setting analytics.dependency: 'maybe'");
    Set("analytics.dependency", "maybe");
    Launch(1);
    world.StepSeconds(1);
    EXPECT_TRUE(world.console().ContainsText("setting analytics.dependency: 'maybe' is not one of"));
    EXPECT_EQ(setup->dependencyStatus, platform::DependencyStatus::UnavailableOther);
}

TEST_F(AnalyticsSetupTest, ASecondInstanceRemovesItsObjectAndTheFirstSurvivesSceneLoads) {
    Launch();
    auto* other = engine::GameObject::Create("Other");
    other->AddComponent<AnalyticsSetupManager>();
    // The reference is taken while the object still exists and tests false once it is destroyed.
    // The raw pointer could not be used for that question after the step.
    engine::Ref<engine::GameObject> otherRef(other);
    world.Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(AnalyticsSetupManager::instance.get(), setup);
    // Being in the run-long scene is what keeps the first manager alive across scene loads, so no
    // scene has to be loaded here.
    EXPECT_EQ(setup->gameObject()->scene(), world.world().runLongScene());
}

}  // namespace
