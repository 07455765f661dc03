#pragma once
// The preference store in the browser: values read once from the page's storage when the app
// starts (the page loads them from IndexedDB before the app runs), served from memory, and made
// durable by Save(). A save that returned survives a reload even when IndexedDB has not finished
// its transaction: the page writes the same changes to a synchronous journal first, which it
// replays into IndexedDB at the next start.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/prefs/memory_preference_store.h"
#include "platform/prefs.h"

namespace web {

// How the page's storage is reached; the browser's by default, a stand-in in the contract tests.
class PreferenceStorage {
public:
    virtual ~PreferenceStorage() = default;
    // Every stored value as JSON: {"key": 1, "other": "text"}.
    virtual std::string LoadAll() = 0;
    // Writes `changes` durably; false when it could not. JSON: {"clear": true when every key went
    // first, "values": {"key": 1, "other": "text", "deleted": null}}.
    virtual bool Write(const std::string& changes) = 0;
};

class BrowserPreferenceStore final : public engine::PreferenceStore {
public:
    explicit BrowserPreferenceStore(PreferenceStorage& storage);

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Writes every change since the last save at once; a failed write keeps them for the next.
    void Save() override;
    bool dirty() const { return clearAll_ || !dirty_.empty(); }

private:
    PreferenceStorage& storage_;
    engine::MemoryPreferenceStore values_;
    std::unordered_set<std::string> dirty_;
    bool clearAll_ = false;
};

// The page's own storage (IndexedDB with its journal), through the page's script.
PreferenceStorage& PageStorage();

}  // namespace web
