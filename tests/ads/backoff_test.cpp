// Load failures retry after 2, 4, 8, 16, 32, then 64 seconds, and a success resets the count.

#include "ads_fixture.h"

namespace ads_testing {
namespace {

struct BackoffCase {
    std::string name;
    const char* unit;
};

// Runs the same timing check for each unit, so the mediation units and the second network's
// interstitial must keep one schedule.
class Backoff : public AdsFixture, public ::testing::WithParamInterface<BackoffCase> {};

TEST_P(Backoff, RetriesAfterDoublingDelaysCappedAtAMinute) {
    const char* unit = GetParam().unit;
    StartServices();
    InitMediation();
    world.StepSeconds(2.1f);  // the banner and medium rectangle are created by then
    ASSERT_TRUE(network->IsLoading(unit));
    // Seven failures in a row. The second 64 shows that the delay stops growing instead of
    // reaching 128.
    for (float delay : {2.f, 4.f, 8.f, 16.f, 32.f, 64.f, 64.f}) {
        ASSERT_TRUE(network->CompleteLoad(unit, /*filled=*/false));
        // Read after the failure, so the only request that can raise it is the retry itself.
        const int requests = network->LoadRequests(unit);
        // Each delay is bracketed by 0.1 seconds on both sides: for the first, no request may come
        // by 1.9 seconds and exactly one must have come by 2.1.
        world.StepSeconds(delay - 0.1f);
        EXPECT_EQ(network->LoadRequests(unit), requests) << "too early for the retry after " << delay << " s";
        world.StepSeconds(0.2f);
        EXPECT_EQ(network->LoadRequests(unit), requests + 1) << "no retry after " << delay << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Units, Backoff,
                         ::testing::Values(BackoffCase{"Interstitial", kInterstitial},
                                           BackoffCase{"Rewarded", kRewarded}, BackoffCase{"Banner", kBanner},
                                           BackoffCase{"MediumRectangle", kMrec},
                                           BackoffCase{"Fallback", kFallback}),
                         [](const ::testing::TestParamInfo<BackoffCase>& param) { return param.param.name; });

TEST(BackoffDelay, DoublesUpToAMinute) {
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    // Attempts count from 1 and the delay is two to that power, up to 64: attempt 3 gives 8,
    // attempt 6 gives 64 and attempt 7 stays there.
    for (int attempt = 1; attempt <= 8; ++attempt)
        EXPECT_EQ(BackoffDelay(attempt), expected[attempt - 1]) << attempt;
}

TEST_F(AdsFixture, ASuccessfulLoadResetsTheInterstitialCounter) {
    StartServices();
    InitMediation();
    network->CompleteLoad(kInterstitial, false);
    // Just past the 2-second retry, so a request is open for the second failure. The 4.1 seconds
    // further down do the same for the next delay.
    world.StepSeconds(2.1f);
    network->CompleteLoad(kInterstitial, false);
    EXPECT_EQ(ads->interstitialRetryAttempt, 2);
    world.StepSeconds(4.1f);
    network->CompleteLoad(kInterstitial, true);
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);
    EXPECT_TRUE(journal->Has("inter_ad:InterstitialAdLoadFailedEvent"));
    EXPECT_TRUE(journal->Has("inter_ad:InterstitialAdLoadedEvent"));
}

TEST_F(AdsFixture, LoadingBeforeTheSdkIsReadyBacksOffToo) {
    StartServices();
    // Mediation has not been completed, so each call counts as a failed attempt and leaves a retry
    // scheduled under the method's name.
    ads->LoadInterstitial();
    ads->LoadInterstitial();
    EXPECT_EQ(ads->interstitialRetryAttempt, 2);
    EXPECT_TRUE(ads->IsInvoking("LoadInterstitial"));
}

}  // namespace
}  // namespace ads_testing
