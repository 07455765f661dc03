/*
 * Keeps settings as text under their keys in one process-wide map and works out the effective
 * value when asked. Get decides which source wins, and the typed getters and change callbacks go
 * through it. Declaring a key, taking its value from the file and overriding it each store their
 * part of the Entry first and then call Notify, so a callback sees the value now in force.
 */
#include "platform/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace engine::Settings {

namespace {
struct Entry {
    std::string defaultValue;
    std::optional<std::string> fromFile;
    std::optional<std::string> overridden;
    std::function<void(const std::string&)> onChange;
    bool declared = false;
};

// Built on first use, so static initialisers elsewhere can call in; std::less<> lets find take a
// string_view without building a string.
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

void Notify(const std::string& key) {
    auto it = Entries().find(key);
    if (it == Entries().end() || !it->second.onChange) return;
    // The callback gets the effective value, not the one just stored: a file value of 3 under an
    // override of 5 reports 5.
    if (auto value = Get(key)) it->second.onChange(*value);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}
}  // namespace

void Declare(const std::string& key, std::string defaultValue,
             std::function<void(const std::string&)> onChange) {
    // The entry may already exist from SetFromFile; its file and override values are kept, and
    // Notify then reports whichever wins.
    Entry& entry = Entries()[key];
    entry.defaultValue = std::move(defaultValue);
    entry.onChange = std::move(onChange);
    entry.declared = true;
    Notify(key);
}

bool IsDeclared(std::string_view key) {
    auto it = Entries().find(key);
    return it != Entries().end() && it->second.declared;
}

std::vector<std::string> DeclaredKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : Entries()) {
        if (entry.declared) keys.push_back(key);
    }
    return keys;
}

std::string EnvironmentName(std::string_view key) {
    std::string name = "LEXIBO_";
    for (char c : key)
        name += c == '.' || c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::optional<std::string> Get(std::string_view key) {
    auto it = Entries().find(key);
    if (it != Entries().end() && it->second.overridden) return it->second.overridden;
    // A variable answers even for a key with no entry, and one set to nothing still counts as a
    // value.
    if (const char* env = std::getenv(EnvironmentName(key).c_str())) return std::string(env);
    if (it == Entries().end()) return std::nullopt;
    if (it->second.fromFile) return it->second.fromFile;
    if (it->second.declared) return it->second.defaultValue;
    return std::nullopt;
}

std::string GetString(std::string_view key, const std::string& fallback) {
    return Get(key).value_or(fallback);
}

std::optional<double> GetNumber(std::string_view key) {
    auto value = Get(key);
    // strtod reads nothing from an empty text yet stops at its end, which the check below would
    // take for a valid 0.
    if (!value || value->empty()) return std::nullopt;
    char* end = nullptr;
    const double number = std::strtod(value->c_str(), &end);
    if (end != value->c_str() + value->size()) return std::nullopt;
    return number;
}

std::optional<bool> GetBool(std::string_view key) {
    auto value = Get(key);
    if (!value) return std::nullopt;
    const std::string lower = Lower(*value);
    if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
    if (lower == "false" || lower == "0" || lower == "no" || lower == "off") return false;
    return std::nullopt;
}

void SetFromFile(const std::string& key, std::string value) {
    Entries()[key].fromFile = std::move(value);
    Notify(key);
}

bool SetOverride(const std::string& key, std::string value) {
    // A catalogued setting is known before whoever reads it has asked, as it is to the settings file.
    if (!IsDeclared(key) && Find(key)) DeclareListed(key);
    if (!IsDeclared(key)) return false;
    Entries()[key].overridden = std::move(value);
    Notify(key);
    return true;
}

void Reset() { Entries().clear(); }

}  // namespace engine::Settings
