#pragma once
// Where the drawing screen's bars are, and so where its picture sits.

#include "scenes/scene_kit.h"

// Every control is a square of kTargetSide with kTargetGap around it; rows of kRow.
inline constexpr float kRow = scene_kit::kTargetSide + scene_kit::kTargetGap;
inline constexpr float kTopBar = 2 * kRow;  // two rows of commands at the top
inline constexpr float kBannerStrip = 56;   // the ad banner's place along the bottom edge
inline constexpr float kToolRow = kRow;     // the tools above it, a strip that scrolls
inline constexpr float kContentRow = kRow;  // the selected tool's colours or pictures above them, likewise
inline constexpr float kDrawCameraSize = 5;
// The picture sits in the middle of the drawing area, which the bars push a little upwards
// from the middle of the screen (drawing camera units; 128 screen pixels each).
inline constexpr float kPictureLift = (kBannerStrip + kToolRow + kContentRow - kTopBar) / 2 / 128;
