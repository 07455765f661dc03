// lexibo in a browser page: started by the page's script (app.js) once the pack is in the file
// system; runs on the page's animation frames, or runs the driver script the page was given.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <random>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "web/page_audio.h"
#include "web/page_input.h"
#include "web/web_app.h"

// clang-format off
EM_JS(void, lexibo_report, (int passed, const char* message), {
    Module.lexiboReport(!!passed, UTF8ToString(message));
});
EM_JS(int, lexibo_option_int, (const char* name, int fallback), {
    const value = Module.lexiboOptions[UTF8ToString(name)];
    return typeof value === "number" ? value : fallback;
});
EM_JS(char*, lexibo_option_text, (const char* name), {
    const value = Module.lexiboOptions[UTF8ToString(name)];
    return allocateUTF8(typeof value === "string" ? value : "");
});
EM_JS(void, lexibo_frame_drawn, (double milliseconds, const char* scene), {
    Module.lexiboFrameDrawn(milliseconds, UTF8ToString(scene));
});
// clang-format on

namespace {
std::unique_ptr<web::WebApp> app;
float liveStep = 0;  // 0: the real clock; a script's fixed step when the page stays on after it

std::string TextOption(const char* name) {
    const std::unique_ptr<char, void (*)(void*)> text(lexibo_option_text(name), std::free);
    return text ? std::string(text.get()) : std::string();
}

void Tick() {
    const double started = emscripten_get_now();
    app->Frame(liveStep);
    web::PublishVoices(app->world());
    auto* scene = engine::SceneManager::GetActiveScene();
    lexibo_frame_drawn(emscripten_get_now() - started, scene ? scene->name().c_str() : "");
}
}  // namespace

// The canvas took a new size in device pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void lexibo_resize(int width, int height) {
    if (app) app->Resize(width, height);
}

// For the page's checks: whether the object named so is active, and the size of its camera if
// it has one, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lexibo_probe(const char* name) {
    static std::string answer;
    auto* object = engine::GameObject::Find(name);
    auto* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
    answer = std::string("{\"active\":") + (object ? "true" : "false") +
             ",\"cameraSize\":" + (camera ? std::to_string(camera->orthographicSize) : std::string("null")) +
             "}";
    return answer.c_str();
}

// The browser went on or off line.
extern "C" EMSCRIPTEN_KEEPALIVE void lexibo_online(int online) {
    if (app) app->SetOnline(online != 0);
}

int Run() {
    web::PageOptions options;
    options.script = TextOption("script");
    if (options.script.empty()) {
        options.width = lexibo_option_int("width", options.width);
        options.height = lexibo_option_int("height", options.height);
    }
    // As on the desktop: every start chooses differently unless the page was given a seed.
    const int seed = lexibo_option_int("seed", -1);
    options.seed = seed >= 0 ? static_cast<std::uint32_t>(seed) : std::random_device{}();
    options.online = lexibo_option_int("online", 1) != 0;
    app = std::make_unique<web::WebApp>(options);
    if (auto problem = app->Start(); !problem.empty()) {
        std::fprintf(stderr, "lexibo: %s\n", problem.c_str());
        lexibo_report(0, problem.c_str());
        return 1;
    }
    web::ListenForInput(*app);
    if (!options.script.empty()) {
        const std::string failure = app->RunScript();
        lexibo_report(failure.empty(), failure.empty() ? "passed" : failure.c_str());
        // The page may go on from where the script left it, on the script's clock, for checks
        // that touch it for real.
        if (!failure.empty() || !lexibo_option_int("stay", 0)) return failure.empty() ? 0 : 1;
        liveStep = 1.0f / 60.0f;
    }
    emscripten_set_main_loop(Tick, 0, false);
    return 0;
}

int main() {
    // Nothing may escape into the page's script as a bare number.
    try {
        return Run();
    } catch (const std::exception& e) {
        const std::string problem = std::string("stopped by an error: ") + e.what();
        std::fprintf(stderr, "lexibo: %s\n", problem.c_str());
        lexibo_report(0, problem.c_str());
        return 1;
    }
}
