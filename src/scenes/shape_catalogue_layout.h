#pragma once
// How large a picture of the colouring book stands on the drawing screen.

// The longer side of every picture, in world units of the drawing camera.
inline constexpr float kPictureSide = 5.1f;
