#include "stories/store_links.h"

#include <string>

#include "engagement/store_link.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/services.h"

namespace StoreLinks {

namespace {
void Open(const std::string& link, const char* setting) {
    auto* device = platform::Services::Get<platform::DeviceServices>();
    if (link.empty() || !device) {
        engine::Debug::LogWarning(std::string("No store link: setting \"") + setting + "\" is not set");
        return;
    }
    device->OpenURL(link);
}
}  // namespace

void OpenAppDetails() {
    auto* device = platform::Services::Get<platform::DeviceServices>();
    Open(StoreLink::AppDetails(device ? device->packageIdentifier() : std::string()),
         "store.app_details_link");
}

void OpenMoreApps() { Open(StoreLink::MoreApps(), "store.more_apps_link"); }

}  // namespace StoreLinks
