/*
 * Plays the rating popup against a simulated clock: a star is tapped, the stars light up in turn,
 * and the number tapped decides what follows. Five stars start a review and close the popup after
 * fixed waits, while three reveal the input field and the buttons. SetUp has already shown the
 * popup, so each test begins with it open and no star lit. Time moves only through the stepping
 * calls, and the checks sit just before and just after each expected moment.
 */
#include <string>
#include <vector>

#include "engagement/rate_us.h"
#include "engagement_fixture.h"
#include "platform/canvas_group.h"
#include "platform/ui.h"

namespace {

class RateUsTest : public EngagementFixture {
protected:
    void SetUp() override {
        EngagementFixture::SetUp();
        // Short enough for the review sheet to be launched while the popup is still waiting to
        // close.
        Set("store_review.latency_seconds", "0.2");
        auto* root = engine::GameObject::CreateUI("RateUs");
        root->SetActive(false);
        popup = root->AddComponent<RateUs>();
        popup->canvasGroup = root->AddComponent<engine::CanvasGroup>();
        popup->reviewClient = root->AddComponent<ReviewClient>();
        // Two separate sprite objects, because LitStars tells gold from silver by pointer and not
        // by picture.
        popup->goldStar = std::make_shared<engine::Sprite>();
        popup->silverStar = std::make_shared<engine::Sprite>();
        // Button and image of a star share an index one below its number: btnArray[4] is the tap
        // for five stars.
        for (int i = 1; i <= 5; ++i) {
            auto* star = engine::GameObject::CreateUI("Star-" + std::to_string(i), root->transform());
            popup->btnArray.push_back(star->AddComponent<engine::Button>());
            popup->imgArray.push_back(star->AddComponent<engine::Image>());
        }
        popup->inputGO = engine::GameObject::CreateUI("Input", root->transform());
        popup->inputGO->SetActive(false);
        popup->btnClose =
            engine::GameObject::CreateUI("CloseRateUs", root->transform())->AddComponent<engine::Button>();
        popup->btnRate =
            engine::GameObject::CreateUI("RateForUs", root->transform())->AddComponent<engine::Button>();
        popup->btnRate->gameObject()->SetActive(false);
        popup->ShowRate();
        world.Step();
    }

    int LitStars() const {
        int lit = 0;
        for (const auto& image : popup->imgArray) lit += image->sprite == popup->goldStar ? 1 : 0;
        return lit;
    }
    // A popup counts as visible only if it can be seen and also takes touches, so a faded one that
    // still blocked input would not pass as shown.
    bool Visible() const { return popup->canvasGroup->alpha > 0 && popup->canvasGroup->blocksRaycasts; }
    void Tap(engine::Button* button) { button->onClick.Invoke(); }

    engine::Ref<RateUs> popup;
};

TEST_F(RateUsTest, ShowingItLightsNoStarAndHidesTheCloseButton) {
    EXPECT_TRUE(Visible());
    EXPECT_EQ(LitStars(), 0);
    EXPECT_FALSE(popup->btnClose->gameObject()->activeSelf());
    EXPECT_EQ(popup->androidId, "org.example.lexibo");
}

TEST_F(RateUsTest, FiveStarsLightOneByOneThenStartTheReviewAndCloseAfterTheWaits) {
    Tap(popup->btnArray[4]);
    EXPECT_EQ(LitStars(), 1);
    // Times count from the tap: three stars are lit at 0.25 s, all five at 0.55 s. The first
    // lights at once, without a step.
    world.StepSeconds(0.25f);
    EXPECT_EQ(LitStars(), 3);
    EXPECT_EQ(review->requests(), 0);
    world.StepSeconds(0.3f);
    EXPECT_EQ(LitStars(), 5);
    EXPECT_EQ(review->requests(), 1) << "the review starts once the fifth star is lit (0.5 s)";
    EXPECT_EQ(popup->rateCount, 5);
    EXPECT_FALSE(popup->inputGO->activeSelf());
    world.StepSeconds(1.0f);  // 1.55 s after the tap
    EXPECT_TRUE(Visible());
    EXPECT_EQ(review->launches(), 1);
    // The popup closes at 0.5 + 1.0 + 0.15 = 1.65 s, so it is still there at 1.55 s and gone at
    // 1.7 s.
    world.StepSeconds(0.15f);  // 1.7 s: 0.5 s of stars, then 1.0 s and 0.15 s
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(device->urls.empty()) << "the review was shown, so the store page is not opened";
}

TEST_F(RateUsTest, ThreeStarsRevealTheInputAndButtonsAndRateClosesWithoutAReview) {
    Tap(popup->btnArray[2]);
    world.StepSeconds(0.55f);
    EXPECT_EQ(LitStars(), 3);
    EXPECT_TRUE(popup->inputGO->activeSelf());
    EXPECT_TRUE(popup->btnClose->gameObject()->activeSelf());
    EXPECT_TRUE(popup->btnRate->gameObject()->activeSelf());
    EXPECT_TRUE(Visible());

    Tap(popup->btnRate);
    world.StepSeconds(0.8f);
    EXPECT_TRUE(Visible());
    // After the tap on Rate the popup closes at 0.7 + 0.15 = 0.85 s, which lies between the checks
    // at 0.8 s and 0.9 s.
    world.StepSeconds(0.1f);  // 0.7 s and 0.15 s
    EXPECT_FALSE(Visible());
    EXPECT_EQ(review->requests(), 0);
    EXPECT_TRUE(device->urls.empty());
}

TEST_F(RateUsTest, CloseHidesAtOnce) {
    Tap(popup->btnArray[0]);
    world.StepSeconds(0.55f);
    Tap(popup->btnClose);
    EXPECT_FALSE(Visible());
    // Long enough for a leftover timed step to show itself: closing must not be followed by a
    // review.
    world.StepSeconds(1.5f);
    EXPECT_EQ(review->requests(), 0);
}

TEST_F(RateUsTest, ShowingAgainResetsTheStars) {
    Tap(popup->btnArray[3]);
    // Lets the stars finish lighting, so that there are lit stars and a count for the second
    // ShowRate to clear.
    world.StepSeconds(0.55f);
    Tap(popup->btnClose);
    popup->ShowRate();
    EXPECT_TRUE(Visible());
    EXPECT_EQ(LitStars(), 0);
    EXPECT_EQ(popup->rateCount, 0);
}

TEST_F(RateUsTest, TheRatingPromptLeavesTheMenusCounterAlone) {
    // The popup has its own rateCount. The saved "rate" value must come through a whole five-star
    // run unchanged.
    engine::PlayerPrefs::SetInt("rate", 2);
    Tap(popup->btnArray[4]);
    world.StepSeconds(2.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rate"), 2);
}

TEST_F(RateUsTest, WhenTheStoreHasNoReviewTheStorePageOpens) {
    Set("store_review.request", "fail");
    Tap(popup->btnArray[4]);
    // Covers 0.5 s of stars and 0.2 s for the failing request, after which the store page takes
    // the place of the review.
    world.StepSeconds(1.0f);
    EXPECT_EQ(device->urls, std::vector<std::string>{"https://store.example/details?id=org.example.lexibo"});
}

}  // namespace
