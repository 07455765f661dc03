#pragma once
// Frame time and rate in the top left corner. The engine has no immediate-mode text, so the
// display draws through a Text on an overlay canvas of its own, made on its first drawing pass.

#include "platform/engine.h"
#include "platform/ui/text.h"

class FPSDisplay : public engine::Component {
public:
    void Update() override;
    void OnGUI() override;

    // The smoothed frame time, in seconds.
    float deltaTime() const { return deltaTime_; }
    engine::Text* label() const { return label_.get(); }

private:
    void MakeLabel();

    float deltaTime_ = 0;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::Text> label_;
};
