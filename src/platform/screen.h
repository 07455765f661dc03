#pragma once
// The screen the app draws on: its size in pixels and its orientation.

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
}  // namespace Screen

}  // namespace engine
