#pragma once
// Makes room for a panel that comes and goes: while it is hidden the group it lists stands
// `drop` lower (centred in the screen the panel would share), and as it shows the group eases
// back up, so nothing overlaps and no empty band is left under the group meanwhile.

#include <vector>

#include "platform/engine.h"

class PanelRoom : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    std::vector<engine::Ref<engine::RectTransform>> group;
    float drop = 0;        // canvas units, down while the panel is hidden
    float seconds = 0.2f;  // the ease each way

    void Start() override;
    void LateUpdate() override;

private:
    float Target() const;
    void Apply();

    std::vector<engine::Vector2> bases_;
    float offset_ = 0;
};
