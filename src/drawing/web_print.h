#pragma once
// The print command: on the desktop it prints the picture on screen (its outline, fills,
// strokes and stamps, none of the screen around it) at the page's own resolution and shows that
// it did; behind the parental gate when that is on. A build without a printer (the web build
// prints through the browser page) answers with an error log line.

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
    // Shown for a moment once the picture is printed: a child sees it worked.
    engine::Ref<engine::GameObject> confirmation;
    float confirmationSeconds = 2;

    void Awake() override;
    void Start() override;
    void PrintScreen();
    // Prints the picture on screen now, gate or not; returns where it went (empty when it did not).
    std::string PrintPicture();
    void HideObjects();
    void ShowObjects();
};

}  // namespace Quillon::Pictura::Logic
