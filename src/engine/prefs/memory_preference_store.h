#pragma once
// A preference store that lives only in memory: for tests, and as the value cache of the SQLite store.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/prefs.h"

namespace engine {

// Not thread-safe: use it from one thread (the engine's main thread).
class MemoryPreferenceStore final : public PreferenceStore {
public:
    // A stored value carries its type: an int or a string.
    using Value = std::variant<int, std::string>;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Nothing is made durable here; the values simply stay.
    void Save() override;

    // The value stored under key, or nullptr. Valid until the store next changes.
    const Value* Find(const std::string& key) const;
    std::size_t Size() const { return values_.size(); }

private:
    std::unordered_map<std::string, Value> values_;
};

}  // namespace engine
