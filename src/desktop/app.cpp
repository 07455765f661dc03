/*
 * Runs the app as a desktop process, from reading the settings to the exit code. Run calls Start,
 * then one of four drivers (monkey, script, interactive or headless), then quits the world. Start
 * builds things in the order they depend on each other: settings, data folder lock, preferences,
 * world, drawing target, services, first scene; it returns a text as soon as a step fails. Frame
 * is the unit of work: input and screen size go in, the world runs, changed preferences are saved
 * and the picture is shown. A null window_ is what marks a run as headless.
 */
#include "desktop/app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "desktop/app_script_host.h"
#include "desktop/content_location.h"
#include "desktop/data_folder.h"
#include "desktop/media/audio_output.h"
#include "desktop/media/media.h"
#include "desktop/monkey.h"
#include "desktop/picture_printer.h"
#include "desktop/process_memory.h"
#include "desktop/render/sdl_draw_target.h"
#include "desktop/screenshot_name.h"
#include "desktop/script/script_parser.h"
#include "desktop/script/script_runner.h"
#include "desktop/sdl_input.h"
#include "desktop/settings_file.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/render/render_pipeline.h"
#include "engine/storage/picture_folder.h"
#include "platform/screen.h"
#include "platform/services.h"

namespace desktop {

namespace {
// A variable that is set but empty counts as no display, hence the test of the first character.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}
// Also the step of RunHeadless; options_.fixedDt replaces it in both places.
constexpr float kScriptFrame = 1.0f / 60.0f;
// The monkey's frames are longer: its soak covers hours of game time.
constexpr float kMonkeyFrame = 1.0f / 30.0f;
constexpr double kWriteRetrySeconds = 30;

// Every launch chooses differently (the parental gate's question above all), so the seed comes
// from the system's entropy; --seed repeats a run.
std::uint32_t EntropySeed() {
    // random_device may throw when the system has no entropy source to offer. The clock's count is
    // then cut to its low 32 bits, the ones that change fastest.
    try {
        return std::random_device{}();
    } catch (const std::exception&) {
        return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}
}  // namespace

App::App(Options options, std::vector<engine::BuildListEntry> scenes,
         std::function<void(bool)> installServices)
    : options_(std::move(options)),
      scenes_(std::move(scenes)),
      installServices_(std::move(installServices)) {}

// The order matters. The console listener may hold this, so it goes first. The render pipeline is
// given a raw pointer to the target, so it lets go before the target is destroyed. The audio
// output was built on the world and goes before it, and the window outlives the target made for
// it. Each step copes with a member that was not created, because Start can stop halfway.
App::~App() {
    engine::Console::Instance().SetListener({});
    if (world_) world_->Extension<engine::RenderPipeline>().SetTarget(nullptr);
    audio_.reset();
    target_.reset();
    world_.reset();
    prefs_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    if (videoSubsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string App::ReadSettings(const std::string& contentDir) {
    // The pack's per-build values first; a settings file given on the command line wins.
    const std::string packSettings = contentDir + "/settings.json";
    // symlink_status does not follow links, so a dangling link counts as present and goes to the
    // loader, whose problem stops the start. Only a name that is really absent is skipped.
    std::error_code error;
    if (std::filesystem::symlink_status(packSettings, error).type() !=
        std::filesystem::file_type::not_found) {
        if (auto problem = LoadPackSettingsFile(packSettings); !problem.empty()) return problem;
    }
    if (!options_.settingsFile.empty()) {
        if (auto problem = LoadSettingsFile(options_.settingsFile); !problem.empty()) return problem;
    }
    // Comes last, once both files have had their say.
    return CheckLinkSettings();
}

std::string App::OpenPreferences(const std::filesystem::path& dataFolder,
                                 std::unique_ptr<engine::PreferenceStore>& out) {
    const std::filesystem::path file = dataFolder / "prefs.db";
    auto store = std::make_unique<engine::SqlitePreferenceStore>(file);
    using Failure = engine::SqlitePreferenceStore::OpenFailure;
    // Running on an empty store would look like a first launch and overwrite the real one later.
    if (store->openFailure() == Failure::NotAFile || store->openFailure() == Failure::InUse) {
        return "the preference database " + file.string() + " cannot be used: " + store->openProblem();
    }
    // Moving the unique_ptr hands over ownership but does not move the store, so this raw pointer
    // stays valid as long as the world keeps it.
    prefs_ = store.get();
    out = std::move(store);
    return {};
}

std::vector<engine::LogEntry> App::logLines() const {
    // The lines are copied under the lock, so the caller can walk its copy while other threads go
    // on logging.
    std::lock_guard lock(logMutex_);
    return logLines_;
}

std::string App::Start() {
    // Only a script reads the lines back; an interactive run keeps none.
    if (!options_.script.empty()) {
        // Set before the other steps, so that lines logged during the start are kept too.
        engine::Console::Instance().SetListener([this](const engine::LogEntry& entry) {
            std::lock_guard lock(logMutex_);
            logLines_.push_back(entry);
        });
    }
    const auto content = FindContent(options_.contentDir, OwnBinary(), LEXIBO_DEFAULT_CONTENT_DIR);
    if (content.folder.empty()) return content.problem;
    const std::string contentDir = content.folder.string();
    if (auto problem = ReadSettings(contentDir); !problem.empty()) return problem;

    const std::filesystem::path dataFolder = ResolveDataFolder(options_.dataDir);
    std::error_code error;
    // create_directories returns false for a folder that already exists, so the error code is
    // tested instead of the result.
    std::filesystem::create_directories(dataFolder, error);
    if (error) return "cannot create the data folder " + dataFolder.string() + ": " + error.message();
    std::string problem;
    // Taken before the preference database is opened. The lock is a member and the destructor's
    // body drops the world first, so it is still held while the world goes.
    dataFolderLock_ = DataFolderLock::Acquire(dataFolder, problem);
    if (!dataFolderLock_) return problem;

    engine::WorldOptions worldOptions;
    // A script, a fixed step or a monkey run sets its own pace, so game time follows the dt given
    // to Frame and not the real clock.
    worldOptions.virtualClock =
        !options_.script.empty() || options_.fixedDt.has_value() || options_.monkeySeconds;
    worldOptions.dataPath = dataFolder.string();
    worldOptions.contentPath = contentDir;
    worldOptions.seed = options_.seed.value_or(EntropySeed());
    if (auto failed = OpenPreferences(dataFolder, worldOptions.prefs); !failed.empty()) return failed;
    // Copied out because worldOptions is moved from on the next line.
    const std::uint32_t seed = worldOptions.seed;
    world_ = std::make_unique<engine::World>(std::move(worldOptions));
    engine::Debug::Log("Random seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
                       " repeats this run)");
    engine::Screen::SetSize(options_.width, options_.height);

    // The tests run left to right, so SDL is asked for a window only when one is wanted and a
    // display exists. Sound comes only with a window; a failed OpenWindow falls through to the
    // offscreen surface.
    if (!options_.headless && !options_.monkeySeconds && HasDisplay() && OpenWindow()) {
        audio_ = std::make_unique<AudioOutput>(*world_);
    } else {
        if (!options_.headless) engine::Debug::Log("No display: running headless.");
        target_ = SdlDrawTarget::CreateOffscreen(options_.width, options_.height);
        if (!target_) return "cannot create the offscreen surface";
    }
    // Two bands of rows at once where there are two cores: the frame is the same either way.
    target_->SetDrawingThreads(
        std::min(2, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))));
    InstallImageLoader();
    InstallDefaultFont();
    InstallMediaLoaders();
    world_->Extension<engine::RenderPipeline>().SetTarget(target_.get());
    // Called after the window is decided, since headless() has its final answer only then, and
    // before the first scene loads, so that its components can find their services.
    if (installServices_) installServices_(headless());
    platform::Services::Install<platform::PictureStorage>(
        std::make_shared<engine::PictureFolder>(dataFolder / "pictures"));
    platform::Services::Install<platform::PicturePrinter>(std::make_shared<PngPicturePrinter>());

    // The list must be set before the load, because index 0 refers to it.
    world_->SetBuildList(scenes_);
    if (scenes_.empty() || !world_->LoadSceneNow(0)) return "the start-up scene could not be loaded";
    return {};
}

bool App::OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Debug::LogWarning(std::string("No window (") + SDL_GetError() + "): running headless.");
        return false;
    }
    // Noted at once, so the destructor shuts video down even if the window or its target fails
    // below.
    videoSubsystem_ = true;
    window_ = SDL_CreateWindow("Lexibo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::Debug::LogWarning(std::string("No window (") + SDL_GetError() + "): running headless.");
        return false;
    }
    target_ = SdlDrawTarget::CreateForWindow(window_);
    if (!target_) {
        // window_ must be null again after this failure: headless() and Run both read it to tell
        // which kind of run this is.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

void App::PumpEvents() {
    if (!window_) return;
    // On a high-density display the window's points are several drawing pixels each.
    int windowWidth = 0, windowHeight = 0;
    // A window 1440 points wide with a target 2880 pixels wide gives 2 pixels per point. A width
    // of 0 gives 1 instead of a division by zero.
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const float pixelsPerPoint =
        windowWidth > 0 ? static_cast<float>(target_->width()) / static_cast<float>(windowWidth) : 1.0f;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Handled before FeedInputEvent, so this key press does not reach the app as input.
        // Repeats are left out, or holding the key would flip the window back and forth.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            ToggleFullscreen();
            continue;
        }
        if (FeedInputEvent(event, target_->height(), pixelsPerPoint)) continue;
        // This only asks the world to quit; RunInteractive goes on until quitDone() is true.
        if (event.type == SDL_QUIT) world_->RequestQuit();
        if (event.type != SDL_WINDOWEVENT) continue;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                world_->Pause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                world_->Pause(false);
                break;
            default:
                break;
        }
    }
}

