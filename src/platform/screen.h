#pragma once
// The screen the app draws on: its size in pixels, its orientation, and the stage: the part of
// the screen the scenes are laid out in. Each World has its own, portrait 720 by 1280 with the
// stage on the whole screen until told otherwise.

#include "platform/math.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

namespace Screen {
int width();
int height();
ScreenOrientation orientation();
// The app asks for an orientation; the desktop window turns to match it.
void SetOrientation(ScreenOrientation orientation);
// The binding reports the window or surface size.
void SetSize(int width, int height);
// The app's layouts are made for one shape: on a screen of another (a desktop window, any size),
// the stage is the largest rectangle of that width over height centred on the screen, and the
// rest shows a backdrop. Zero (the default) makes the stage the whole screen.
void SetStageAspect(float widthOverHeight);
float stageAspect();
// The stage in screen pixels (from the bottom left); cameras and screen-space canvases fit it.
Rect stageRect();
}  // namespace Screen

}  // namespace engine
