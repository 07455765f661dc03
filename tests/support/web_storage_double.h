#pragma once
// The page's storage as the browser preference store sees it, kept in memory as the page keeps it
// (the same JSON in, the same JSON out), with a switch that makes writes fail.

#include <nlohmann/json.hpp>
#include <string>

#include "web/browser_preference_store.h"

namespace web {

class PageStorageDouble final : public PreferenceStorage {
public:
    std::string LoadAll() override { return loadText.empty() ? stored.dump() : loadText; }
    bool Write(const std::string& changes) override {
        ++writes;
        if (failing) return false;
        const auto parsed = nlohmann::json::parse(changes);
        if (parsed.at("clear").get<bool>()) stored = nlohmann::json::object();
        for (const auto& [key, value] : parsed.at("values").items()) {
            if (value.is_null()) {
                stored.erase(key);
            } else {
                stored[key] = value;
            }
        }
        return true;
    }

    nlohmann::json stored = nlohmann::json::object();
    std::string loadText;  // when set, what LoadAll answers instead
    bool failing = false;
    int writes = 0;
};

}  // namespace web
