#pragma once
// The rating popup of the main menu: five stars, a rate button and a close button. Five stars
// hand over to the store's in-app review; one to four reveal `inputGO` and the buttons, and the
// popup closes without a review. The menu shows it by activating its object (ShowRate).
//
// Scene ("Main"): an object "RateUs" with this component (a popup: set `canvasGroup` from
// PopupBase to its canvas group), and under it
//   - five star buttons "Star-1".."Star-5", left to right, in `btnArray`, each with an Image in
//     `imgArray` (same order);
//   - `goldStar` and `silverStar`: the lit and unlit star sprites;
//   - `inputGO`: the area shown after one to four stars (authored inactive);
//   - `btnClose` ("CloseRateUs") and `btnRate` ("RateForUs") buttons; `btnRate` authored inactive (the
//     popup hides the close button itself when it starts);
//   - `reviewClient`: a ReviewClient, on this object or a child.
// If the scene's UIManager lists it among its popups, the UIManager must start before the menu
// controller that activates it, or the manager's start-up hiding hides it again.
// The setting engagement.rating_prompt (default true) lets the menu put it up at all: a build
// for children does not ask a child to rate.

#include <memory>
#include <string>
#include <vector>

#include "engagement/review_client.h"
#include "frame/ui/popup_base.h"
#include "platform/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

class RateUs : public PopupBase {
public:
    static bool PromptAllowed();

    std::vector<engine::Ref<engine::Button>> btnArray;
    std::vector<engine::Ref<engine::Image>> imgArray;
    std::shared_ptr<engine::Sprite> goldStar;
    std::shared_ptr<engine::Sprite> silverStar;
    engine::Ref<engine::GameObject> inputGO;
    engine::Ref<ReviewClient> reviewClient;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnRate;
    std::string androidId;
    std::string iosId;
    int rateCount = 0;

    void Start() override;
    // Activating the popup's object shows it with the stars reset.
    void OnEnable() override;

    void ShowRate();
    void OnShow() override;
    void OnChooseStar(int star);
    void RateForUs(int rateCount_);

    engine::Routine I_Choose();
    engine::Routine I_Rate(int rateCount_);

private:
    void OnRateClicked();
    void OnCloseClicked();
    static void HideMRECs();
};
