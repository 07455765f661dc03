#pragma once
// Texture::Load in the browser: PNG and JPEG files of the pack decoded by stb_image, their size
// read from the header and checked against the same limits as the desktop's (Texture::kMaxSide a
// side, the caller's pixel budget in all) before any pixel is decoded.

namespace web {

void InstallPictureLoader();

}  // namespace web
