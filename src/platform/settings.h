#pragma once
// Per-build values and the stand-ins' switches, by dotted key ("ads.fill_rate"). A value comes
// from, in order of precedence: the script driver's `set`, the environment (LEXIBO_ADS_FILL_RATE),
// the settings file, the declared default. Values may be secrets: nothing here logs them.

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Settings {

// The catalogue: every setting the app, its stand-ins and its binding read, declared here once with
// its type, default, allowed values and purpose. `lexibo --help-settings` prints it.
enum class SettingType { Text, Number, Switch, Choice };
struct SettingInfo {
    std::string_view key;
    SettingType type;
    std::string_view defaultValue;
    std::string_view purpose;
    // Number: the allowed range (high may be infinite). Choice: the allowed words, comma-separated.
    double low = 0;
    double high = std::numeric_limits<double>::infinity();
    std::string_view choices = {};
};
std::span<const SettingInfo> Catalogue();
const SettingInfo* Find(std::string_view key);
// What a value of the setting must be: "a number from 0 to 1", "one of normal, late", ...
std::string Allowed(const SettingInfo& setting);
bool Accepts(const SettingInfo& setting, std::string_view value);

// Makes a catalogued key known with its catalogued default (and a listener, as Declare).
void DeclareListed(const std::string& key, std::function<void(const std::string&)> onChange = {});
// The catalogued default; empty for a key the catalogue lacks.
std::string DefaultOf(std::string_view key);

// Makes a key known, with its default and a listener told of every later change.
void Declare(const std::string& key, std::string defaultValue,
             std::function<void(const std::string&)> onChange = {});
bool IsDeclared(std::string_view key);
std::vector<std::string> DeclaredKeys();

std::optional<std::string> Get(std::string_view key);
std::string GetString(std::string_view key, const std::string& fallback = "");
// Nullopt when the key is unset or its value does not read as that type.
std::optional<double> GetNumber(std::string_view key);
std::optional<bool> GetBool(std::string_view key);  // true/false, 1/0, yes/no, on/off

// A value from the settings file (lower precedence than the environment).
void SetFromFile(const std::string& key, std::string value);
// A value set while running (the script driver); false for a key neither declared nor catalogued.
bool SetOverride(const std::string& key, std::string value);

// The environment variable that holds a key: LEXIBO_ and the key in upper case, dots as '_'.
std::string EnvironmentName(std::string_view key);

// Forgets everything (tests, and a world starting afresh).
void Reset();

}  // namespace engine::Settings
