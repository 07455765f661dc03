/*
 * Ties one browser page to one engine world. Start has to succeed before frames or a script run:
 * it reads the settings, builds the world and the canvas target, installs the services and only
 * then loads the first scene. After that Frame repeats the cycle of matching the screen size,
 * running the world, saving preferences and presenting the canvas. A non-empty script path changes
 * the mode: log lines are collected, the virtual clock is asked for and page resizes are ignored.
 * Problems come back as text, with an empty string for success.
 */
#include "web/web_app.h"

#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/script/script_parser.h"
#include "desktop/script/script_runner.h"
#include "desktop/settings_file.h"
#include "engine/render/render_pipeline.h"
#include "engine/storage/picture_folder.h"
#include "platform/console.h"
#include "platform/picture_storage.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "scenes/build_list.h"
#include "web/page_script_host.h"
#include "web/picture_loader.h"
#include "web/stand_ins.h"

namespace web {

namespace {
constexpr float kScriptFrame = 1.0f / 60.0f;
}

WebApp::WebApp(PageOptions options) : options_(std::move(options)) {}

// The order matters. The console listener captures this object and the render pipeline holds a
// plain pointer to the target, so both are cleared before what they point to is freed. The world
// is null when Start stopped at the settings file.
WebApp::~WebApp() {
    engine::Console::Instance().SetListener({});
    if (world_) world_->Extension<engine::RenderPipeline>().SetTarget(nullptr);
    target_.reset();
    world_.reset();
}

std::string WebApp::Start() {
    if (!options_.script.empty()) {
        engine::Console::Instance().SetListener(
            [this](const engine::LogEntry& entry) { logLines_.push_back(entry); });
    }
    const std::string packSettings = options_.contentDir + "/settings.json";
    // A pack without this file is accepted. Only a file that opens and then fails to load stops
    // the start, before any world exists.
    if (std::ifstream(packSettings)) {
        if (auto problem = desktop::LoadPackSettingsFile(packSettings); !problem.empty()) return problem;
    }
    engine::WorldOptions worldOptions;
    worldOptions.virtualClock = !options_.script.empty();
    worldOptions.dataPath = options_.dataDir;
    worldOptions.contentPath = options_.contentDir;
    worldOptions.seed = options_.seed;
    auto prefs = std::make_unique<BrowserPreferenceStore>(PageStorage());
    // The plain pointer is taken before the move, since `prefs` is null afterwards. It stays
    // usable only as long as the world that owns the store, and Frame saves through it.
    prefs_ = prefs.get();
    worldOptions.prefs = std::move(prefs);
    world_ = std::make_unique<engine::World>(std::move(worldOptions));
    engine::Debug::Log("Random seed " + std::to_string(options_.seed) +
                       " (?seed=" + std::to_string(options_.seed) + " repeats this run)");
    engine::Screen::SetSize(options_.width, options_.height);
    target_ = std::make_unique<CanvasDrawTarget>(options_.width, options_.height);

    // Everything from here to the build list is in place before the first scene loads, so objects
    // made by that scene can already use it.
    InstallPictureLoader();
    InstallDefaultFont();
    InstallMediaLoaders();
    world_->Extension<engine::RenderPipeline>().SetTarget(target_.get());
    InstallStandIns(!options_.script.empty());
    // The child's pictures: files in the data folder, which the page keeps in IndexedDB.
    platform::Services::Install<platform::PictureStorage>(
        std::make_shared<engine::PictureFolder>(std::filesystem::path(options_.dataDir) / "pictures"));
    // The machine's interfaces mean nothing inside a page: the browser says whether it is online.
    SetOnline(options_.online);

    world_->SetBuildList(BuildList());
    if (!world_->LoadSceneNow(0)) return "the start-up scene could not be loaded";
    return {};
}

void WebApp::SetOnline(bool online) {
    engine::Settings::SetOverride("device.network", online ? "reachable" : "none");
}

void WebApp::Resize(int width, int height) {
    // A script run keeps the size its screenshots are compared at.
    if (!options_.script.empty() || width <= 0 || height <= 0) return;
    // The target and the screen change together; if only one did, FollowScreenSize would find a
    // difference in the next frame and put the screen back to the target's size. This needs the
    // target that Start creates.
    target_->Resize(width, height);
    engine::Screen::SetSize(width, height);
}

void WebApp::FollowScreenSize() {
    if (engine::Screen::width() == target_->width() && engine::Screen::height() == target_->height()) return;
    // The app asked for another orientation: the page cannot turn the device, so the frame keeps
    // the canvas's size.
    engine::Screen::SetSize(target_->width(), target_->height());
}

void WebApp::Frame(float dt) {
    // A size the app asked for during the previous frame is undone here, before the world runs
    // again.
    FollowScreenSize();
    world_->RunFrame(dt);
    // What a frame changed is stored before the next one starts.
    prefs_->Save();
    target_->Present();
}

std::string WebApp::RunScript() {
    std::ifstream in(options_.script);
    std::stringstream text;
    text << in.rdbuf();
    // A failed open is remembered by the stream, so it can still be tested after the copy.
    if (!in) return "script " + options_.script + ": cannot be read";
    auto parsed = desktop::ParseScript(text.str());
    // The result holds either an error or the command list, so once this branch has returned,
    // taking the list below cannot fail.
    if (auto* error = std::get_if<desktop::ScriptError>(&parsed)) {
        return "script line " + std::to_string(error->line) + ": " + error->message;
    }
    PageScriptHost host(*this, kScriptFrame);
    const auto& commands = std::get<std::vector<desktop::ScriptCommand>>(parsed);
    if (auto failure = desktop::ScriptRunner(host).Run(commands)) {
        return "script line " + std::to_string(failure->line) + ": " + failure->message;
    }
    engine::Debug::Log("Script passed (" + std::to_string(commands.size()) + " commands).");
    return {};
}

}  // namespace web
