#pragma once
// Every press on a control answers with a short sound in the frame it happens, by the kind the
// control names: a tap, a pop (picking a tool, a colour, a picture) or a whoosh (going to
// another screen); a control that cannot be used now answers with a soft low bump instead. The
// sounds are synthesised once, here. Lives for the whole run on its own object.

#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui/selectable.h"

class PressFeedback : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    float volume = 0.6f;

    void OnEnable() override;
    void OnDisable() override;

    // The clip a press plays: by the control's kind, or the bump when it is not interactable.
    static std::shared_ptr<engine::AudioClip> ClipFor(const std::string& kind, bool interactable);

private:
    void Answer(const engine::Selectable& control, bool interactable);
};
