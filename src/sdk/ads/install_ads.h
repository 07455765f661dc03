#pragma once
// Puts the local ad network into the service registry in both ad SDK roles.

#include <memory>

#include "sdk/ads/local_ad_network.h"

namespace sdk {

// Call once the world exists: the network ticks with its frames. `headless` lets shown ads close
// themselves after "ads.auto_close_seconds". The returned network is the one installed, for
// tests and scripts that drive it step by step.
std::shared_ptr<LocalAdNetwork> InstallAdStandIns(bool headless = true);

}  // namespace sdk
