/*
 * Records each attribution event with its text values in a log, or throws and records nothing
 * while attribution.fail is on.
 */
#include "sdk/attribution/attribution_stand_in.h"

#include <stdexcept>

#include "sdk/common/settings_values.h"

namespace sdk {

AttributionStandIn::AttributionStandIn() : log_("attribution", "attribution.jsonl") { DeclareSettings(); }

void AttributionStandIn::DeclareSettings() { DeclareSetting("attribution.fail"); }

void AttributionStandIn::SendEvent(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
    if (BoolSetting("attribution.fail"))
        throw std::runtime_error("attribution: the event sink refused " + name);
    // The range constructor turns each text value into an EventValue, keeping order and repeated
    // names.
    std::vector<std::pair<std::string, EventValue>> recorded(values.begin(), values.end());
    log_.Record(name, std::move(recorded));
}

}  // namespace sdk
