#include "sdk/common/settings_values.h"

#include <cmath>

#include "platform/console.h"
#include "platform/settings.h"

namespace sdk {

void DeclareSetting(const std::string& key, const std::string& defaultValue) {
    if (!engine::Settings::IsDeclared(key)) engine::Settings::Declare(key, defaultValue);
}

double NumberSetting(const std::string& key, double fallback) {
    const auto value = engine::Settings::GetNumber(key);
    if (value && std::isfinite(*value)) return *value;
    if (engine::Settings::Get(key)) {
        engine::Debug::LogError("setting " + key + " is not a number; using " + std::to_string(fallback));
    }
    return fallback;
}

bool BoolSetting(const std::string& key, bool fallback) {
    if (const auto value = engine::Settings::GetBool(key)) return *value;
    if (engine::Settings::Get(key)) {
        engine::Debug::LogError("setting " + key + " is not true/false; using " + (fallback ? "true" : "false"));
    }
    return fallback;
}

std::string TextSetting(const std::string& key, const std::string& fallback) {
    return engine::Settings::GetString(key, fallback);
}

}  // namespace sdk
