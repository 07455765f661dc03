/*
 * Puts a question for adults in front of an action that leaves the app. Guard runs the action at
 * once or hands it to the scene's gate, where Ask keeps it in pending_ and AskQuestion draws the
 * digits and shuffles the keys. OnNumber checks the taps one by one and either runs the action or
 * calls Miss, which starts a rest. The miss count and the end of the rest are static, so closing
 * the popup or loading another scene does not shorten a rest.
 */
#include "engagement/parental_gate.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "frame/ui/ui_manager.h"
#include "frame/utility/setting_switch.h"
#include "platform/settings.h"

namespace {
constexpr const char* kRestSetting = "app.parental_gate_rest_seconds";
constexpr float kDefaultRestSeconds = 5;
// However many misses, the gate asks again within the hour.
constexpr float kLongestRest = 3600;

const engine::Color kEntered = engine::Color::FromBytes(120, 110, 220);
const engine::Color kToEnter = engine::Color::FromBytes(215, 215, 225);

// Only the first {0} is replaced; a format without it comes back unchanged, and the words are then
// not shown.
std::string Question(const std::string& format, const std::string& words) {
    std::string text = format;
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, words);
    return text;
}

// Zero is accepted and means no waiting time; a value that is negative or not a number is logged
// and replaced by the default.
float FirstRest() {
    if (!engine::Settings::IsDeclared(kRestSetting)) engine::Settings::DeclareListed(kRestSetting);
    const auto seconds = engine::Settings::GetNumber(kRestSetting);
    if (!seconds || *seconds < 0) {
        engine::Debug::LogError(std::string("setting ") + kRestSetting + ": '" +
                                engine::Settings::GetString(kRestSetting) +
                                "' is not a number of seconds of 0 or more; using 5");
        return kDefaultRestSeconds;
    }
    return static_cast<float>(*seconds);
}

float Now() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

int ParentalGate::misses_ = 0;
float ParentalGate::restUntil_ = 0;

bool ParentalGate::IsOn() { return SettingSwitch("app.parental_gate"); }

float ParentalGate::RestingFor() { return std::max(0.0f, restUntil_ - Now()); }

void ParentalGate::ForgetMisses() {
    misses_ = 0;
    restUntil_ = 0;
}

void ParentalGate::Guard(std::function<void()> action) {
    if (!action) return;
    if (!IsOn()) {
        action();
        return;
    }
    ParentalGate* gate = UIManager::m_Instance ? UIManager::m_Instance->GetPopup<ParentalGate>() : nullptr;
    if (!gate) gate = engine::FindObjectOfType<ParentalGate>();
    if (!gate) {
        engine::Debug::LogError("ParentalGate: this scene has no parental gate; nothing is opened");
        return;
    }
    gate->Ask(std::move(action));
}

void ParentalGate::Start() {
    // The result is not used here: the call reports a bad setting at start-up rather than at the
    // first miss.
    FirstRest();
    for (std::size_t i = 0; i < numberButtons.size(); ++i) {
        if (!numberButtons[i]) continue;
        const int button = static_cast<int>(i);
        numberButtons[i]->onClick.AddListener([this, button] { OnNumber(button); });
    }
    if (btnClose) btnClose->onClick.AddListener([this] { Close("closed"); });
    if (btnCloseRest) btnCloseRest->onClick.AddListener([this] { Close("closed while resting"); });
}

void ParentalGate::Ask(std::function<void()> action) {
    // AskQuestion indexes these lists by digit and key position without further checks, so wrong
    // sizes must stop here.
    if (numberWords.size() != kKeys || numberButtons.size() != kKeys || numberLabels.size() != kKeys) {
        engine::Debug::LogError(
            "ParentalGate: the gate needs ten number words, ten keys and their labels; nothing is opened");
        return;
    }
    if (RestingFor() > 0) {
        // Nothing is kept for later: the grown-up asks again once the gate is awake.
        pending_ = nullptr;
        ShowRest();
        return;
    }
    pending_ = std::move(action);
    AskQuestion();
}

