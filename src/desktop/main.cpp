// lexibo: the app on a Linux desktop.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "desktop/data_folder.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/world.h"

namespace {

struct Options {
    bool headless = false;
    std::string dataDir;
    std::uint32_t seed = 0;
    int frames = 1;
};

// Until the app's scenes are authored the build list holds an empty start-up scene.
std::vector<engine::BuildListEntry> BuildList() { return {{"Startup", [] {}}}; }

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App cli{"Lexibo: alphabet stories and a colouring book"};
    cli.add_flag("--headless", options.headless, "Run without a window");
    cli.add_option("--data-dir", options.dataDir, "Folder for preferences and other user data");
    cli.add_option("--seed", options.seed, "Seed of the random generator");
    cli.add_option("--frames", options.frames, "Frames to run before quitting")->check(CLI::PositiveNumber);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        std::fputs(cli.help().c_str(), stderr);
        return 2;
    }

    const std::filesystem::path dataFolder = desktop::ResolveDataFolder(options.dataDir);
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (error) {
        std::fprintf(stderr, "lexibo: cannot create the data folder %s: %s\n", dataFolder.c_str(),
                     error.message().c_str());
        return 1;
    }

    engine::WorldOptions worldOptions;
    worldOptions.virtualClock = false;
    worldOptions.dataPath = dataFolder.string();
    worldOptions.seed = options.seed;
    worldOptions.prefs = std::make_unique<engine::SqlitePreferenceStore>(dataFolder / "prefs.db");
    engine::World world(std::move(worldOptions));
    world.SetBuildList(BuildList());
    if (!world.LoadSceneNow(0)) return 1;
    for (int i = 0; i < options.frames && !world.quitDone(); ++i) world.RunFrame();
    world.QuitNow();
    engine::Debug::Log("Lexibo ran " + std::to_string(world.clock().frameCount) + " frames and quit.");
    return 0;
}