void App::ToggleFullscreen() {
    // The state is read from SDL each time instead of being kept in a field that could fall out of
    // step with the window.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void App::FollowScreenSize() {
    // The window keeps the shape its user gave it, whatever orientation the app asks for: the
    // scenes fit it on their stage.
    engine::Screen::SetSize(target_->width(), target_->height());
}

// What a frame changed is on disk before the next one starts: a crash or a kill loses at most
// one frame's changes. A frame that changed nothing does no disk work. While the file cannot be
// written (a full disk, a read-only folder), writing is tried again every 30 seconds; the engine
// also tries at pause and at quit.
void App::CommitPreferences() {
    if (!prefs_) return;
    // An open database is saved on every call. Without one, a try is made only when saves are held
    // back and 30 seconds have passed since the last: with lastWriteTry_ at 0, a call at 12
    // returns, one at 30 tries, and the next try comes at 60 or later.
    if (prefs_->Database()) {
        prefs_->Save();
        return;
    }
    const double now = world_->clock().realtime;
    if (!prefs_->savesHeldBack() || now - lastWriteTry_ < kWriteRetrySeconds) return;
    // Recorded before the save, so a try that fails also starts a new wait.
    lastWriteTry_ = now;
    prefs_->Save();
}

// Events and size come before RunFrame, so the world sees a key press or a resize in the same
// frame. Saving comes before Present, so a change is handed to the store before its picture is
// shown.
void App::Frame(float dt) {
    PumpEvents();
    FollowScreenSize();
    world_->RunFrame(dt);
    CommitPreferences();
    if (window_) target_->Present();
}

