#pragma once
// Texture::Load in the browser: PNG and JPEG files of the pack decoded by stb_image, their size
// read from the header and checked before any pixel is decoded.

namespace web {

inline constexpr int kMaxPictureSide = 8192;

void InstallPictureLoader();

}  // namespace web
