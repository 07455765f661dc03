/*
 * Reads settings as numbers, switches or text, falling back to the declared default when the
 * stored value does not fit.
 */
#include "sdk/common/settings_values.h"

#include <cmath>

#include "platform/console.h"
#include "platform/settings.h"

namespace sdk {

void DeclareSetting(const std::string& key) {
    if (!engine::Settings::IsDeclared(key)) engine::Settings::DeclareListed(key);
}

double NumberSetting(const std::string& key) {
    const auto value = engine::Settings::GetNumber(key);
    // Infinity and NaN are treated like unreadable text, so callers get a finite stored value or
    // the default.
    if (value && std::isfinite(*value)) return *value;
    const std::string fallback = engine::Settings::DefaultOf(key);
    // Only a key that Get finds a value for is reported; otherwise the default is taken silently.
    if (engine::Settings::Get(key))
        engine::Debug::LogError("setting " + key + " is not a number; using " + fallback);
    return std::strtod(fallback.c_str(), nullptr);
}

bool BoolSetting(const std::string& key) {
    if (const auto value = engine::Settings::GetBool(key)) return *value;
    const std::string fallback = engine::Settings::DefaultOf(key);
    if (engine::Settings::Get(key))
        engine::Debug::LogError("setting " + key + " is not true/false; using " + fallback);
    return fallback == "true";
}

std::string TextSetting(const std::string& key) {
    return engine::Settings::GetString(key, engine::Settings::DefaultOf(key));
}

}  // namespace sdk
