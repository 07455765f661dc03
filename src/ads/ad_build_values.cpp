/*
 * Reads ad identifiers from the settings and hands them out only when their format fits. The three
 * public readers differ just in the check and the wording they pass to Read, which logs and
 * returns nothing for a missing, empty or malformed value. The checks test the form alone, not
 * whether the ad service knows the identifier.
 */
#include "ads/ad_build_values.h"

#include <algorithm>
#include <cctype>

#include "platform/engine.h"
#include "platform/settings.h"

namespace AdBuildValues {

namespace {
// An empty value passes, so each caller checks the length as well.
bool AllOf(std::string_view value, bool (*accept)(char)) {
    return std::all_of(value.begin(), value.end(), accept);
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The cast matters because isalnum is undefined for negative values, which a plain char can hold.
bool IsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }
bool IsLowerHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

std::optional<std::string> Read(const char* key, bool (*check)(std::string_view), const char* expected) {
    // Declared so that the script driver's `set` knows them; the values come from the build.
    if (!engine::Settings::IsDeclared(key)) engine::Settings::DeclareListed(key);
    auto value = engine::Settings::Get(key);
    if (!value || value->empty()) {
        // The message gives the key and the expected form but leaves the value out, since it may
        // be the secret key.
        engine::Debug::LogError(std::string("Ads: setting \"") + key + "\" is missing (expected " + expected +
                                ")");
        return std::nullopt;
    }
    if (!check(*value)) {
        engine::Debug::LogError(std::string("Ads: setting \"") + key + "\" is malformed (expected " +
                                expected + ")");
        return std::nullopt;
    }
    return value;
}
}  // namespace

bool IsSdkKey(std::string_view value) { return value.size() == 86 && AllOf(value, IsKeyChar); }

bool IsMediationUnitId(std::string_view value) { return value.size() == 16 && AllOf(value, IsLowerHex); }

bool IsNetworkUnitId(std::string_view value) {
    constexpr std::string_view prefix = "ca-app-pub-";
    // The full length is 11 + 16 + 1 + 10 = 38. Checking it first keeps the fixed positions below
    // in range: publisher digits at 11 to 26, the slash at 27 and the unit from 28 on.
    if (value.size() != prefix.size() + 16 + 1 + 10 || !value.starts_with(prefix)) return false;
    const std::string_view publisher = value.substr(prefix.size(), 16);
    const std::string_view unit = value.substr(prefix.size() + 17);
    return AllOf(publisher, IsDigit) && value[prefix.size() + 16] == '/' && AllOf(unit, IsDigit);
}

std::optional<std::string> SdkKey() { return Read(kSdkKey, IsSdkKey, "86 letters, digits, '-' or '_'"); }

std::optional<std::string> MediationUnit(const char* key) {
    return Read(key, IsMediationUnitId, "16 lower-case hexadecimal digits");
}

std::optional<std::string> NetworkUnit(const char* key) {
    return Read(key, IsNetworkUnitId, "ca-app-pub- followed by 16 digits, '/' and 10 digits");
}

}  // namespace AdBuildValues
