#pragma once
// A logo scene's switch to the named scene after a delay.

#include <string>

#include "platform/engine.h"

class Logo : public engine::Component {
public:
    float sleepTime = 5.0f;
    std::string nextSceneName;

    void Awake() override;
    void Start() override;

    void LoadScene();
};
