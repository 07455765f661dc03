/*
 * Asks the analytics SDK to check its dependencies, repeating until a check answers Available or
 * the limit of checks is reached. Start runs the loop as a coroutine, and a missing SDK ends it at
 * once. Answers come back through OnDependencyChecked, which sets isInitialized to stop the loop
 * and then starts RemoteConfigControl.
 */
#include "analytics/analytics_setup_manager.h"

#include <exception>

#include "analytics/remote_config_control.h"
#include "frame/singleton/service_instance.h"
#include "platform/services.h"

void AnalyticsSetupManager::Awake() {
    if (!ClaimServiceInstance(instance, this)) return;
}

void AnalyticsSetupManager::OnDestroy() {
    // A component that did not claim the instance must leave the live one in place when it goes.
    if (instance == this) instance = nullptr;
}

void AnalyticsSetupManager::Start() { StartCoroutine(I_Initiate()); }

engine::Routine AnalyticsSetupManager::I_Initiate() {
    // The limit counts checks, not measured seconds: with maxTime 60, time goes 1, 2 and so on to
    // 60, and the next test stops the loop.
    while (!isInitialized && time < maxTime) {
        time += 1.0f;
        auto* sdk = platform::Services::Get<platform::AnalyticsSdk>();
        if (!sdk) {
            engine::Debug::LogError("AnalyticsSetup: no analytics SDK is installed");
            co_return;
        }
        // A check may still be running when this one is asked for; each completes on its own.
        engine::Ref<AnalyticsSetupManager> self(this);
        sdk->CheckAndFixDependenciesAsync([self](platform::DependencyStatus status) {
            if (self) self->OnDependencyChecked(status);
        });
        co_await engine::WaitForSeconds{callRate};
    }
}

void AnalyticsSetupManager::OnDependencyChecked(platform::DependencyStatus status) {
    dependencyStatus = status;
    if (status != platform::DependencyStatus::Available) {
        engine::Debug::LogError(std::string("Could not resolve all analytics SDK dependencies: ") +
                                platform::ToString(status));
        // isInitialized stays false, so the loop asks again after its wait while checks remain.
        return;
    }
    engine::Debug::LogError("Analytics SDK is ready to use");
    isInitialized = true;
    if (auto* sdk = platform::Services::Get<platform::AnalyticsSdk>()) sdk->DefaultInstance();
    if (RemoteConfigControl::instance) {
        RemoteConfigControl::instance->InitializeConfigService();
    } else {
        engine::Debug::LogError("Analytics SDK is ready, but there is no RemoteConfigControl to start");
    }
}

namespace {
const engine::StaticReset analyticsSetupStatics = engine::ResetToInitial(AnalyticsSetupManager::instance);
}  // namespace
