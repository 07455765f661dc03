#pragma once
// The script driver's view of the running app.

#include <functional>

#include "desktop/script/world_script_host.h"

namespace desktop {

class App;

class AppScriptHost : public WorldScriptHost {
public:
    AppScriptHost(App& app, float frameDelta) : app_(app), frameDelta_(frameDelta) {}

    // Answers `expect-event`; installed by the analytics stand-ins when they exist.
    using EventCheck = std::function<bool(
        const std::string&, const std::vector<std::pair<std::string, std::string>>&, std::string&)>;
    static void SetEventCheck(EventCheck check);

    void RunFrame(float dt) override;
    float frameDelta() const override { return frameDelta_; }
    std::string Screenshot(const std::string& file) override;
    std::string DumpUi(const std::string& file) override;
    std::vector<engine::LogEntry> LogLines() override;
    bool SawEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
                  std::string& seen) override;

private:
    App& app_;
    float frameDelta_;
};

}  // namespace desktop
