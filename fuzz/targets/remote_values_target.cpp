#include <filesystem>
#include <memory>
#include <system_error>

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

namespace {
// One launch of the app's analytics services on `dataFolder`: it applies the values a previous
// launch fetched and activated, then fetches the server's file again.
void Launch(const std::filesystem::path& dataFolder, const std::filesystem::path& serverFile) {
    engine::Settings::Reset();
    engine::WorldOptions options;
    options.dataPath = dataFolder.string();
    engine::World world(std::move(options));
    world.SetBuildList({{"Fuzz", [] {
                             auto* object = engine::GameObject::Create("AnalyticsServices");
                             object->AddComponent<AnalyticsSetupManager>();
                             object->AddComponent<RemoteConfigControl>();
                         }}});
    platform::Services::Install<platform::AnalyticsSdk>(std::make_shared<sdk::AnalyticsStandIn>());
    platform::Services::Install<platform::RemoteConfigSdk>(std::make_shared<sdk::RemoteConfigStandIn>());
    engine::Settings::SetOverride("analytics.dependency_latency", "0");
    engine::Settings::SetOverride("remote_config.latency", "0");
    engine::Settings::SetOverride("remote_config.file", serverFile.string());
    world.LoadSceneNow(0);
    for (int frame = 0; frame < 10; ++frame) world.RunFrame(0.05f);
}
}  // namespace

// Fetched values take effect at the next launch, so the input is served to one launch and
// applied by a second one on the same data folder.
void RemoteValues(const std::uint8_t* data, std::size_t size) {
    WatchConsole();
    const auto path = ScratchFolder() / "remote.json";
    WriteBytes(path, data, size);
    const auto dataFolder = ScratchFolder() / "remote-data";
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    std::filesystem::create_directories(dataFolder);
    Launch(dataFolder, path);
    Launch(dataFolder, path);
    engine::Settings::Reset();
}

}  // namespace fuzz
