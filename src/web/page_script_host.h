#pragma once
// The script driver's view of the app in the page: the same commands as on the desktop, with
// screenshots handed to the page (which hands them to whoever opened it with the script).

#include "desktop/script/world_script_host.h"

namespace web {

class WebApp;

class PageScriptHost : public desktop::WorldScriptHost {
public:
    PageScriptHost(WebApp& app, float frameDelta) : app_(app), frameDelta_(frameDelta) {}

    void RunFrame(float dt) override;
    float frameDelta() const override { return frameDelta_; }
    std::string Screenshot(const std::string& file) override;
    std::vector<engine::LogEntry> LogLines() override;
    bool SawEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
                  std::string& seen) override;

private:
    WebApp& app_;
    float frameDelta_;
};

}  // namespace web
