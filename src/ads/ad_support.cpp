/*
 * Holds what the ad code shares: retry delays, guarded callbacks, the ad switches and a watchdog
 * for ads whose close never arrives. The watchdog is armed with a time, asked through Expired
 * whether to give up, and then remembers that a close is still owed. All its times must come from
 * the same clock, in seconds.
 */
#include "ads/ad_support.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "frame/utility/setting_switch.h"
#include "platform/engine.h"
#include "platform/settings.h"

// The delay doubles with each attempt and then levels off: attempt 0 gives 1, attempt 3 gives 8,
// and 6 or more gives 64.
float BackoffDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, 6))); }

// Exceptions end here and are logged, so a failing callback cannot break off the caller's own
// work.
void RunCallback(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

namespace {
constexpr const char* kChildDirected = "ads.child_directed";
constexpr const char* kAppOpenAds = "ads.app_open_ads";
}  // namespace

bool ChildDirectedAds() { return SettingSwitch(kChildDirected); }

bool AppOpenAdsAllowed() { return SettingSwitch(kAppOpenAds); }

void DeclareAdSwitches() {
    DeclareSwitch(kChildDirected);
    DeclareSwitch(kAppOpenAds);
}

platform::AdRequest AdRequestOfThisApp() {
    platform::AdRequest request;
    request.tagForChildDirectedTreatment = ChildDirectedAds();
    return request;
}

namespace {
double ReadSeconds(const char* key, double fallback) {
    const auto value = engine::Settings::GetNumber(key);
    // The isfinite test is needed for NaN, which would slip past the comparison with zero.
    if (!value || !std::isfinite(*value) || *value <= 0) {
        engine::Debug::LogError(std::string("Ads: setting \"") + key +
                                "\" must be a positive number of seconds; using the default");
        return fallback;
    }
    return *value;
}
}  // namespace

void AdWatchdog::DeclareSettings() {
    for (const char* key : {kResumeGraceKey, kMaxOnScreenKey}) {
        if (!engine::Settings::IsDeclared(key)) engine::Settings::DeclareListed(key);
    }
}

void AdWatchdog::Arm(double now) {
    armed_ = true;
    lastSign_ = now;
    // A negative time means that no resume has been seen, which switches off the grace check in
    // Expired.
    resumedAt_ = -1;
    grace_ = ReadSeconds(kResumeGraceKey, kDefaultResumeGrace);
    maxOnScreen_ = ReadSeconds(kMaxOnScreenKey, kDefaultMaxOnScreen);
}

bool AdWatchdog::Expired(double now) {
    if (!armed_) return false;
    const bool afterResume = resumedAt_ >= 0 && now - resumedAt_ >= grace_;
    const bool tooLong = now - lastSign_ >= maxOnScreen_;
    if (!afterResume && !tooLong) return false;
    // Disarming makes each expiry report true once. With lastSign_ at 100 and maxOnScreen_ at 60,
    // a call at 160 expires and holds until 220.
    armed_ = false;
    ++owedCloses_;
    holdUntil_ = now + maxOnScreen_;
    return true;
}

bool AdWatchdog::AwaitingClose(double now) const { return owedCloses_ > 0 && now < holdUntil_; }

// Uses up one owed close, so a close that arrives after its ad was given up can be told from one
// that nobody owes.
bool AdWatchdog::TakeLateClose() {
    if (owedCloses_ == 0) return false;
    --owedCloses_;
    return true;
}
