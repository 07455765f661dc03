#pragma once
// Small pieces the ad components share: the back-off delay, running a caller's callback, and
// the watchdog that stands in for a close event that never comes.

#include <functional>
#include <string>

#include "platform/ad_network.h"

// Retry delay after the n-th failed load in a row: 2, 4, 8, 16, 32, then 64 seconds.
float BackoffDelay(int attempt);

// Runs a caller's callback; an exception it throws is logged and goes no further, so the
// handler that ran it still finishes its own work.
void RunCallback(const std::function<void()>& callback);

// Switches for a build made for children (settings, off by default):
//   ads.child_directed  every ad request is tagged as coming from an app directed at children
//   ads.app_open_ads    app-open ads at all (default true); off, none is loaded or shown,
//                       whatever the remote configuration says
bool ChildDirectedAds();
bool AppOpenAdsAllowed();
// Makes both switches known from the start (idempotent).
void DeclareAdSwitches();
// The second network's request, tagged as the build asks.
platform::AdRequest AdRequestOfThisApp();

// A full-screen ad whose SDK never reports it closed would keep the caller's continuation
// waiting for ever. The watchdog gives up on the close event a short grace after the app comes
// back to the foreground (on the phone, the app resumes when the ad has gone), or after a
// maximum time on screen without any event from the ad. Both are settings:
//   ads.watchdog.resume_grace_seconds   (default 2)
//   ads.watchdog.max_on_screen_seconds  (default 90)
// Once it has given up, the ad's own close may still come, however late, and the SDK's events do
// not say which ad they belong to: every ad given up on owes one close, and the next close to
// come pays it (TakeLateClose), never running the continuation of an ad shown since. For the
// maximum time on screen after the give-up the ad counts as possibly still up (AwaitingClose),
// and no other ad is stacked on it.
// Times are real seconds (Time::realtimeSinceStartup).
class AdWatchdog {
public:
    static constexpr const char* kResumeGraceKey = "ads.watchdog.resume_grace_seconds";
    static constexpr const char* kMaxOnScreenKey = "ads.watchdog.max_on_screen_seconds";
    static constexpr double kDefaultResumeGrace = 2;
    static constexpr double kDefaultMaxOnScreen = 90;

    // Makes both settings known (idempotent).
    static void DeclareSettings();

    void Arm(double now);
    void Disarm() { armed_ = false; }
    // Any event of the ad on screen shows it is still alive.
    void Touch(double now) {
        if (armed_) lastSign_ = now;
    }
    void OnResume(double now) {
        if (armed_) resumedAt_ = now;
    }
    bool armed() const { return armed_; }
    // True once, when the continuation should run without the close event; disarms itself.
    bool Expired(double now);
    // Whether an ad given up on may still be up: within the maximum time on screen of the give-up,
    // with its close still owed.
    bool AwaitingClose(double now) const;
    // True when a close owed by an ad given up on is still to come: the close arriving now is
    // taken as that one, and is then no longer owed.
    bool TakeLateClose();
    // For an ad whose events say which ad they belong to: nothing is owed any more.
    void ForgetOwedCloses() {
        owedCloses_ = 0;
        holdUntil_ = -1;
    }

private:
    bool armed_ = false;
    double lastSign_ = 0;
    double resumedAt_ = -1;
    int owedCloses_ = 0;
    double holdUntil_ = -1;
    double grace_ = kDefaultResumeGrace;
    double maxOnScreen_ = kDefaultMaxOnScreen;
};
