#include "stories/store_links.h"

#include <string>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "platform/settings.h"

namespace StoreLinks {

namespace {
constexpr const char* kAppDetails = "store.app_details_link";
constexpr const char* kMoreApps = "store.more_apps_link";

// The identifier goes into a query value, so anything but the characters of a package name
// is percent-encoded and cannot change the link.
std::string EncodeQueryValue(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '.' || byte == '_' || byte == '-';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

void Open(const char* key, const std::string& suffix) {
    Declare();
    const std::string link = engine::Settings::GetString(key);
    auto* device = platform::Services::Get<platform::DeviceServices>();
    if (link.empty() || !device) {
        engine::Debug::LogWarning(std::string("No store link: setting \"") + key + "\" is not set");
        return;
    }
    device->OpenURL(link + suffix);
}
}  // namespace

void Declare() {
    for (const char* key : {kAppDetails, kMoreApps}) {
        if (!engine::Settings::IsDeclared(key)) engine::Settings::Declare(key, "");
    }
}

void OpenAppDetails() {
    auto* device = platform::Services::Get<platform::DeviceServices>();
    Open(kAppDetails, device ? EncodeQueryValue(device->packageIdentifier()) : std::string());
}

void OpenMoreApps() { Open(kMoreApps, ""); }

}  // namespace StoreLinks
