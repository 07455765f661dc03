#include "frame/utility/setting_switch.h"

#include "platform/engine.h"
#include "platform/settings.h"

void DeclareSwitch(const std::string& key, bool defaultValue) {
    if (!engine::Settings::IsDeclared(key)) engine::Settings::Declare(key, defaultValue ? "true" : "false");
}

bool SettingSwitch(const std::string& key, bool defaultValue) {
    DeclareSwitch(key, defaultValue);
    if (const auto value = engine::Settings::GetBool(key)) return *value;
    engine::Debug::LogError("setting " + key + ": '" + engine::Settings::GetString(key) +
                            "' is not true or false; using " + (defaultValue ? "true" : "false"));
    return defaultValue;
}
