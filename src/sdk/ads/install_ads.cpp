#include "sdk/ads/install_ads.h"

#include "engine/world.h"
#include "platform/services.h"

namespace sdk {

std::shared_ptr<LocalAdNetwork> InstallAdStandIns(bool headless) {
    auto network = std::make_shared<LocalAdNetwork>(headless);
    network->DeclareSettings();
    platform::Services::Install<platform::MediationSdk>(network);
    platform::Services::Install<platform::AdNetworkSdk>(network);
    if (auto* world = engine::World::CurrentOrNull()) {
        std::weak_ptr<LocalAdNetwork> weak = network;
        // The network runs its own panels, so it ticks while they cover the paused app.
        world->AddSystem(
            engine::FramePhase::BeforeUpdate,
            [weak] {
                if (auto alive = weak.lock()) alive->Tick(engine::Time::realtimeSinceStartup());
            },
            /*runsUnderCover=*/true);
    } else {
        engine::Debug::LogError("Ad network stand-in: installed before the world exists; it will not tick");
    }
    return network;
}

}  // namespace sdk
