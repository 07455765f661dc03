/*
 * Reads a boolean setting, declaring its key first, and falls back to the declared default when
 * the value does not parse.
 */
#include "frame/utility/setting_switch.h"

#include "platform/engine.h"
#include "platform/settings.h"

void DeclareSwitch(const std::string& key) {
    if (!engine::Settings::IsDeclared(key)) engine::Settings::DeclareListed(key);
}

bool SettingSwitch(const std::string& key) {
    DeclareSwitch(key);
    if (const auto value = engine::Settings::GetBool(key)) return *value;
    const std::string fallback = engine::Settings::DefaultOf(key);
    engine::Debug::LogError("setting " + key + ": '" + engine::Settings::GetString(key) +
                            "' is not true or false; using " + fallback);
    // Default text other than "true" counts as false.
    return fallback == "true";
}
