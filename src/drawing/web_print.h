#pragma once
// The print command. Printing needs the web build; here it answers with an error log line.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui/animator.h"

namespace Quillon::Pictura::Logic {

class WebPrint : public engine::Component {
public:
    static inline bool isRunning = false;

    std::string appName = "Pictura Extra";
    std::string imageNamePrefix = "Pictura";
    std::shared_ptr<engine::AudioClip> flashSFX;
    engine::Ref<engine::Animator> flashEffect;
    std::vector<engine::Ref<engine::Transform>> objects;
    engine::Ref<engine::Transform> bottomLogo;

    void Start() override;
    void PrintScreen();
    void HideObjects();
    void ShowObjects();
};

}  // namespace Quillon::Pictura::Logic
