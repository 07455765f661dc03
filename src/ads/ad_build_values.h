#pragma once
// The per-build ad values: the mediation SDK key and the unit identifiers, read from the
// settings (settings file or environment) and checked before use. The SDK key is a secret: it is
// handed to the SDK and kept nowhere else, and no message ever shows it.

#include <optional>
#include <string>
#include <string_view>

namespace AdBuildValues {

inline constexpr const char* kSdkKey = "ads.sdk_key";
inline constexpr const char* kInterstitialUnit = "ads.interstitial_unit";
inline constexpr const char* kRewardedUnit = "ads.rewarded_unit";
inline constexpr const char* kBannerUnit = "ads.banner_unit";
inline constexpr const char* kMrecUnit = "ads.mrec_unit";
inline constexpr const char* kFallbackInterstitialUnit = "ads.fallback_interstitial_unit";
inline constexpr const char* kAppOpenUnit = "ads.app_open_unit";

// 86 characters, each a letter, a digit, '-' or '_'.
bool IsSdkKey(std::string_view value);
// 16 lower-case hexadecimal digits.
bool IsMediationUnitId(std::string_view value);
// "ca-app-pub-" then 16 digits, '/', 10 digits.
bool IsNetworkUnitId(std::string_view value);

// The mediation SDK key, or nothing after logging an error that names the setting.
std::optional<std::string> SdkKey();
// A mediation unit identifier, or nothing after logging an error that names the setting.
std::optional<std::string> MediationUnit(const char* key);
// A unit identifier of the second network, likewise.
std::optional<std::string> NetworkUnit(const char* key);

}  // namespace AdBuildValues
