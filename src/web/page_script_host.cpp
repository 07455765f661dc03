/*
 * Carries out the script driver's commands on the page's app: frames and log lines come from the
 * app, screenshots go out as PNG bytes, and event checks go to the SDK.
 */
#include "web/page_script_host.h"

#include <emscripten.h>

#include "sdk/install_all.h"
#include "web/web_app.h"

// clang-format off
EM_JS(void, lexibo_screenshot, (const char* name, const void* png, int size), {
    Module.lexiboScreenshot(UTF8ToString(name), HEAPU8.slice(png, png + size));
});
// clang-format on

namespace web {

void PageScriptHost::RunFrame(float dt) { app_.Frame(dt); }

// An empty result means success; otherwise it is the error text.
std::string PageScriptHost::Screenshot(const std::string& file) {
    const auto png = app_.target().EncodePng();
    if (png.empty()) return "could not encode " + file;
    // The page's function copies the bytes out, so `png` may be freed on return.
    lexibo_screenshot(file.c_str(), png.data(), static_cast<int>(png.size()));
    return {};
}

std::vector<engine::LogEntry> PageScriptHost::LogLines() { return app_.logLines(); }

bool PageScriptHost::SawEvent(const std::string& name,
                              const std::vector<std::pair<std::string, std::string>>& params,
                              std::string& seen) {
    return sdk::SawServiceEvent(name, params, seen);
}

}  // namespace web
