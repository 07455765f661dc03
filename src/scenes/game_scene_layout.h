#pragma once
// Where the drawing screen's bars are, and so where its picture sits.

inline constexpr float kTopBar = 230;      // two rows of commands at the top
inline constexpr float kBannerStrip = 56;  // the ad banner's place along the bottom edge
inline constexpr float kToolRow = 150;     // the tools above it
inline constexpr float kContentRow = 104;  // the selected tool's colours or pictures above them
inline constexpr float kDrawCameraSize = 5;
// The picture sits in the middle of the drawing area, which the bars push a little upwards
// from the middle of the screen (drawing camera units; 128 screen pixels each).
inline constexpr float kPictureLift = (kBannerStrip + kToolRow + kContentRow - kTopBar) / 2 / 128;
