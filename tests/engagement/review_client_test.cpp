/*
 * Runs the review flow in its two steps, request and launch, and checks that an error in either
 * one ends at the store page. Settings decide whether a step succeeds and how long it takes, and
 * the fixture's review service counts the calls that reach it. The information from the request is
 * held until the launched review ends and is then cleared. The last tests cover the store link
 * itself, which is joined from a configured address and the encoded package identifier.
 */
#include <string>
#include <vector>

#include "engagement/review_client.h"
#include "engagement/store_link.h"
#include "engagement_fixture.h"

using engine::LogType;

namespace {

class ReviewClientTest : public EngagementFixture {
protected:
    void SetUp() override {
        EngagementFixture::SetUp();
        client = engine::GameObject::Create("ReviewClient")->AddComponent<ReviewClient>();
    }
    engine::Ref<ReviewClient> client;
};

struct ReviewCase {
    const char* name;
    const char* request;
    const char* launch;
    // Counts attempts, not successes: 0 when the request fails, because the launch is never
    // reached, but 1 when the launch itself fails.
    int launches;
    bool storePageOpened;
};

class ReviewFlow : public ReviewClientTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewFlow, FallsBackToTheStorePageOnAnyError) {
    Set("store_review.request", GetParam().request);
    Set("store_review.launch", GetParam().launch);
    client->StartRequestReview();
    world.StepSeconds(1.0f);
    EXPECT_EQ(review->requests(), 1);
    EXPECT_EQ(review->launches(), GetParam().launches);
    EXPECT_EQ(device->urls.size(), GetParam().storePageOpened ? 1u : 0u);
    EXPECT_FALSE(client->playReviewInfo.has_value()) << "the review information is cleared after the flow";
    // Compares two truths: the success line must be logged exactly when the store page was not
    // opened.
    EXPECT_EQ(world.Logged(LogType::Log, "store review: the review sheet was shown and closed"),
              !GetParam().storePageOpened);
}

INSTANTIATE_TEST_SUITE_P(Switches, ReviewFlow,
                         ::testing::Values(ReviewCase{"BothSucceed", "ok", "ok", 1, false},
                                           ReviewCase{"RequestFails", "fail", "ok", 0, true},
                                           ReviewCase{"LaunchFails", "ok", "fail", 1, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ReviewClientTest, EachStepTakesTheConfiguredLatency) {
    // The request ends at 0.5 s, so nothing is launched at 0.4 s and the launch has begun at 0.6
    // s. That second step lasts until about 1.0 s, which is why the information is still held at
    // the last check.
    Set("store_review.latency_seconds", "0.5");
    client->StartRequestReview();
    world.StepSeconds(0.4f);
    EXPECT_EQ(review->launches(), 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(review->launches(), 1);
    EXPECT_TRUE(client->playReviewInfo.has_value()) << "kept while the flow is shown";
}

TEST_F(ReviewClientTest, AnUnreadableSwitchIsNamedAndReadAsOk) {
    Set("store_review.request", "maybe");
    client->StartRequestReview();
    world.StepSeconds(1.0f);
    EXPECT_TRUE(world.Logged(LogType::Error,
                             "setting store_review.request: 'maybe' is not one of ok, fail; using ok"));
    EXPECT_EQ(review->launches(), 1);
}

TEST_F(ReviewClientTest, WithoutAStoreReviewServiceTheStorePageOpens) {
    // With no service there is nothing to wait for: the link is opened within StartRequestReview,
    // so no time is stepped before the check.
    platform::Services::Install<platform::StoreReviewSdk>(nullptr);
    client->StartRequestReview();
    EXPECT_EQ(device->urls, std::vector<std::string>{"https://store.example/details?id=org.example.lexibo"});
}

TEST_F(ReviewClientTest, WithoutAPackageIdentifierNoLinkIsOpened) {
    Set("app.package_id", "");
    Set("store_review.request", "fail");
    client->StartRequestReview();
    world.StepSeconds(1.0f);
    EXPECT_TRUE(device->urls.empty());
    EXPECT_TRUE(world.Logged(LogType::Error,
                             "ReviewClient: the store link (setting store.app_details_link) or the package "
                             "identifier (setting app.package_id) is empty; cannot open the store page"));
}

TEST_F(ReviewClientTest, TheStorePageIsTheConfiguredLinkAsTheMenuOpensIt) {
    // The link ends in "id=" and the package identifier is simply added behind it, so the setting
    // must include everything up to the value.
    Set("store.app_details_link", "https://store.example/apps/details?id=");
    Set("store_review.request", "fail");
    client->StartRequestReview();
    world.StepSeconds(1.0f);
    EXPECT_EQ(device->urls,
              std::vector<std::string>{"https://store.example/apps/details?id=org.example.lexibo"});
}

TEST_F(ReviewClientTest, ThePackageIdentifierIsPercentEncodedAsTheIdValue) {
    Set("store.app_details_link", "market://details?id=");
    EXPECT_EQ(StoreLink::AppDetails("org.example.lexibo"), "market://details?id=org.example.lexibo");
    // Left as it is, "&" would end the id value and start another parameter. Each reserved
    // character becomes its byte in hex, and "é" becomes two because UTF-8 stores it as C3 A9.
    EXPECT_EQ(StoreLink::AppDetails("a b&c=d/é"), "market://details?id=a%20b%26c%3Dd%2F%C3%A9");
    // Without an identifier the result is no link at all, not one with a bare "id=" that a caller
    // might open.
    EXPECT_EQ(StoreLink::AppDetails(""), "");
    Set("store.app_details_link", "");
    EXPECT_EQ(StoreLink::AppDetails("org.example.lexibo"), "") << "no link configured";
}

}  // namespace
