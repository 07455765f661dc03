// The parental gate before each way out of the app that lives in this subsystem (the store page
// after a failed review, the Wi-Fi settings): passed, failed, closed, or left with the back key.

#include <functional>
#include <set>
#include <vector>

#include "engagement/parental_gate.h"
#include "engagement/popup_internet_connection.h"
#include "engagement/review_client.h"
#include "engagement_fixture.h"
#include "frame/ui/ui_manager.h"
#include "platform/canvas_group.h"
#include "platform/input.h"
#include "platform/ui.h"

using engine::LogType;

namespace {

// The index of a word is the digit it names. The gate gets this same list as numberWords and
// DigitsAsked searches it, so the two can't disagree on spelling.
const std::vector<std::string> kWords{"zero", "one", "two",   "three", "four",
                                      "five", "six", "seven", "eight", "nine"};

enum class WayOut { StorePage, WifiSettings };
enum class Answer { Right, Wrong, Close, BackKey };

class ParentalGateTest : public EngagementFixture {
protected:
    // The base SetUp runs first, so these two settings are laid over whatever it prepares. The
    // gate is switched on, and the missing network is what brings up the offline panel for the
    // Wi-Fi way out.
    void SetUp() override {
        EngagementFixture::SetUp();
        engine::Settings::SetFromFile("app.parental_gate", "true");
        Set("device.network", "none");
    }

    // The gate as a scene authors it, a popup of the scene's UIManager.
    void AddGate() {
        auto* object = engine::GameObject::CreateUI("ParentalGate");
        gate = object->AddComponent<ParentalGate>();
        gate->canvasGroup = object->AddComponent<engine::CanvasGroup>();
        gate->questionFormat = "Tap {0}";
        gate->numberWords = kWords;
        gate->content = engine::GameObject::CreateUI("Card", object->transform());
        // The card starts hidden, so a later check that content is active shows that an opening
        // turned it on.
        gate->content->SetActive(false);
        gate->questionText = engine::GameObject::CreateUI("Question", gate->content->transform())
                                 ->AddComponent<engine::Text>();
        // Labels and buttons are filled in one loop, so index i means the same key in both lists.
        // KeyShowing returns an index into numberLabels and Tap uses it in numberButtons. Names
        // count from 1, so index 0 is "GateNumber-1".
        for (int i = 0; i < ParentalGate::kKeys; ++i) {
            const std::string name = "GateNumber-" + std::to_string(i + 1);
            auto* button = engine::GameObject::CreateUI(name, gate->content->transform());
            gate->numberLabels.emplace_back(engine::GameObject::CreateUI(name + "Label", button->transform())
                                                ->AddComponent<engine::Text>());
            gate->numberButtons.emplace_back(button->AddComponent<engine::Button>());
        }
        gate->btnClose = engine::GameObject::CreateUI("CloseParentalGate", gate->content->transform())
                             ->AddComponent<engine::Button>();
        // The rest card hangs beside content and not inside it, so it can be shown while the
        // question and its keys are hidden.
        gate->restCard = engine::GameObject::CreateUI("Rest", object->transform());
        gate->restCard->SetActive(false);
        gate->btnCloseRest = engine::GameObject::CreateUI("CloseRest", gate->restCard->transform())
                                 ->AddComponent<engine::Button>();
        auto* manager = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        manager->arrPopups.emplace_back(gate);
        world.Step();
    }

