#pragma once
// Checks shared by the suites that walk a scene's controls against the pack's label list. Header
// only: the suites that include it link the app's layers; LEXIBO_LABELS_FILE is theirs.

#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frame/audio/spoken_labels.h"
#include "platform/engine.h"
#include "platform/ui/selectable.h"

namespace spoken_label_checks {

// The keys of content/labels.json.
inline std::set<std::string> ListedKeys() {
    std::ifstream in(LEXIBO_LABELS_FILE);
    const auto labels = nlohmann::json::parse(in);
    std::set<std::string> keys;
    for (const auto& [key, text] : labels.items()) keys.insert(key);
    return keys;
}

// Every control of the active scene, shown or not, but the grown-ups' gate (its digits must not be
// said to the child), has a label whose key is listed; returns how many controls there were.
inline int ExpectEveryControlListed(const std::set<std::string>& keys) {
    int controls = 0;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        if (root->name == "ParentalGateCanvas") continue;
        for (engine::Selectable* control : root->GetComponentsInChildren<engine::Selectable>(true)) {
            ++controls;
            const std::string label = SpokenLabels::LabelOf(*control);
            const std::string key = SpokenLabels::KeyOf(label);
            EXPECT_FALSE(key.empty()) << control->gameObject()->name << " has no label";
            EXPECT_TRUE(keys.count(key)) << control->gameObject()->name << ": \"" << label << "\" (" << key
                                         << ") is not in the label list";
        }
    }
    return controls;
}

}  // namespace spoken_label_checks