// A monkey run takes precedence over a script, and both over the plain loops. A failed start
// returns before QuitNow, since the world may not exist yet.
int App::Run() {
    if (auto problem = Start(); !problem.empty()) {
        std::fprintf(stderr, "lexibo: %s\n", problem.c_str());
        return 1;
    }
    int code = 0;
    if (options_.monkeySeconds) {
        code = RunMonkey();
    } else if (!options_.script.empty()) {
        code = RunScript();
    } else if (window_) {
        code = RunInteractive();
    } else {
        code = RunHeadless();
    }
    world_->QuitNow();
    return code;
}

// Returns 2 when the script cannot be read, parsed or accepted, which is before any command runs,
// and 1 when a command fails during the run.
int App::RunScript() {
    std::ifstream in(options_.script);
    std::stringstream text;
    text << in.rdbuf();
    // The test is on the file, not on text: inserting an empty file sets the fail bit of text
    // only, so an empty script still goes on to the parser.
    if (!in) {
        std::fprintf(stderr, "lexibo: script %s: cannot be read\n", options_.script.c_str());
        return 2;
    }
    auto parsed = ParseScript(text.str());
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        std::fprintf(stderr, "lexibo: script %s, line %d: %s\n", options_.script.c_str(), error->line,
                     error->message.c_str());
        return 2;
    }
    const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    if (auto error = CheckScreenshotNames(commands)) {
        std::fprintf(stderr, "lexibo: script %s, line %d: %s\n", options_.script.c_str(), error->line,
                     error->message.c_str());
        return 2;
    }
    AppScriptHost host(*this, options_.fixedDt.value_or(kScriptFrame));
    if (auto failure = ScriptRunner(host).Run(commands)) {
        std::fprintf(stderr, "lexibo: script %s, line %d: %s\n", options_.script.c_str(), failure->line,
                     failure->message.c_str());
        return 1;
    }
    engine::Debug::Log("Script " + options_.script + " passed (" + std::to_string(commands.size()) +
                       " commands).");
    return 0;
}

