#pragma once
// Records whether the system cursor is wanted; the app draws its own cursor, so nothing reads it.

#include "platform/engine.h"

namespace Quillon::Pictura::Logic {

class OSCursorManager : public engine::Component {
public:
    enum class CursorStatus : int { ENABLED = 0, DISABLED = 1 };

    CursorStatus status = CursorStatus::ENABLED;
};

}  // namespace Quillon::Pictura::Logic
