#include "stories/splash.h"

#include <algorithm>

#include "ads/app_open_ad_manager.h"
#include "analytics/remote_config_control.h"
#include "platform/dispatcher.h"
#include "platform/screen.h"

using namespace engine;

void Splash::Start() {
    Screen::SetOrientation(ScreenOrientation::Portrait);
    // Where the screen does not turn (a desktop window of any shape), the portrait layout is
    // shown whole in the middle of it.
    Screen::SetStageAspect(9.0f / 16.0f);
    StartCoroutine(IELoadScene(1));
    time = 6;
    if (!RemoteConfigControl::instance) {
        Debug::LogError("Splash: no remote configuration holder in the start-up scene; waiting 6 s");
        return;
    }
    const int configured = RemoteConfigControl::instance->time_load_startapp;
    if (configured >= 0) time = configured;
}

void Splash::LoadScene(int id) { StartCoroutine(IELoadScene(id)); }

Routine Splash::IELoadScene(int id) {
    co_await WaitForSeconds{0.25f};
    async = SceneManager::LoadSceneAsync(id);
    if (!async) co_return;
    async->allowSceneActivation = false;
    const std::shared_ptr<AsyncOperation> operation = async;
    WaitUntil loaded{[operation] { return operation->progress() == 0.9f; }};
    co_await std::move(loaded);
    waitStarted_ = Time::time();
    co_await WaitForSeconds{static_cast<float>(time)};
    if (PlayerPrefs::HasKey("first_open") && AppOpenAdManager::instance) {
        // The ad may end on another thread: the completion only hands the rest to the main thread.
        AppOpenAdManager::instance->ShowAdIfAvailable(
            [operation] { MainThreadDispatcher::Enqueue([operation] { ActivateMenu(operation); }); });
    } else {
        ActivateMenu(operation);
    }
}

void Splash::ActivateMenu(std::shared_ptr<AsyncOperation> operation) {
    PlayerPrefs::SetInt("first_open", 1);
    PlayerPrefs::Save();
    operation->allowSceneActivation = true;
    AppOpenAdManager::isStart = false;
}

void Splash::Update() {
    if (!progressBar) return;
    // The first half follows the load, the second the minimum display time.
    float shown = async ? std::min(async->progress() / 0.9f, 1.0f) * 0.5f : 0.0f;
    if (waitStarted_ >= 0) {
        const double waited = Time::time() - waitStarted_;
        shown = 0.5f + (time > 0 ? std::clamp(static_cast<float>(waited / time), 0.0f, 1.0f) : 1.0f) * 0.5f;
    }
    progressBar->fillAmount = shown;
}
