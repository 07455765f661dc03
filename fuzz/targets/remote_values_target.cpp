#include "analytics/analytics_setup_manager.h"
#include "analytics/remote_config_control.h"
#include "engine/world.h"
#include "fuzz_files.h"
#include "fuzz_targets.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "sdk/analytics/analytics_stand_in.h"
#include "sdk/remote_config/remote_config_stand_in.h"

namespace fuzz {

void RemoteValues(const std::uint8_t* data, std::size_t size) {
    WatchConsole();
    const auto path = ScratchFolder() / "remote.json";
    WriteBytes(path, data, size);

    engine::Settings::Reset();
    platform::Services::Clear();
    {
        engine::World world;
        world.SetBuildList({{"Fuzz", [] {
                                 auto* object = engine::GameObject::Create("AnalyticsServices");
                                 object->AddComponent<AnalyticsSetupManager>();
                                 object->AddComponent<RemoteConfigControl>();
                             }}});
        auto analytics = std::make_shared<sdk::AnalyticsStandIn>();
        auto remote = std::make_shared<sdk::RemoteConfigStandIn>();
        platform::Services::Install<platform::AnalyticsSdk>(analytics);
        platform::Services::Install<platform::RemoteConfigSdk>(remote);
        engine::Settings::SetOverride("analytics.dependency_latency", "0");
        engine::Settings::SetOverride("remote_config.latency", "0");
        engine::Settings::SetOverride("remote_config.file", path.string());
        world.LoadSceneNow(0);
        for (int frame = 0; frame < 10; ++frame) world.RunFrame(0.05f);
        platform::Services::Clear();
    }
    engine::Settings::Reset();
}

}  // namespace fuzz