void ParentalGate::AskQuestion() {
    std::vector<int> digits(kKeys);
    for (int n = 0; n < kKeys; ++n) digits[static_cast<std::size_t>(n)] = n;
    // Fisher-Yates shuffle: position i swaps with a random position from 0 to i, so each digit
    // stays on exactly one key.
    for (int i = kKeys - 1; i > 0; --i) {
        std::swap(digits[static_cast<std::size_t>(i)],
                  digits[static_cast<std::size_t>(engine::Random::Range(0, i + 1))]);
    }
    shownNumbers = digits;
    answer.clear();
    std::string words;
    for (int i = 0; i < kDigitsAsked; ++i) {
        // Each digit is drawn on its own, so an answer may repeat one, as in 7, 7, 2.
        const int digit = engine::Random::Range(0, kKeys);
        answer.push_back(digit);
        if (i > 0) words += ", " + thenWord + " ";
        words += numberWords[static_cast<std::size_t>(digit)];
    }
    if (questionText) questionText->text = Question(questionFormat, words);
    for (std::size_t i = 0; i < numberLabels.size(); ++i) {
        if (numberLabels[i]) numberLabels[i]->text = std::to_string(shownNumbers[i]);
    }
    entered = 0;
    ShowProgress();
    // Both flags are set before OnShow, which reads resting_ to choose between the question card
    // and the resting card.
    resting_ = false;
    showing_ = true;
    OnShow();
}

void ParentalGate::ShowRest() {
    resting_ = true;
    showing_ = true;
    engine::Debug::Log("ParentalGate: resting after a wrong answer; nothing is opened");
    OnShow();
}

void ParentalGate::OnNumber(int button) {
    // These checks also keep entered inside answer: a miss sets resting_ and the last right digit
    // hides the popup, so no further tap is compared until a new question resets entered.
    if (!showing_ || resting_ || button < 0 || button >= static_cast<int>(shownNumbers.size())) return;
    if (shownNumbers[static_cast<std::size_t>(button)] != answer[static_cast<std::size_t>(entered)]) {
        Miss();
        return;
    }
    ++entered;
    ShowProgress();
    if (entered < static_cast<int>(answer.size())) return;
    misses_ = 0;
    restUntil_ = 0;
    // Taken before it runs, so a second tap cannot run it again.
    auto action = std::exchange(pending_, nullptr);
    // This clears pending_, so the action had to be moved out first. The gate is also closed
    // before the action runs.
    OnHide();
    engine::Debug::Log("ParentalGate: passed");
    if (action) action();
}

void ParentalGate::Miss() {
    ++misses_;
    // From 5 seconds, the tenth miss gives 5 x 512 = 2560 and the eleventh 5120, which the next
    // line cuts to 3600. The exponent stops at 20, so the power stays bounded however many misses
    // add up.
    const float rest = FirstRest() * std::pow(2.0f, static_cast<float>(std::min(misses_ - 1, 20)));
    restUntil_ = Now() + std::min(rest, kLongestRest);
    engine::Debug::Log("ParentalGate: a wrong answer; staying in the app");
    pending_ = nullptr;
    // The question goes at once; the resting picture takes its place, and the taps that follow,
    // until it is closed.
    ShowRest();
}

void ParentalGate::ShowProgress() {
    for (std::size_t i = 0; i < progressMarks.size(); ++i) {
        if (progressMarks[i]) progressMarks[i]->color = static_cast<int>(i) < entered ? kEntered : kToEnter;
    }
}

void ParentalGate::Close(const std::string& why) {
    if (!showing_) return;
    engine::Debug::Log("ParentalGate: " + why + "; staying in the app");
    OnHide();
}

void ParentalGate::OnShow() {
    PopupBase::OnShow();
    if (content) content->SetActive(!resting_);
    if (restCard) restCard->SetActive(resting_);
}

// Drops the waiting action but leaves restUntil_ alone, so asking again during a rest brings back
// the resting card.
void ParentalGate::OnHide() {
    pending_ = nullptr;
    showing_ = false;
    resting_ = false;
    PopupBase::OnHide();
    if (content) content->SetActive(false);
    if (restCard) restCard->SetActive(false);
}

bool ParentalGate::OnBack() {
    if (!showing_) return false;
    Close("the back key");
    return true;
}

namespace {
const engine::StaticReset parentalGateStatics{[] { ParentalGate::ForgetMisses(); }};
}  // namespace
