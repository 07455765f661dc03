/*
 * Writes a log line at the start and again after each random wait, drawn between 180 and 500
 * seconds.
 */
#include "stories/time_ads.h"

using namespace engine;

void TimeAds::Start() { StartCoroutine(I_ShowTimeAds()); }

Routine TimeAds::I_ShowTimeAds() {
    for (;;) {
        Debug::Log("Show Time Ads");
        co_await WaitForSeconds{static_cast<float>(Random::Range(180, 500))};
    }
}
