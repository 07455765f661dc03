#pragma once
// What the screens ask of the ad service, without seeing the ads folder: pass its interstitial
// gate, mark the child as engaged, show or hide the medium rectangle. The ads folder implements
// AdService and installs it while it lives; without one, each call still lets the step happen.

#include <functional>
#include <string>

#include "platform/engine.h"

class AdService {
public:
    virtual ~AdService() = default;
    // Runs actionDone exactly once: at once when no interstitial is shown, else when it has gone.
    virtual void PassGate(std::function<void()> actionDone, const std::string& position) = 0;
    // The engaged-user marker that lets interstitials start.
    virtual void SetDone() = 0;
    virtual void ShowMRECs() = 0;
    virtual void HideMRECs() = 0;

    // The live service, or nullptr: the component that implements it, while it is alive.
    static AdService* Current() { return owner_ ? current_ : nullptr; }
    static void Install(engine::Component* owner, AdService* service) {
        owner_ = owner;
        current_ = service;
    }
    // Clears the service only if it is still `service`.
    static void Uninstall(const AdService* service) {
        if (current_ == service) Install(nullptr, nullptr);
    }

private:
    static inline engine::Ref<engine::Component> owner_;
    static inline AdService* current_ = nullptr;
};

// Hands actionDone to the service's gate with `position`; without a live ad service the step
// must still happen, so it runs at once (with a warning).
void PassAdGate(std::function<void()> actionDone, const std::string& position);

// The engaged-user marker, and the medium rectangle, when there is an ad service.
void MarkAdsEngaged();
void ShowMediumRectangle();
void HideMediumRectangle();
