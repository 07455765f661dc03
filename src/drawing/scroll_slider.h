/*
 * Keeps the pager's settings and its running state together as public fields. Sizes are given as
 * ratios of a measured rect, so the pages follow the screen, while currentGroupIndex, the two
 * anchored positions and isLerping describe the page shown and the glide towards it.
 */
#pragma once
// Turns the album's scroll view into a snapping pager of its pages.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render/sprite.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace Quillon::Pictura::Logic {

class ScrollSlider : public engine::Component {
public:
    engine::Ref<engine::GridLayoutGroup> groupsGridLayout;
    // Init overwrites this with the component on the pager's own object.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollContent;
    engine::Ref<engine::GridLayoutGroup> pointersGridLayout;
    // When the dots are a strip that scrolls (too many to fit), it follows the current page.
    engine::Ref<engine::ScrollRect> pointersStrip;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Transform> nextButton;
    engine::Ref<engine::Transform> previousButton;
    engine::Ref<engine::Text> currentGroupText;
    std::shared_ptr<engine::Sprite> pointerEnabled;
    std::shared_ptr<engine::Sprite> pointerDisabled;
    float lerpSpeed = 8.0f;
    float groupWidthRatio = 1.0f;
    float groupHeightRatio = 1.0f;
    float groupSpacingRatio = 0.3f;
    float pointersWidthRatio = 0.036f;
    float pointersHeightRatio = 1.0f;
    float pointersSpacingRatio = 0.002f;
    // Whether going past either end wraps round; when false, the pager settles on the end page
    // again.
    bool loop = true;
    std::vector<engine::Ref<engine::GameObject>> groups;
    std::vector<engine::Ref<engine::GameObject>> pointers;
    engine::Ref<engine::Transform> callBackHolder;
    // An empty name turns the page change message off.
    std::string changeGroupCallBack = "OnChangeGroup";
    int currentGroupIndex = 0;
    // The position the glide has reached; it is reloaded from the content whenever a new glide
    // begins.
    engine::Vector3 tempAnchoredPostion;
    engine::Vector3 groupAnchoredPosition;
    bool isLerping = false;
    // The aspect the grids were last laid out for; Update compares against it.
    float initialAspectRatio = 0;
    // The speed in use, which differs from lerpSpeed during the opening glide.
    float tempLerpSpeed = 0;

    void Start() override;
    void Update() override;

    void Init();
    void CalculateGridLayoutsValues();
    void SnapToGroup();
    void CalcualteGroupAnchoredPosition(engine::GameObject* group);
    void GoToCurrentGroup();
    void NextGroup();
    void PreviousGroup();
    void OnDragBegin();
    void OnDragEnd();
    void DisableFarGroups(int groupIndex);
    void EnableCurrentPointer();
    void DisableCurrentPointer();
    void EnableLerping();
    void DisableLerping();
};

}  // namespace Quillon::Pictura::Logic
