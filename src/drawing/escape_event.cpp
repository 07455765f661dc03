/*
 * Polls for Escape on each update; OnEscapeClick can also be called directly to run the same
 * handlers.
 */
#include "drawing/escape_event.h"

#include "platform/input.h"

namespace Quillon::Pictura::Logic {

void EscapeEvent::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnEscapeClick();
}

void EscapeEvent::OnEscapeClick() { escapeEvent.Invoke(); }

}  // namespace Quillon::Pictura::Logic
