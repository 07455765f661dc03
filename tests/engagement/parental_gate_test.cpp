// The parental gate before each way out of the app that lives in this subsystem (the store page
// after a failed review, the Wi-Fi settings): passed, failed, closed, or left with the back key.

#include <functional>
#include <set>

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

const std::vector<std::string> kWords{"zero", "one", "two",   "three", "four",
                                      "five", "six", "seven", "eight", "nine"};

enum class WayOut { StorePage, WifiSettings };
enum class Answer { Right, Wrong, Close, BackKey };

class ParentalGateTest : public EngagementFixture {
protected:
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
        gate->questionFormat = "Tap the number {0}";
        gate->numberWords = kWords;
        gate->questionText =
            engine::GameObject::CreateUI("Question", object->transform())->AddComponent<engine::Text>();
        for (int i = 0; i < 6; ++i) {
            auto* button =
                engine::GameObject::CreateUI("GateNumber-" + std::to_string(i + 1), object->transform());
            engine::GameObject::CreateUI("Label", button->transform())->AddComponent<engine::Text>();
            gate->numberButtons.emplace_back(button->AddComponent<engine::Button>());
        }
        gate->btnClose = engine::GameObject::CreateUI("CloseParentalGate", object->transform())
                             ->AddComponent<engine::Button>();
        auto* manager = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        manager->arrPopups.emplace_back(gate);
        world.Step();
    }

    // Asks to leave the app by `way`; true when the gate came up.
    void Leave(WayOut way) {
        if (way == WayOut::StorePage) {
            Set("store_review.request", "fail");
            engine::GameObject::Create("ReviewClient")->AddComponent<ReviewClient>()->StartRequestReview();
            world.StepSeconds(1.0f);
        } else {
            auto* root = engine::GameObject::CreateUI("PopupInternetConnection");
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
    int Opened(WayOut way) const {
        return way == WayOut::StorePage ? static_cast<int>(device->urls.size()) : device->wifiOpened;
    }
    int ButtonOf(bool right) const {
        for (std::size_t i = 0; i < gate->shownNumbers.size(); ++i) {
            if ((gate->shownNumbers[i] == gate->answer) == right) return static_cast<int>(i);
        }
        return -1;
    }
    void Tap(int button) { gate->numberButtons[static_cast<std::size_t>(button)]->onClick.Invoke(); }

    engine::Ref<ParentalGate> gate;
};

struct GateCase {
    const char* name;
    WayOut way;
    Answer answer;
};

class EachWayOut : public ParentalGateTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(EachWayOut, OpensOnlyOnceTheGateIsPassed) {
    AddGate();
    const WayOut way = GetParam().way;
    Leave(way);
    ASSERT_TRUE(gate->isShowing());
    EXPECT_EQ(Opened(way), 0) << "nothing opens before the gate is passed";
    EXPECT_EQ(gate->questionText->text, "Tap the number " + kWords[static_cast<std::size_t>(gate->answer)]);
    switch (GetParam().answer) {
        case Answer::Right:
            Tap(ButtonOf(true));
            break;
        case Answer::Wrong:
            Tap(ButtonOf(false));
            break;
        case Answer::Close:
            gate->btnClose->onClick.Invoke();
            break;
        case Answer::BackKey:
            engine::InputFeed::KeyDown(engine::KeyCode::Escape);
            world.Step();
            engine::InputFeed::KeyUp(engine::KeyCode::Escape);
            break;
    }
    world.Step();
    EXPECT_FALSE(gate->isShowing());
    EXPECT_EQ(Opened(way), GetParam().answer == Answer::Right ? 1 : 0);
    Tap(ButtonOf(true));
    world.Step();
    EXPECT_EQ(Opened(way), GetParam().answer == Answer::Right ? 1 : 0) << "the action runs at most once";
}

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

TEST_F(ParentalGateTest, TheQuestionAndTheButtonsChangeAndTheAnswerIsAlwaysOnOne) {
    AddGate();
    std::set<int> answers;
    for (int round = 0; round < 40; ++round) {
        ParentalGate::Guard([] {});
        ASSERT_TRUE(gate->isShowing());
        std::set<int> distinct(gate->shownNumbers.begin(), gate->shownNumbers.end());
        EXPECT_EQ(distinct.size(), 6u);
        EXPECT_TRUE(distinct.contains(gate->answer));
        answers.insert(gate->answer);
        gate->btnClose->onClick.Invoke();
    }
    EXPECT_GT(answers.size(), 3u) << "a child cannot learn one place to tap";
}

TEST_F(ParentalGateTest, WithoutAGateInTheSceneNothingOpens) {
    Leave(WayOut::WifiSettings);
    EXPECT_EQ(device->wifiOpened, 0);
    EXPECT_TRUE(
        world.Logged(LogType::Error, "ParentalGate: this scene has no parental gate; nothing is opened"));
}

TEST_F(ParentalGateTest, SwitchedOffTheWayOutOpensAtOnce) {
    engine::Settings::SetFromFile("app.parental_gate", "false");
    AddGate();
    Leave(WayOut::WifiSettings);
    EXPECT_FALSE(gate->isShowing());
    EXPECT_EQ(device->wifiOpened, 1);
}

}  // namespace
