/*
 * Carries out a driver script's requests on the running app. Screenshot and DumpUi answer with an
 * empty string on success and with the problem as text otherwise. SawEvent hands its question to a
 * check kept in one slot for the whole process, so SetEventCheck has to run first or the answer is
 * false.
 */
#include "desktop/app_script_host.h"

#include <filesystem>
#include <fstream>

#include "desktop/app.h"
#include "desktop/render/sdl_draw_target.h"
#include "desktop/screenshot_name.h"
#include "desktop/ui_elements.h"

namespace desktop {

namespace {
// A function-local static is built on first use, so the slot exists however early SetEventCheck is
// called.
AppScriptHost::EventCheck& EventChecker() {
    static AppScriptHost::EventCheck check;
    return check;
}
}  // namespace

void AppScriptHost::SetEventCheck(EventCheck check) { EventChecker() = std::move(check); }

void AppScriptHost::RunFrame(float dt) { app_.Frame(dt); }

std::string AppScriptHost::Screenshot(const std::string& file) {
    std::string problem;
    const auto path = ScreenshotPath(app_.options().screenshotDir, file, problem);
    if (path.empty()) return problem;
    if (!app_.target().SaveScreenshot(path.string())) return "could not write " + path.string();
    return {};
}

std::string AppScriptHost::DumpUi(const std::string& file) {
    std::filesystem::path path = file;
    if (path.is_relative()) path = std::filesystem::path(app_.options().screenshotDir) / path;
    std::error_code error;
    // A failure here is not reported by itself: the stream then cannot open, and the test after
    // close() catches it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << UiElementsJson(ListUiElements());
    // Closing flushes the buffer, so a write that fails late, as on a full disk, still shows in
    // the test below.
    out.close();
    if (!out) return "could not write " + path.string();
    return {};
}

std::vector<engine::LogEntry> AppScriptHost::LogLines() { return app_.logLines(); }

bool AppScriptHost::SawEvent(const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& params,
                             std::string& seen) {
    if (!EventChecker()) {
        seen = "no analytics or attribution events in this build";
        return false;
    }
    return EventChecker()(name, params, seen);
}

}  // namespace desktop
