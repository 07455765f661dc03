#pragma once
// The persistent preference store: integers and strings by key, saved explicitly.

#include <string>

namespace engine {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // A key holding the other type reads as the default.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes everything set or deleted since the last save durable, all or nothing.
    virtual void Save() = 0;
};

// What the app calls: the store of the running engine.
namespace PlayerPrefs {
int GetInt(const std::string& key, int defaultValue = 0);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetInt(const std::string& key, int value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
void Save();
}  // namespace PlayerPrefs

}  // namespace engine
