#pragma once
// Makes sure the SDK behind analytics and remote configuration can run on the device, then
// starts the remote configuration.

#include "platform/analytics.h"
#include "platform/engine.h"

class AnalyticsSetupManager : public engine::Component {
public:
    static inline engine::Ref<AnalyticsSetupManager> instance;

    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    bool isInitialized = false;
    float callRate = 1;  // seconds between two dependency checks
    float maxTime = 60;  // at most this many checks
    float time = 0;      // checks started so far

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine I_Initiate();
    void OnDependencyChecked(platform::DependencyStatus status);
};
