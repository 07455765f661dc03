/*
 * Keeps preferences in a hash map from key to either an int or a string. Typed reads go through
 * Find and then check which type is stored, while writes replace the entry whatever type it held
 * before.
 */
#include "engine/prefs/memory_preference_store.h"

namespace engine {

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const Value* value = Find(key);
    // A value of the other type reads as absent, with no conversion: after SetString("a", "5"),
    // GetInt("a", 7) returns 7 although HasKey("a") is true.
    const int* stored = value ? std::get_if<int>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const Value* value = Find(key);
    const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) {
    values_.insert_or_assign(key, value);
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_.insert_or_assign(key, value);
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.contains(key); }

void MemoryPreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

void MemoryPreferenceStore::DeleteAll() { values_.clear(); }

void MemoryPreferenceStore::Save() {}

const MemoryPreferenceStore::Value* MemoryPreferenceStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace engine
