/*
 * Builds the two store links from string settings. Both getters declare the settings before
 * reading them, so callers need no set-up step, and the details link ends in the package
 * identifier, encoded byte by byte.
 */
#include "engagement/store_link.h"

#include "platform/settings.h"

namespace StoreLink {

namespace {
constexpr const char* kAppDetails = "store.app_details_link";
constexpr const char* kMoreApps = "store.more_apps_link";
}  // namespace

void Declare() {
    for (const char* key : {kAppDetails, kMoreApps}) {
        // Declare runs on every link request, so a key that is already declared is skipped.
        if (!engine::Settings::IsDeclared(key)) engine::Settings::DeclareListed(key);
    }
}

std::string PercentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Unsigned, since a negative char would shift to a negative index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            // An ampersand, byte 0x26, becomes %26.
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string AppDetails(const std::string& packageId) {
    Declare();
    const std::string link = engine::Settings::GetString(kAppDetails);
    if (link.empty() || packageId.empty()) return {};
    // The identifier goes into a query value, so it cannot change the rest of the link.
    return link + PercentEncode(packageId);
}

std::string MoreApps() {
    Declare();
    return engine::Settings::GetString(kMoreApps);
}

}  // namespace StoreLink
