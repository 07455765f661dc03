#pragma once
// The colouring book's way through the ad service's interstitial gate.

#include <functional>
#include <string>

namespace Quillon::Pictura::Logic {

// Hands actionDone to AdsManager::ShowAdUnit with `position`, no callback before the ad and the
// pause between ads respected. Without a live ad service the step must still happen, so it
// runs at once (with a warning).
void PassAdGate(std::function<void()> actionDone, const std::string& position);

}  // namespace Quillon::Pictura::Logic
