/*
 * Builds a clear panel on the first raise and from then on only switches it on and off, so pending
 * taps land on its invisible image.
 */
#include "ads/ad_wait_shield.h"

#include "platform/ui.h"

void AdWaitShield::Raise() {
    if (!panel_) {
        auto* panel = engine::GameObject::CreateUI("AdWaitShield");
        engine::Object::DontDestroyOnLoad(panel);
        panel->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
        auto* cover = engine::GameObject::CreateUI("AdWaitShieldCover", panel->transform());
        auto* rect = cover->transform()->asRect();
        // Corner-to-corner anchors with no size delta stretch the cover over the whole canvas at
        // any resolution.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        auto* image = cover->AddComponent<engine::Image>();
        image->color = engine::Color(0, 0, 0, 0);
        image->raycastTarget = true;
        panel_ = panel;
    }
    panel_->SetActive(true);
}

void AdWaitShield::Lower() {
    if (panel_) panel_->SetActive(false);
}

bool AdWaitShield::raised() const { return panel_ && panel_->activeSelf(); }

void AdWaitShield::Destroy() {
    if (panel_) engine::Object::Destroy(panel_.get());
    panel_ = nullptr;
}
