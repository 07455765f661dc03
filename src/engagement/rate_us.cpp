/*
 * Runs the rating popup from the first star tap to closing. A tap stores the star's index and
 * starts I_Choose, which lights the stars in turn and then either reveals the input area and
 * buttons or goes straight to I_Rate. I_Rate asks for the store review when the count is high
 * enough, waits and closes the popup. PromptAllowed is not checked by ShowRate, so callers must
 * ask it first.
 */
#include "engagement/rate_us.h"

#include "frame/ad_gate.h"
#include "frame/audio/audio_manager.h"
#include "frame/utility/setting_switch.h"
#include "platform/device.h"
#include "platform/services.h"

bool RateUs::PromptAllowed() { return SettingSwitch("engagement.rating_prompt"); }

void RateUs::Start() {
    if (btnClose) btnClose->gameObject()->SetActive(false);
    for (std::size_t i = 0; i < btnArray.size(); ++i) {
        if (!btnArray[i]) continue;
        const int star = static_cast<int>(i);
        btnArray[i]->onClick.AddListener([this, star] { OnChooseStar(star); });
    }
    if (btnRate) btnRate->onClick.AddListener([this] { OnRateClicked(); });
    if (btnClose) btnClose->onClick.AddListener([this] { OnCloseClicked(); });
    if (auto* device = platform::Services::Get<platform::DeviceServices>())
        androidId = device->packageIdentifier();
}

void RateUs::OnEnable() { OnShow(); }

void RateUs::ShowRate() {
    // Activating shows it (OnEnable); a popup already active but hidden is shown again.
    if (gameObject()->activeSelf()) {
        OnShow();
    } else {
        gameObject()->SetActive(true);
    }
}

void RateUs::OnShow() {
    PopupBase::OnShow();
    rateCount = 0;
    for (const auto& image : imgArray) {
        if (image) image->sprite = silverStar;
    }
}

void RateUs::OnChooseStar(int star) {
    // This is the zero-based index, not the number of stars: the third star stores 2.
    rateCount = star;
    StartCoroutine(I_Choose());
}

void RateUs::RateForUs(int rateCount_) {
    rateCount = rateCount_;
    StartCoroutine(I_Rate(rateCount_));
}

engine::Routine RateUs::I_Choose() {
    for (std::size_t i = 0; i < imgArray.size(); ++i) {
        if (imgArray[i]) imgArray[i]->sprite = static_cast<int>(i) <= rateCount ? goldStar : silverStar;
        co_await engine::WaitForSeconds{0.1f};
    }
    // The fourth star has index 3 and still takes this branch; only the fifth, index 4, goes on to
    // the review, with the count set to 5.
    if (rateCount <= 3) {
        if (inputGO) inputGO->SetActive(true);
        if (btnClose) btnClose->gameObject()->SetActive(true);
        if (btnRate) btnRate->gameObject()->SetActive(true);
    } else {
        rateCount = 5;
        StartCoroutine(I_Rate(5));
    }
}

engine::Routine RateUs::I_Rate(int rateCount_) {
    if (rateCount_ > 3 && reviewClient) reviewClient->StartRequestReview();
    // The wait depends on the count alone, not on the review's outcome: 5 gives 1.0 second, plus
    // 0.15 below, before the popup closes.
    co_await engine::WaitForSeconds{static_cast<float>(rateCount_) * 0.1f + 0.5f};
    co_await engine::WaitForSeconds{0.15f};
    HideMRECs();
    OnHide();
}

void RateUs::OnRateClicked() {
    AudioManager::Instance()->PlaySound(AudioType::Click);
    HideMRECs();
    StartCoroutine(I_Rate(rateCount));
}

void RateUs::OnCloseClicked() {
    OnHide();
    HideMRECs();
}

void RateUs::HideMRECs() { HideMediumRectangle(); }
