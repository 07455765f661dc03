#include "engagement/parental_gate.h"

#include <algorithm>
#include <utility>

#include "frame/ui/ui_manager.h"
#include "frame/utility/setting_switch.h"

namespace {
constexpr int kNumbers = 10;

std::string Question(const std::string& format, const std::string& word) {
    std::string text = format;
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, word);
    return text;
}
}  // namespace

bool ParentalGate::IsOn() { return SettingSwitch("app.parental_gate", false); }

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
    for (std::size_t i = 0; i < numberButtons.size(); ++i) {
        if (!numberButtons[i]) continue;
        const int button = static_cast<int>(i);
        numberButtons[i]->onClick.AddListener([this, button] { OnNumber(button); });
    }
    if (btnClose) btnClose->onClick.AddListener([this] { Close("closed"); });
}

void ParentalGate::Ask(std::function<void()> action) {
    if (numberWords.size() != kNumbers || numberButtons.empty() || numberButtons.size() > kNumbers) {
        engine::Debug::LogError(
            "ParentalGate: the gate needs ten number words and one to ten buttons; nothing is opened");
        return;
    }
    pending_ = std::move(action);
    // Distinct numbers in a random order, one of them the answer.
    std::vector<int> numbers(kNumbers);
    for (int n = 0; n < kNumbers; ++n) numbers[static_cast<std::size_t>(n)] = n;
    for (int i = kNumbers - 1; i > 0; --i) {
        std::swap(numbers[static_cast<std::size_t>(i)],
                  numbers[static_cast<std::size_t>(engine::Random::Range(0, i + 1))]);
    }
    shownNumbers.assign(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(numberButtons.size()));
    answer = shownNumbers[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(shownNumbers.size())))];
    if (questionText)
        questionText->text = Question(questionFormat, numberWords[static_cast<std::size_t>(answer)]);
    for (std::size_t i = 0; i < numberButtons.size(); ++i) {
        if (!numberButtons[i]) continue;
        if (auto* label = numberButtons[i]->gameObject()->GetComponentInChildren<engine::Text>())
            label->text = std::to_string(shownNumbers[i]);
    }
    showing_ = true;
    OnShow();
}

void ParentalGate::OnNumber(int button) {
    if (!showing_ || button < 0 || button >= static_cast<int>(shownNumbers.size())) return;
    if (shownNumbers[static_cast<std::size_t>(button)] != answer) {
        Close("a wrong answer");
        return;
    }
    // Taken before it runs, so a second tap cannot run it again.
    auto action = std::exchange(pending_, nullptr);
    OnHide();
    engine::Debug::Log("ParentalGate: passed");
    if (action) action();
}

void ParentalGate::Close(const std::string& why) {
    if (!showing_) return;
    engine::Debug::Log("ParentalGate: " + why + "; staying in the app");
    OnHide();
}

void ParentalGate::OnShow() {
    PopupBase::OnShow();
    if (content) content->SetActive(true);
}

void ParentalGate::OnHide() {
    pending_ = nullptr;
    showing_ = false;
    PopupBase::OnHide();
    if (content) content->SetActive(false);
}

bool ParentalGate::OnBack() {
    if (!showing_) return false;
    Close("the back key");
    return true;
}
