#pragma once
// The remote-configuration service on this machine: a local server whose values come from a
// JSON object file (numbers or text), with the SDK's defaults, fetch, activation and statuses.
// Activated values are kept in the data folder for the next launch, as the SDK keeps them.
// Switches (settings):
//   remote_config.file              the JSON file the server serves (empty: a server with no values)
//   remote_config.latency           real seconds a fetch takes
//   remote_config.throttle_seconds  above 0: fetches are throttled for that long from each attempt
//   remote_config.failure           none, error (faulted), cancel (cancelled), pending (still pending)

#include <map>
#include <memory>
#include <optional>

#include "platform/remote_config.h"
#include "sdk/common/deferred_calls.h"

namespace sdk {

class RemoteConfigStandIn : public platform::RemoteConfigSdk {
public:
    RemoteConfigStandIn();
    static void DeclareSettings();

    void SetDefaults(const std::vector<std::pair<std::string, double>>& defaults) override;
    void FetchAsync(std::chrono::seconds cacheExpiration,
                    std::function<void(platform::FetchTaskState)> onDone) override;
    platform::ConfigInfo Info() const override { return info_; }
    void ActivateAsync(std::function<void(bool activated)> onDone) override;
    platform::ConfigValue GetValue(const std::string& key) const override;

    int fetchesStarted() const { return fetchesStarted_; }
    int serverReads() const { return serverReads_; }
    const std::map<std::string, double>& defaults() const { return defaults_; }

private:
    platform::FetchTaskState CompleteFetch(std::chrono::seconds cacheExpiration);
    // The server's values, or null (with an error naming the setting) when the file is unusable.
    std::optional<std::map<std::string, std::string>> ReadServer();
    // The values activated in an earlier run, read once.
    void LoadActive();
    void SaveActive() const;

    std::shared_ptr<DeferredCalls> later_ = std::make_shared<DeferredCalls>();
    std::map<std::string, double> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool fetchedUnactivated_ = false;
    bool activeLoaded_ = false;
    std::optional<double> lastSuccessRealtime_;
    platform::ConfigInfo info_;
    int fetchesStarted_ = 0;
    int serverReads_ = 0;
};

}  // namespace sdk
