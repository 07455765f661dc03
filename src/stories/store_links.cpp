/*
 * Opens the two store pages through one helper, which checks the link and the device service, then
 * the parental gate, then the network, before it hands the link to the device.
 */
#include "stories/store_links.h"

#include <string>

#include "engagement/parental_gate.h"
#include "engagement/popup_internet_connection.h"
#include "engagement/store_link.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/services.h"

namespace StoreLinks {

namespace {
void Open(const std::string& link, const char* setting) {
    if (link.empty() || !platform::Services::Get<platform::DeviceServices>()) {
        engine::Debug::LogWarning(std::string("No store link: setting \"") + setting + "\" is not set");
        return;
    }
    // A link leaves the app: in a build for children an adult passes the gate first.
    ParentalGate::Guard([link] {
        if (!PopupInternetConnection::NeedsNetwork("the store")) return;
        // Fetched again because the gate may answer later than the check above.
        if (auto* device = platform::Services::Get<platform::DeviceServices>()) device->OpenURL(link);
    });
}
}  // namespace

void OpenAppDetails() {
    // Without a device service the identifier is empty, and Open stops with its warning whatever
    // the link.
    auto* device = platform::Services::Get<platform::DeviceServices>();
    Open(StoreLink::AppDetails(device ? device->packageIdentifier() : std::string()),
         "store.app_details_link");
}

void OpenMoreApps() { Open(StoreLink::MoreApps(), "store.more_apps_link"); }

}  // namespace StoreLinks
