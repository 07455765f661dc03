#pragma once
// The analytics SDK on this machine. Switches (settings):
//   analytics.dependency           what the dependency check reports: available, disabled,
//                                  invalid, missing, permission, updating, updaterequired, other
//   analytics.dependency_latency   real seconds before the check completes
//   analytics.dependency_start_error  the check cannot be started (throws)
//   analytics.fail                 events are refused (LogEvent throws)

#include <memory>
#include <optional>

#include "platform/analytics.h"
#include "sdk/common/deferred_calls.h"
#include "sdk/common/event_log.h"

namespace sdk {

class AnalyticsStandIn : public platform::AnalyticsSdk {
public:
    AnalyticsStandIn();
    static void DeclareSettings();

    void CheckAndFixDependenciesAsync(std::function<void(platform::DependencyStatus)> onDone) override;
    const platform::AnalyticsApp* DefaultInstance() override;
    void LogEvent(const std::string& name,
                  const std::vector<platform::AnalyticsParameter>& parameters) override;

    // See EventLog::Saw: for tests and the script driver's expect-event.
    bool Saw(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
             std::string& seen) const {
        return log_.Saw(name, params, seen);
    }
    EventLog& log() { return log_; }
    const EventLog& log() const { return log_; }
    int checksStarted() const { return checksStarted_; }

private:
    platform::DependencyStatus ConfiguredStatus() const;

    EventLog log_;
    std::shared_ptr<DeferredCalls> later_ = std::make_shared<DeferredCalls>();
    std::optional<platform::AnalyticsApp> app_;
    bool available_ = false;
    int checksStarted_ = 0;
};

}  // namespace sdk
