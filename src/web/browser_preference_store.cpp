/*
 * Serves preferences from memory and writes them out as change sets. The constructor fills values_
 * from the storage's JSON, the getters read values_ alone, and setters and deletions change it and
 * note the touched key in dirty_. Save() looks up the noted keys, sends their current values in
 * one Write and forgets them once that succeeds.
 */
#include "web/browser_preference_store.h"

#include <nlohmann/json.hpp>

#include "platform/console.h"

namespace web {

BrowserPreferenceStore::BrowserPreferenceStore(PreferenceStorage& storage) : storage_(storage) {
    const std::string stored = storage_.LoadAll();
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // takes the branch below instead of throwing.
    const auto values = nlohmann::json::parse(stored, nullptr, false);
    if (!values.is_object()) {
        engine::Debug::LogError("The stored preferences are not readable; starting with none");
        return;
    }
    for (const auto& [key, value] : values.items()) {
        // Goes straight into values_, since the store's own SetInt would mark a value just loaded
        // as unsaved.
        if (value.is_number_integer()) values_.SetInt(key, value.get<int>());
        if (value.is_string()) values_.SetString(key, value.get<std::string>());
    }
}

int BrowserPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return values_.GetInt(key, defaultValue);
}
std::string BrowserPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return values_.GetString(key, defaultValue);
}
bool BrowserPreferenceStore::HasKey(const std::string& key) const { return values_.HasKey(key); }

void BrowserPreferenceStore::SetInt(const std::string& key, int value) {
    values_.SetInt(key, value);
    dirty_.insert(key);
}
void BrowserPreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_.SetString(key, value);
    dirty_.insert(key);
}
void BrowserPreferenceStore::DeleteKey(const std::string& key) {
    values_.DeleteKey(key);
    dirty_.insert(key);
}
void BrowserPreferenceStore::DeleteAll() {
    values_.DeleteAll();
    // The clear flag covers the keys noted so far; DeleteAll followed by SetInt("a", 1) saves
    // {"clear": true, "values": {"a": 1}}.
    dirty_.clear();
    clearAll_ = true;
}

void BrowserPreferenceStore::Save() {
    if (!dirty()) return;
    nlohmann::json values = nlohmann::json::object();
    for (const auto& key : dirty_) {
        const auto* value = values_.Find(key);
        // A noted key without a value was deleted, which null tells the storage.
        if (!value) {
            values[key] = nullptr;
        } else if (const int* number = std::get_if<int>(value)) {
            values[key] = *number;
        } else {
            values[key] = std::get<std::string>(*value);
        }
    }
    const nlohmann::json changes = {{"clear", clearAll_}, {"values", std::move(values)}};
    // Keys are the app's own; values never reach the log.
    if (!storage_.Write(changes.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
        engine::Debug::LogError(
            "Cannot save the preferences in the browser's storage; retrying at the next save");
        return;
    }
    dirty_.clear();
    clearAll_ = false;
}

}  // namespace web
