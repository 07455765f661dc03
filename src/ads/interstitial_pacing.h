#pragma once
// Where and how often an interstitial may come, beyond the remote pause between ads. A build for
// children turns these on; each default lets the ad service pace its ads as it always has:
//   ads.interstitials_on_drawing    false: none on the child's own work in the colouring book
//                                   (undo, trash, picture changes, the album)   (default true)
//   ads.interstitial_min_minutes    at most one interstitial per so many minutes (default 0)
//   ads.interstitial_first_minutes  none in a session's first so many minutes   (default 0)
// Times are real seconds (Time::realtimeSinceStartup): a session starts with the app.

#include <optional>
#include <string>

namespace interstitial_pacing {

// Makes the three settings known from the start (idempotent).
void DeclareSettings();

// Whether `position` (the gate call's place) is on the child's own drawing.
bool OnChildsOwnWork(const std::string& position);

// Why no interstitial may come now at `position`, the last one having been shown at
// `lastShown`; empty when one may.
std::string HeldBack(const std::string& position, double now, std::optional<double> lastShown);

}  // namespace interstitial_pacing
