/*
 * Parses the input as a driver script and runs the commands against a host with fixed answers, so
 * no real app is needed. The answers include both a success and a failure for most questions,
 * which lets a script reach either branch of the runner. Each input gets a new host, so nothing
 * carries over between scripts.
 */
#include <string_view>

#include "desktop/script/script_parser.h"
#include "desktop/script/script_runner.h"
#include "fuzz_files.h"
#include "fuzz_targets.h"

namespace fuzz {

namespace {
// Answers like a small running app: two objects, one scene, a few log lines and preferences.
class CountingHost : public desktop::ScriptHost {
public:
    void RunFrame(float) override { ++frames_; }
    // Long frames keep the longest waits short to run.
    float frameDelta() const override { return 1.0f; }
    void PressMouse(engine::Vector2) override {}
    void MoveMouse(engine::Vector2) override {}
    void ReleaseMouse(engine::Vector2) override {}
    void TouchBegin(int, engine::Vector2) override {}
    void TouchMove(int, engine::Vector2) override {}
    void TouchEnd(int, engine::Vector2) override {}
    // Only "escape" is accepted, so any other name takes the runner down the path of a refused
    // key.
    bool PressKey(const std::string& name) override { return name == "escape"; }
    void ReleaseKey(const std::string&) override {}
    void Scroll(float) override {}
    void Pause(bool) override {}
    std::string LoadScene(const std::string& name) override {
        // An empty string means success and anything else is the error text; Set below answers in
        // the same way.
        return name == "Main" ? "" : "no scene " + name;
    }
    std::string Screenshot(const std::string&) override { return {}; }
    std::string Set(const std::string& key, const std::string&) override {
        return key == "ads.fill_rate" ? "" : "unknown setting " + key;
    }
    std::optional<engine::Vector2> ScreenCentreOf(const std::string& name) override {
        // PlayStory is the one object with a place on screen and the one that is active, while
        // Title is the one with text.
        if (name == "PlayStory") return engine::Vector2{100, 200};
        return std::nullopt;
    }
    bool IsActive(const std::string& name) override { return name == "PlayStory"; }
    std::optional<std::string> TextOf(const std::string& name) override {
        if (name == "Title") return std::string("A");
        return std::nullopt;
    }
    std::string ActiveSceneName() override { return "Main"; }
    std::vector<engine::LogEntry> LogLines() override {
        // One plain line and one error, so that checks on either kind have something to find.
        return {{engine::LogType::Log, "Scene loaded: Main"}, {engine::LogType::Error, "Fetching data..."}};
    }
    std::optional<std::string> Preference(const std::string& key) override {
        if (key == "rate") return std::string("1");
        return std::nullopt;
    }
    bool SawEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
                  std::string& seen) override {
        // The description is filled in whether or not the event matches. With parameters given,
        // only the value of the first is compared: {placement, next_video} matches, and so does
        // any other key with that value.
        seen = "inter_ad(placement=next_video)";
        return name == "inter_ad" && (params.empty() || params[0].second == "next_video");
    }

private:
    long frames_ = 0;
};
}  // namespace

void Script(const std::uint8_t* data, std::size_t size) {
    WatchConsole();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = desktop::ParseScript(text);
    const auto* commands = std::get_if<std::vector<desktop::ScriptCommand>>(&parsed);
    // A script that fails to parse yields the other alternative of the variant, and there is
    // nothing to run.
    if (!commands) return;
    CountingHost host;
    desktop::ScriptRunner(host).Run(*commands);
}

}  // namespace fuzz