// Every screenshot name is checked before the run starts, as a line that does not parse is: a
// script must not learn halfway that its screenshots would have gone outside their folder.
std::optional<ScriptError> App::CheckScreenshotNames(const std::vector<ScriptCommand>& commands) const {
    // Stops at the first bad name; an empty path from ScreenshotPath means refusal, with the
    // reason in problem. A screenshot command must carry its name as args[0], as no count is
    // tested here.
    for (const auto& command : commands) {
        if (command.name != "screenshot") continue;
        std::string problem;
        if (ScreenshotPath(options_.screenshotDir, command.args[0], problem).empty())
            return ScriptError{command.line, command.name + ": " + problem};
    }
    return std::nullopt;
}

int App::RunMonkey() {
    AppScriptHost host(*this, options_.fixedDt.value_or(kMonkeyFrame));
    // Random taps on "Rate" or "More" must not start the desktop's opener again and again.
    host.Set("device.launch", "never");
    Monkey monkey(host, FindMonkeyTargets, options_.seed.value_or(1),
                  {static_cast<float>(options_.width), static_cast<float>(options_.height)});
    // The listener refers to the local monkey, so it has to be cleared again before this method
    // returns.
    engine::Console::Instance().SetListener(
        [&monkey](const engine::LogEntry& entry) { monkey.Heard(entry); });
    const auto report = monkey.Run(*options_.monkeySeconds, [](const MonkeyReport& progress) {
        std::printf("monkey: %.0f s of game time, resident %.1f MB\n", progress.gameSeconds,
                    ResidentMegabytes());
        // Output to a pipe or a file is buffered; the flush shows progress while a long run is
        // still going.
        std::fflush(stdout);
    });
    engine::Console::Instance().SetListener({});
    std::string scenes;
    // Joins the names with commas: "A" and "B" become "A, B", with nothing before the first.
    for (const auto& scene : report.scenes) scenes += (scenes.empty() ? "" : ", ") + scene;
    std::printf(
        "monkey: seed %u, %.0f s of game time in %ld frames: %ld taps (%ld on controls), %ld drags, "
        "%ld pinches, %ld keys, %ld scrolls, %ld pauses, %ld network switches; scenes %s; "
        "peak resident %.1f MB: %s\n",
        options_.seed.value_or(1), report.gameSeconds, report.frames, report.taps, report.controlTaps,
        report.drags, report.pinches, report.keys, report.scrolls, report.pauses, report.networkSwitches,
        scenes.c_str(), PeakResidentMegabytes(), report.failure ? "FAILED" : "ok");
    if (!report.failure) return 0;
    std::fprintf(stderr, "lexibo: monkey (seed %u): %s\n", options_.seed.value_or(1),
                 report.failure->c_str());
    return 1;
}

int App::RunInteractive() {
    // 0 stands in when no fixed step is given; the real clock then measures the time itself.
    const float step = options_.fixedDt.value_or(0);
    for (int frame = 0; !world_->quitDone(); ++frame) {
        // A maxFrames of 0 means no limit.
        if (options_.maxFrames > 0 && frame >= options_.maxFrames) break;
        const Uint64 started = SDL_GetTicks64();
        Frame(step);
        // Keep to about 60 frames a second when the renderer does not wait for the display.
        const Uint64 spent = SDL_GetTicks64() - started;
        // A frame that took 5 ms sleeps for 11, one of 16 ms or more not at all. The test also
        // keeps the unsigned subtraction from wrapping round.
        if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
    }
    return 0;
}

int App::RunHeadless() {
    // Without a frame limit a headless run draws a single frame, as there is no window through
    // which a user could end it.
    const int frames = options_.maxFrames > 0 ? options_.maxFrames : 1;
    const float step = options_.fixedDt.value_or(kScriptFrame);
    for (int i = 0; i < frames && !world_->quitDone(); ++i) Frame(step);
    return 0;
}

}  // namespace desktop
