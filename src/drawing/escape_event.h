#pragma once
// Runs the authored handlers when Escape (the phone's back button) goes down.

#include "platform/engine.h"
#include "platform/ui/listener_list.h"

namespace Quillon::Pictura::Logic {

class EscapeEvent : public engine::Component {
public:
    engine::ListenerList<> escapeEvent;

    void Update() override;
    void OnEscapeClick();
};

}  // namespace Quillon::Pictura::Logic
