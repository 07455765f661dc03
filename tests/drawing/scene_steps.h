#pragma once
// Steps both drawing fixtures share: waiting for a scene and pressing a button by name.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/button.h"
#include "support/test_world.h"

namespace drawing_steps {

inline bool StepUntilScene(testing_world::TestWorld& world, const std::string& name, float seconds) {
    for (float waited = 0; waited < seconds; waited += testing_world::TestWorld::kFrame) {
        if (world.ActiveSceneName() == name) return true;
        world.Step();
    }
    return world.ActiveSceneName() == name;
}

inline void Tap(testing_world::TestWorld& world, const std::string& name) {
    auto* object = world.Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->IsInteractable()) << name;
    button->onClick.Invoke();
}

}  // namespace drawing_steps
