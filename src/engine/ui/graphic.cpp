/*
 * Looks up a graphic's rect transform and its topmost enabled canvas afresh on each call.
 */
#include "platform/ui/graphic.h"

#include "engine/ui/canvas_space.h"
#include "platform/engine/game_object.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return transform()->asRect(); }

Canvas* Graphic::canvas() const { return RootCanvasOf(gameObject()); }

}  // namespace engine
