#pragma once
// The app's way through the ad service's interstitial gate, for callers without an ad of their own
// to wait for.

#include <functional>
#include <string>

// Hands actionDone to AdsManager::ShowAdUnit with `position`; without a live ad service the
// step must still happen, so it runs at once (with a warning).
void PassAdGate(std::function<void()> actionDone, const std::string& position);
