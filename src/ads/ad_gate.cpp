/*
 * Sends a step through the live AdsManager, or runs it at once when there is none; an empty
 * callback is then skipped.
 */
#include "ads/ad_gate.h"

#include "ads/ads_manager.h"
#include "platform/engine.h"

void PassAdGate(std::function<void()> actionDone, const std::string& position) {
    if (!AdsManager::instance) {
        engine::Debug::LogWarning("No ad service: \"" + position + "\" goes on without an interstitial");
        if (actionDone) actionDone();
        return;
    }
    AdsManager::instance->ShowAdUnit(std::move(actionDone), position, {}, false);
}
