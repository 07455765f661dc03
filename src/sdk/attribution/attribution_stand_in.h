#pragma once
// The attribution SDK on this machine. Switch (setting): attribution.fail refuses events
// (SendEvent throws).

#include "platform/attribution.h"
#include "sdk/common/event_log.h"

namespace sdk {

class AttributionStandIn : public platform::AttributionSdk {
public:
    AttributionStandIn();
    static void DeclareSettings();

    void SendEvent(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& values) override;

    // See EventLog::Saw: for tests and the script driver's expect-event.
    bool Saw(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
             std::string& seen) const {
        return log_.Saw(name, params, seen);
    }
    EventLog& log() { return log_; }
    const EventLog& log() const { return log_; }

private:
    EventLog log_;
};

}  // namespace sdk
