/*
 * Forwards screen requests to whichever ad service is live at the moment of the call. Without one,
 * the gate runs its step at once and the other calls do nothing.
 */
#include "frame/ad_gate.h"

#include "platform/engine.h"

void PassAdGate(std::function<void()> actionDone, const std::string& position) {
    auto* service = AdService::Current();
    if (!service) {
        engine::Debug::LogWarning("No ad service: \"" + position + "\" goes on without an interstitial");
        if (actionDone) actionDone();
        return;
    }
    service->PassGate(std::move(actionDone), position);
}

void MarkAdsEngaged() {
    if (auto* service = AdService::Current()) service->SetDone();
}

void ShowMediumRectangle() {
    if (auto* service = AdService::Current()) service->ShowMRECs();
}

void HideMediumRectangle() {
    if (auto* service = AdService::Current()) service->HideMRECs();
}

namespace {
// Owner and service are cleared together, so Current() gives nullptr until the next Install.
const engine::StaticReset adGateStatics{[] { AdService::Install(nullptr, nullptr); }};
}  // namespace
