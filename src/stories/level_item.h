#pragma once
// One row of the level list: the clip it plays, its label and whether the clip was reached. An
// entry with pictures (the words) shows the clip's picture too, its label then in the corner.

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class LevelItem : public engine::Component {
public:
    int videoIndex = 0;
    engine::Ref<engine::Text> cover;
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::GameObject> ojbDone;
    engine::Ref<engine::GameObject> ojbLock;

    // Rows are copies of a template made while the story runs, so each binds its own button.
    void Awake() override;

    void SetData(int index, bool isUnlock, std::string title);
    void OnItemClick();

private:
    void ShowPicture(std::shared_ptr<engine::Sprite> sprite);
};
