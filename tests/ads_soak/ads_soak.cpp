// ads_soak: a long run of gate calls, rewarded and app-open requests against the local ad
// network with every fault switched on at random, checking that no continuation is lost or run
// twice and that the pacing holds. Full-screen ads pause the app while they are up, as on a
// phone, so nothing is asked of the app then; late closes come both within and well past the
// watchdog's times. Seeded; LEXIBO_SOAK_SEED picks another seed.

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include <sstream>

#include "ads/ads_fixture.h"

namespace ads_testing {
namespace {

// The tally is printed after the test framework's own report, so it is the run's last line.
std::string tally;

class ads_soak : public AdsFixture {
protected:
    ads_soak() {
        engine::Console::Instance().SetCapture(false);
        engine::Console::Instance().SetListener([this](const engine::LogEntry& entry) {
            if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) {
                if (errors_.fetch_add(1) == 0) firstError_ = entry.message;
            }
        });
    }
    ~ads_soak() override { engine::Console::Instance().SetListener({}); }

    std::atomic<int> errors_{0};
    std::string firstError_;
};

TEST_F(ads_soak, EveryContinuationRunsOnceAndPacingHolds) {
    std::uint32_t seed = 20261229;
    if (const char* text = std::getenv("LEXIBO_SOAK_SEED"))
        seed = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    std::cout << "seed: " << seed << std::endl;
    std::mt19937 random(seed);
    auto chance = [&random](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };

    SetFile("ads.step_mode", "false");
    SetFile("ads.seed", std::to_string(seed));
    SetFile("ads.event_thread", "mixed");
    SetFile("ads.init_latency", "0.3");
    SetFile("ads.load_latency", "0.6");
    SetFile("ads.display_failure", "0.15");
    SetFile("ads.auto_close_seconds", "2.5");
    SetFile("ads.close_late_seconds", "4");
    SetFile("ads.watchdog.max_on_screen_seconds", "12");
    for (const char* kind :
         {"interstitial", "rewarded", "banner", "mrec", "fallback_interstitial", "app_open"}) {
        SetFile(std::string("ads.fill.") + kind, "0.7");
    }
    StartServices(/*engaged=*/false);
    AppOpenAdManager::isStart = false;
    const float interval = 5;
    config->ads_interval_android = static_cast<int>(interval);

    constexpr int kGateCalls = 100000;
    constexpr int kEngagedAt = 500;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::uint8_t> gateRuns(kGateCalls, 0);
    std::vector<std::uint8_t> appOpenRuns;
    std::vector<std::uint8_t> rewardRuns;
    appOpenRuns.reserve(4096);
    rewardRuns.reserve(4096);
    int offMainThread = 0;
    int shownBeforeEngaged = 0;
    int shownInPause = 0;
    int shownTooSoon = 0;
    int shows = 0;
    double lastInterstitialEnd = -1e9;
    int pendingShow = -1;  // the gate call whose interstitial is up

    auto impressions = [this] {
        return network->Impressions(kInterstitial) + network->Impressions(kFallback);
    };
    auto now = [] { return static_cast<double>(engine::Time::realtimeSinceStartup()); };
    const char* closeModes[] = {"normal", "normal", "late", "twice", "never"};

    // The app is paused under every full-screen ad and resumed when it goes.
    struct PauseCounter : engine::Component {
        void OnApplicationPause(bool paused) override { (paused ? pauses : resumes) += 1; }
        int pauses = 0, resumes = 0;
    };
    auto* app = engine::GameObject::Create("App")->AddComponent<PauseCounter>();
    int framesUnderAds = 0;

    int call = 0;
    while (call < kGateCalls) {
        if (world.world().isCovered()) {
            // Nothing behind the ad can call the app's code: let the ad run its course.
            ++framesUnderAds;
            world.Step(1, 0.1f);
            continue;
        }
        if (chance(0.01)) {
            Set("ads.close_event", closeModes[random() % 5]);
            // From within the resume grace to past the maximum time on screen.
            Set("ads.close_late_seconds", std::to_string(std::uniform_int_distribution<int>(1, 20)(random)));
        }
        if (chance(0.004)) {
            world.world().Pause(true);
            world.StepSeconds(std::uniform_real_distribution<float>(0.2f, 6)(random), 0.1f);
            world.world().Pause(false);
        }
        if (chance(0.01)) {
            const std::size_t index = rewardRuns.size();
            rewardRuns.push_back(0);
            ads->ShowRewardVideo([&rewardRuns, &offMainThread, index, mainThread] {
                ++rewardRuns[index];
                if (std::this_thread::get_id() != mainThread) ++offMainThread;
            });
        }
        if (chance(0.005)) {
            const std::size_t index = appOpenRuns.size();
            appOpenRuns.push_back(0);
            appOpen->ShowAdIfAvailable([&appOpenRuns, &offMainThread, index, mainThread] {
                ++appOpenRuns[index];
                if (std::this_thread::get_id() != mainThread) ++offMainThread;
            });
        }
        for (int k = 0; k < 4 && call < kGateCalls; ++k, ++call) {
            if (call == kEngagedAt) ads->SetDone();
            const bool open = ads->doneAdsInterval;
            const int before = impressions();
            const int index = call;
            ads->ShowAdUnit(
                [&, index] {
                    ++gateRuns[index];
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    if (index == pendingShow) {
                        lastInterstitialEnd = now();
                        pendingShow = -1;
                    }
                },
                "next_video");
            if (impressions() == before) continue;
            ++shows;
            if (call < kEngagedAt) ++shownBeforeEngaged;
            if (!open) ++shownInPause;
            // Later pauses (rewards) only make the wait longer.
            if (now() - lastInterstitialEnd < interval - 0.05) ++shownTooSoon;
            if (gateRuns[index] == 0) pendingShow = index;
        }
        world.Step(1, 0.1f);
    }

    // Let everything still on screen close, or be given up on.
    Set("ads.close_event", "normal");
    world.StepSeconds(60, 0.1f);
    network->Flush();
    world.StepSeconds(1, 0.1f);

    int once = 0, never = 0, twice = 0;
    for (auto runs : gateRuns) {
        once += runs == 1;
        never += runs == 0;
        twice += runs > 1;
    }
    int appOpenNotOnce = 0;
    for (auto runs : appOpenRuns) appOpenNotOnce += runs != 1;
    int rewardTwice = 0;
    for (auto runs : rewardRuns) rewardTwice += runs > 1;

    EXPECT_GT(shows, 100) << "the run should show many interstitials";
    EXPECT_EQ(shownBeforeEngaged, 0);
    EXPECT_EQ(shownInPause, 0);
    EXPECT_EQ(shownTooSoon, 0);
    EXPECT_EQ(appOpenNotOnce, 0) << "of " << appOpenRuns.size() << " app-open requests";
    EXPECT_EQ(rewardTwice, 0) << "of " << rewardRuns.size() << " rewarded requests";
    EXPECT_EQ(offMainThread, 0);
    EXPECT_EQ(errors_.load(), 0) << firstError_;
    EXPECT_EQ(never, 0);
    EXPECT_EQ(twice, 0);
    EXPECT_GT(framesUnderAds, 0);
    EXPECT_FALSE(world.world().isPaused());
    EXPECT_EQ(app->pauses, app->resumes) << "every pause is followed by a resume";
    std::cout << "interstitials shown: " << shows << ", app-open requests: " << appOpenRuns.size()
              << ", rewarded requests: " << rewardRuns.size() << ", app paused " << app->pauses << " times ("
              << framesUnderAds << " frames under an ad)\n";
    std::ostringstream line;
    line << "gate calls: " << kGateCalls << ", run once: " << once << ", never: " << never
         << ", twice: " << twice;
    tally = line.str();
}

}  // namespace
}  // namespace ads_testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!ads_testing::tally.empty()) std::cout << ads_testing::tally << std::endl;
    return result;
}