    // Asks to leave the app by `way`; true when the gate came up.
    void Leave(WayOut way) {
        if (way == WayOut::StorePage) {
            // The store page is only a fallback: the review request has to fail before
            // ReviewClient tries to open it. The second stepped below gives that request time to
            // finish.
            Set("store_review.request", "fail");
            engine::GameObject::Create("ReviewClient")->AddComponent<ReviewClient>()->StartRequestReview();
            world.StepSeconds(1.0f);
        } else {
            auto* root = engine::GameObject::CreateUI("PopupInternetConnection");
            // The root stays inactive until contentGO and btnOk are set, so the component is first
            // active with both in place.
            root->SetActive(false);
            auto* prompt = root->AddComponent<PopupInternetConnection>();
            prompt->contentGO = engine::GameObject::CreateUI("Content", root->transform());
            prompt->btnOk = engine::GameObject::CreateUI("OkButton", prompt->contentGO->transform())
                                ->AddComponent<engine::Button>();
            root->SetActive(true);
            world.Step();
            prompt->btnOk->onClick.Invoke();
        }
    }
    // Counts what reached the device of the fixture: opened links for the store page, requests for
    // the settings screen for Wi-Fi. Zero therefore means that the gate held.
    int Opened(WayOut way) const {
        return way == WayOut::StorePage ? static_cast<int>(device->urls.size()) : device->wifiOpened;
    }
    // The key an adult reads off its label for `digit`.
    int KeyShowing(int digit) const {
        for (std::size_t i = 0; i < gate->numberLabels.size(); ++i) {
            if (gate->numberLabels[i]->text == std::to_string(digit)) return static_cast<int>(i);
        }
        // This failure doesn't stop the test. The 0 returned after it is a valid index, so the tap
        // that follows still lands on a key.
        ADD_FAILURE() << "no key shows " << digit;
        return 0;
    }
    // The words of the question back to digits, as an adult reads them.
    std::vector<int> DigitsAsked() const {
        // Finds the earliest number word at or after `at`, notes its digit and goes on behind it.
        // In "Tap three seven", "three" is found at 4, which gives 3 and moves `at` to 9; then
        // "seven" at 10 gives 7. A word that isn't found yields npos, the largest value, so it
        // never beats one that is.
        std::vector<int> digits;
        const std::string& question = gate->questionText->text;
        for (std::size_t at = 0; at < question.size();) {
            std::size_t best = std::string::npos;
            int digit = -1;
            for (int d = 0; d < 10; ++d) {
                const auto found = question.find(kWords[static_cast<std::size_t>(d)], at);
                if (found < best) best = found, digit = d;
            }
            if (digit < 0) break;
            digits.push_back(digit);
            at = best + kWords[static_cast<std::size_t>(digit)].size();
        }
        return digits;
    }
    void AnswerRight() {
        // The digits are read once, before the first tap, so a question that changes or disappears
        // during the taps doesn't disturb the loop.
        for (const int digit : DigitsAsked()) Tap(KeyShowing(digit));
    }
    void AnswerWrongAfter(int rightDigits) {
        // Needs rightDigits to be below the number of digits asked, since the digit at that index
        // is the one missed. Adding 1 modulo 10 always gives another digit: 3 becomes 4, and 9
        // becomes 0. With 0 the very first tap is wrong.
        const std::vector<int> digits = DigitsAsked();
        for (int i = 0; i < rightDigits; ++i) Tap(KeyShowing(digits[static_cast<std::size_t>(i)]));
        Tap(KeyShowing((digits[static_cast<std::size_t>(rightDigits)] + 1) % 10));
    }
    // Fires the click handler directly, with no pointer involved. Tests can therefore tap keys of
    // a closed or resting gate and check that nothing comes of it.
    void Tap(int button) { gate->numberButtons[static_cast<std::size_t>(button)]->onClick.Invoke(); }

