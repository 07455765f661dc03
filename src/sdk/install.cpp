#include "sdk/install.h"

#include <memory>

#include "platform/services.h"
#include "sdk/analytics/analytics_stand_in.h"
#include "sdk/attribution/attribution_stand_in.h"
#include "sdk/device/device_stand_in.h"
#include "sdk/remote_config/remote_config_stand_in.h"

namespace sdk {

void InstallStandIns() {
    platform::Services::Install<platform::AnalyticsSdk>(std::make_shared<AnalyticsStandIn>());
    platform::Services::Install<platform::AttributionSdk>(std::make_shared<AttributionStandIn>());
    platform::Services::Install<platform::RemoteConfigSdk>(std::make_shared<RemoteConfigStandIn>());
    platform::Services::Install<platform::DeviceServices>(std::make_shared<DeviceStandIn>());
}

}  // namespace sdk
