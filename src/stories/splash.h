#pragma once
// The start-up picture: holds the main menu back while it loads in the background and for a
// minimum time after, asks for an app-open ad on every launch but the first, then lets the menu
// appear. The remote-configuration holder and the app-open controller must already exist.

#include <memory>

#include "platform/engine.h"
#include "platform/ui/image.h"

class Splash : public engine::Component {
public:
    std::shared_ptr<engine::AsyncOperation> async;
    int time = 6;
    // A filled image that shows how far the load and the wait have come; optional.
    engine::Ref<engine::Image> progressBar;

    void Start() override;
    void Update() override;

    void LoadScene(int id);
    engine::Routine IELoadScene(int id);

private:
    // Runs on the main thread once the menu may appear.
    static void ActivateMenu(std::shared_ptr<engine::AsyncOperation> operation);

    double waitStarted_ = -1;
};