    // Set by AddGate and not by SetUp, so a test that leaves the gate out must not touch it.
    engine::Ref<ParentalGate> gate;
};

struct GateCase {
    const char* name;
    WayOut way;
    Answer answer;
};

class EachWayOut : public ParentalGateTest, public ::testing::WithParamInterface<GateCase> {};

// Each case runs the same course: ask to leave, check that nothing has opened, answer, then check
// that the way out opened once for a right answer and not at all for the other three.
TEST_P(EachWayOut, OpensOnlyOnceTheGateIsPassed) {
    AddGate();
    const WayOut way = GetParam().way;
    Leave(way);
    ASSERT_TRUE(gate->isShowing());
    EXPECT_EQ(Opened(way), 0) << "nothing opens before the gate is passed";
    // This stops the test on a mismatch because the answering helpers rely on the words of the
    // question and gate->answer being the same digits.
    ASSERT_EQ(DigitsAsked(), gate->answer) << gate->questionText->text;
    switch (GetParam().answer) {
        case Answer::Right:
            AnswerRight();
            break;
        case Answer::Wrong:
            // Two right digits come first, so a partly right answer is shown to count for nothing.
            // The miss leaves the rest card up, and that card has its own close button.
            AnswerWrongAfter(2);
            EXPECT_TRUE(gate->isResting());
            gate->btnCloseRest->onClick.Invoke();
            break;
        case Answer::Close:
            gate->btnClose->onClick.Invoke();
            break;
        case Answer::BackKey:
            // The frame between press and release is the one in which the key is seen as pressed.
            // Releasing it afterwards keeps it from being held during the steps below.
            engine::InputFeed::KeyDown(engine::KeyCode::Escape);
            world.Step();
            engine::InputFeed::KeyUp(engine::KeyCode::Escape);
            break;
    }
    world.Step();
    EXPECT_FALSE(gate->isShowing());
    EXPECT_EQ(Opened(way), GetParam().answer == Answer::Right ? 1 : 0);
    // Taps every key once more after the gate has gone. A finished or abandoned question must not
    // run the action now, so the count stays at 1 after a pass and at 0 otherwise.
    for (int key = 0; key < ParentalGate::kKeys; ++key) Tap(key);
    world.Step();
    EXPECT_EQ(Opened(way), GetParam().answer == Answer::Right ? 1 : 0) << "the action runs at most once";
}

// All eight pairings of two ways out and four answers. The name becomes part of the test name, so
// it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, EachWayOut,
                         ::testing::Values(GateCase{"StorePagePassed", WayOut::StorePage, Answer::Right},
                                           GateCase{"StorePageWrong", WayOut::StorePage, Answer::Wrong},
                                           GateCase{"StorePageClosed", WayOut::StorePage, Answer::Close},
                                           GateCase{"StorePageBackKey", WayOut::StorePage, Answer::BackKey},
                                           GateCase{"WifiPassed", WayOut::WifiSettings, Answer::Right},
                                           GateCase{"WifiWrong", WayOut::WifiSettings, Answer::Wrong},
                                           GateCase{"WifiClosed", WayOut::WifiSettings, Answer::Close},
                                           GateCase{"WifiBackKey", WayOut::WifiSettings, Answer::BackKey}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ParentalGateTest, EveryOpeningLabelsTheTenKeysAndAsksDigitsInWords) {
    AddGate();
    std::set<std::vector<int>> questions;
    std::set<int> placesOfZero;
    // The questions and key places are random, so the limits after the loop leave room for chance:
    // over 30 different questions in 40 rounds, and more than 5 different places for the zero key.
    for (int round = 0; round < 40; ++round) {
        ParentalGate::Guard([] {});
        ASSERT_TRUE(gate->isShowing());
        ASSERT_TRUE(gate->content->activeSelf());
        // A set drops duplicates, so equality with the ten digits means that no digit is missing
        // from the keys.
        std::set<std::string> labels;
        for (const auto& label : gate->numberLabels) labels.insert(label->text);
        EXPECT_EQ(labels, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        EXPECT_EQ(DigitsAsked().size(), static_cast<std::size_t>(ParentalGate::kDigitsAsked));
        EXPECT_EQ(DigitsAsked(), gate->answer) << gate->questionText->text;
        questions.insert(gate->answer);
        placesOfZero.insert(KeyShowing(0));
        // Closing isn't a miss and starts no rest, so the next round gets a question again.
        gate->btnClose->onClick.Invoke();
    }
    EXPECT_GT(questions.size(), 30u) << "a child cannot learn what to tap";
    EXPECT_GT(placesOfZero.size(), 5u) << "nor where";
}

TEST_F(ParentalGateTest, AfterAWrongDigitTheGateRestsForAWhileThatDoublesAndAPassForgets) {
    AddGate();
    int opened = 0;
    const auto leave = [&opened] { ParentalGate::Guard([&opened] { ++opened; }); };
    // Needs a gate that isn't resting, as it first answers a question wrongly. For 5 s it waits
    // 4.5 s and expects the rest card, then 1 s more, 5.5 s in all, and expects a question. It
    // closes that question unanswered, so the run of misses goes on into the next call.
    const auto missAndCheckRest = [&](float seconds) {
        leave();
        AnswerWrongAfter(1);
        EXPECT_TRUE(gate->isResting()) << "a wrong digit puts the resting picture in the question's place";
        EXPECT_FALSE(gate->content->activeSelf());
        gate->btnCloseRest->onClick.Invoke();
        world.StepSeconds(seconds - 0.5f);
        leave();
        EXPECT_TRUE(gate->isResting()) << "still resting before " << seconds << " s";
        EXPECT_FALSE(gate->content->activeSelf()) << "no keys to press while resting";
        EXPECT_TRUE(gate->restCard->activeSelf());
        // The handlers are fired although the keys are hidden. The final count of `opened` would
        // show it if one of these taps got through.
        for (int key = 0; key < ParentalGate::kKeys; ++key) Tap(key);
        gate->btnCloseRest->onClick.Invoke();
        EXPECT_FALSE(gate->isShowing());
        world.StepSeconds(1.0f);
        leave();
        EXPECT_FALSE(gate->isResting()) << "asks again after " << seconds << " s";
        gate->btnClose->onClick.Invoke();
    };
    missAndCheckRest(5);
    missAndCheckRest(10);
    missAndCheckRest(20);
    leave();
    AnswerRight();
    EXPECT_EQ(opened, 1);
    // The pass has cleared the misses, so the rest is 5 s again and not the 40 s that would follow
    // 20.
    missAndCheckRest(5);
    EXPECT_EQ(opened, 1);
}

TEST_F(ParentalGateTest, ARestOfZeroSecondsAsksAgainAtOnce) {
    AddGate();
    // Set after the gate has been built, so the gate has to read the length of the rest when it
    // uses it.
    Set("app.parental_gate_rest_seconds", "0");
    ParentalGate::Guard([] {});
    AnswerWrongAfter(0);
    EXPECT_TRUE(gate->isResting()) << "the resting picture takes the taps after a miss";
    // Asked again with no time stepped and the rest card still open: the gate must go from resting
    // to a new question by itself.
    ParentalGate::Guard([] {});
    EXPECT_TRUE(gate->isShowing());
    EXPECT_FALSE(gate->isResting());
}

TEST_F(ParentalGateTest, WithoutAGateInTheSceneNothingOpens) {
    // AddGate is left out on purpose. The OK button still asks for the gate, and with none to show
    // the request is refused and logged, not let through.
    Leave(WayOut::WifiSettings);
    EXPECT_EQ(device->wifiOpened, 0);
    EXPECT_TRUE(
        world.Logged(LogType::Error, "ParentalGate: this scene has no parental gate; nothing is opened"));
}

TEST_F(ParentalGateTest, SwitchedOffTheWayOutOpensAtOnce) {
    // Replaces the "true" from SetUp. The gate is still added, so the test shows that the setting
    // alone keeps it from coming up.
    engine::Settings::SetFromFile("app.parental_gate", "false");
    AddGate();
    Leave(WayOut::WifiSettings);
    EXPECT_FALSE(gate->isShowing());
    EXPECT_EQ(device->wifiOpened, 1);
}

}  // namespace
