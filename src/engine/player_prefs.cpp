/*
 * Forwards each preference call to the store that the current world hands out. The store is looked
 * up again on every call and no reference is kept here, so a call goes to whichever world is
 * current then.
 */
#include "engine/world.h"

namespace engine::PlayerPrefs {

namespace {
PreferenceStore& Store() { return World::Current().prefs(); }
}  // namespace

int GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
std::string GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool HasKey(const std::string& key) { return Store().HasKey(key); }
void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void DeleteAll() { Store().DeleteAll(); }
void Save() { Store().Save(); }

}  // namespace engine::PlayerPrefs
