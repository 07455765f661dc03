#pragma once
// The main menu: fills the catalogue list, opens the two activities through the ad gate, shows
// the rating popup once, keeps the drawing activity locked on the very first visit and opens
// the store pages.

#include <memory>
#include <string>
#include <vector>

#include "frame/singleton/video_asset.h"
#include "platform/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "stories/video_item.h"

class LexiboMain : public engine::Component {
public:
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> popupRateUs;
    engine::Ref<engine::Button> btnDrawing;
    engine::Ref<engine::GameObject> objBlock;
    engine::Ref<engine::Transform> videoTemplate;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Image> LoadingLexaboImage;
    std::vector<std::shared_ptr<engine::Sprite>> Lexabos;
    std::vector<engine::Ref<VideoItem>> videoItems;
    std::shared_ptr<VideoAsset> videoAsset;

    void Start() override;

    void PlayStory();
    void PlayDrawing();
    void Rate();
    void More();
    void SpawnList();
    engine::Routine ScenesLoad(std::string SceneName);

private:
    void OpenThroughGate(const std::string& position, const std::string& sceneName);
};
